/*
 * Shows the menu tree as a tree widget with no branch lines, underlining the item under the mouse.
 * Each item stores its node's window number and description in custom data roles. setNodes
 * rebuilds the items recursively, and selectNode finds an item by caption. Enter or a double-click
 * on the current, selected item emits windowChosen with that number and then clears the selection.
 */
#include "shell/ui/MenuTreeView.h"

#include "data/ui/ReadableColour.h"
#include "shell/ui/ShellIcons.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTreeWidgetItemIterator>

namespace {

// These are custom roles on column 0. The first holds the window number read back when a node is
// chosen; the second holds the description that selectNode matches.
constexpr int kWindowNumberRole = Qt::UserRole;
constexpr int kDescriptionRole = Qt::UserRole + 1;

} // namespace

MenuTreeView::MenuTreeView(QWidget *parent) : QTreeWidget(parent) {
    setObjectName(QStringLiteral("tvwMenu"));
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setIndentation(35);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    // The hover colour is blue adjusted by ReadableColour against the palette's base colour.
    setStyleSheet(QStringLiteral("QTreeView::branch { image: none; border-image: none; }"
                                 "QTreeView::item:hover { color: %1; text-decoration: underline; }")
                      .arg(ReadableColour::on(Qt::blue, palette().color(QPalette::Base)).name()));
    connect(this, &QTreeWidget::itemDoubleClicked, this, &MenuTreeView::chooseSelectedNode);
}

void MenuTreeView::setNodes(const QList<MenuNode> &roots) {
    clear();
    addNodes(nullptr, roots);
    expandAll();
    clearSelection();
    // The current item is cleared as well, so Enter chooses nothing until the user picks a node.
    setCurrentItem(nullptr);
}

void MenuTreeView::addNodes(QTreeWidgetItem *parent, const QList<MenuNode> &nodes) {
    for (const MenuNode &node : nodes) {
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
        item->setText(0, node.caption);
        // The icon treats an item as a root when its parent is null.
        item->setIcon(0, ShellIcons::treeNode(node, parent == nullptr));
        item->setData(0, kWindowNumberRole, node.windowNumber);
        item->setData(0, kDescriptionRole, node.description);
        addNodes(item, node.children);
    }
}

void MenuTreeView::expandAsConfigured(bool fullExpand) {
    if (fullExpand)
        expandAll();
    else
        collapseAll();
}

void MenuTreeView::selectNode(const QString &caption) {
    const QString translated =
        QCoreApplication::translate("TfrmSystem", caption.toLatin1().constData());
    // The iterator walks items in display order and the first match wins. Its ancestors are
    // expanded so the item can be seen.
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        QTreeWidgetItem *item = *it;
        if (item->text(0) == caption || item->text(0) == translated ||
            item->data(0, kDescriptionRole).toString() == caption) {
            for (QTreeWidgetItem *up = item->parent(); up; up = up->parent())
                up->setExpanded(true);
            setCurrentItem(item);
            scrollToItem(item);
            return;
        }
    }
}

void MenuTreeView::shortList() {
    if (isVisible())
        collapseAll();
}

void MenuTreeView::fullList() {
    if (isVisible())
        expandAll();
}

void MenuTreeView::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        chooseSelectedNode();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void MenuTreeView::chooseSelectedNode() {
    QTreeWidgetItem *item = currentItem();
    // A current item that is not selected is ignored, as it is after clearSelection. So a second
    // Enter straight after a choice does nothing.
    if (!item || !item->isSelected())
        return;
    emit windowChosen(item->data(0, kWindowNumberRole).toInt());
    clearSelection();
}
