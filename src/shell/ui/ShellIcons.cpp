#include "shell/ui/ShellIcons.h"

#include "shell/MenuTree.h"

#include <QApplication>

QIcon ShellIcons::standard(QStyle::StandardPixmap pixmap) {
    return QApplication::style()->standardIcon(pixmap);
}

QIcon ShellIcons::treeNode(const MenuNode &node, bool isRoot) {
    if (node.icon == MenuTree::kEntryIcon)
        return standard(QStyle::SP_FileIcon);
    return standard(isRoot ? QStyle::SP_DirHomeIcon : QStyle::SP_DirIcon);
}
