#pragma once

#include <QList>

#include <functional>

class FileWindowHost;
class QWidget;

// Creates one window of the tree, parented by nobody. The main window keeps the instance (one per
// window number), puts a dialog up modally and any other widget into its MDI area, and forgets it
// when it is destroyed.
using FileWindowCreator = std::function<QWidget *(FileWindowHost &host)>;

// The widget part of a window descriptor: the window its number opens.
struct FileWindowFactory {
    int windowNumber = 0;
    FileWindowCreator create;
};

// The creator of a window class constructed as Window(host, parent).
template <typename Window> FileWindowCreator fileWindowCreator() {
    return [](FileWindowHost &host) -> QWidget * { return new Window(host, nullptr); };
}
