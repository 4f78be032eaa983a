#pragma once

#include "shell/MenuTree.h"

#include <QTreeWidget>

// The tree of the master files the logged-on group may open: hot-tracked, without lines or
// buttons. Double-click or Enter on a node asks for the node's window.
class MenuTreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit MenuTreeView(QWidget *parent = nullptr);

    // Replaces the nodes, fully expanded and with nothing selected.
    void setNodes(const QList<MenuNode> &roots);
    // FULL_EXPAND "Y" expands the tree, anything else collapses it.
    void expandAsConfigured(bool fullExpand);
    // The node whose caption (as shown, or its untranslated description) equals `caption`,
    // expanded to and made current.
    void selectNode(const QString &caption);
    // "Short List" and "Full List" act only while the tree is shown.
    void shortList();
    void fullList();

signals:
    void windowChosen(int windowNumber);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void addNodes(QTreeWidgetItem *parent, const QList<MenuNode> &nodes);
    void chooseSelectedNode();
};
