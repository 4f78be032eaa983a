#pragma once

#include "data/ui/TfrmFileMain.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

// Whether a window's edit page fits a maximised window on a 1366x768 screen with room to spare:
// the width of the main window's own 1280 pixels less the tree, the height less the menus, tool
// bar, panels, status bar and a title bar. Empty when it fits, else what it needs and has.
inline QString editPageMisfit(TfrmFileMain &window) {
    window.resize(1010, 580);
    window.showEditPage();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return QStringLiteral("not shown");
    auto *scroll = qobject_cast<QScrollArea *>(window.pages().currentWidget());
    if (!scroll || !scroll->widget())
        return QStringLiteral("no edit page");
    const QSize needed = scroll->widget()->minimumSizeHint();
    const QSize room = scroll->viewport()->size();
    if (needed.width() <= room.width() && needed.height() <= room.height() &&
        !scroll->horizontalScrollBar()->isVisible() && !scroll->verticalScrollBar()->isVisible())
        return {};
    return QStringLiteral("needs %1x%2, has %3x%4")
        .arg(needed.width())
        .arg(needed.height())
        .arg(room.width())
        .arg(room.height());
}
