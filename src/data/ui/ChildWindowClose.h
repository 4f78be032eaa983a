#pragma once

class QWidget;

// Closes a window of the main window: its frame in the MDI area when it has one (closing only the
// widget would leave an empty frame behind), else the window itself.
void closeChildWindow(QWidget *window);
