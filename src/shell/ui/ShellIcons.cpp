/*
 * Supplies the main window's icons. Standard ones come from the application's current style, tree
 * icons follow a node's icon number and root flag, and tile icons are painted at run time.
 */
#include "shell/ui/ShellIcons.h"

#include "shell/MenuTree.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

QIcon ShellIcons::standard(QStyle::StandardPixmap pixmap) {
    return QApplication::style()->standardIcon(pixmap);
}

QIcon ShellIcons::tile(Qt::Orientation orientation) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QApplication::palette().color(QPalette::WindowText), 2));
    painter.setBrush(QApplication::palette().color(QPalette::Base));
    // Qt::Vertical means panes side by side. Panes 0 and 1 start at x 3 and 17, each 12 wide,
    // leaving a 2-pixel gap in the 32-pixel square.
    const bool sideBySide = orientation == Qt::Vertical;
    for (int pane = 0; pane < 2; ++pane) {
        const QRectF rect =
            sideBySide ? QRectF(3 + pane * 14, 4, 12, 24) : QRectF(4, 3 + pane * 14, 24, 12);
        painter.drawRect(rect);
    }
    return QIcon(pixmap);
}

QIcon ShellIcons::treeNode(const MenuNode &node, bool isRoot) {
    if (node.icon == MenuTree::kEntryIcon)
        return standard(QStyle::SP_FileIcon);
    return standard(isRoot ? QStyle::SP_DirHomeIcon : QStyle::SP_DirIcon);
}
