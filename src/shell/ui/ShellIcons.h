#pragma once

#include <QIcon>
#include <QStyle>

struct MenuNode;

// The main window's pictures: the style's standard icons, and our own image list of the tree.
namespace ShellIcons {

QIcon standard(QStyle::StandardPixmap pixmap);
// A family, a section, and the entries' picture number 61.
QIcon treeNode(const MenuNode &node, bool isRoot);
// Two windows side by side (Qt::Vertical, as "Vertical Tile" places them) or one above the
// other, drawn in the palette's text colour so they show on a light and a dark desktop.
QIcon tile(Qt::Orientation orientation);

} // namespace ShellIcons
