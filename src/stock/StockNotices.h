#pragma once

#include "stock/items/StockPhoto.h"

#include <QObject>

// What the stock rules tell the window about its controls. The rules never touch a widget; a
// window connects to these, the command-line tool ignores them.
class StockNotices : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // With PRESS_EDIT_TO_CHANGE_DETAIL: the detail page, price grid and cost edits are locked
    // until an edit starts, and locked again after it ends.
    void detailLockChanged(bool locked);
    // Show the "Edit" page and focus the field (a refused post names the field to correct).
    void focusRequested(const QString &field);
    // The PLU code can be typed only while a new item is entered.
    void pluCodeEditableChanged(bool editable);
    // The attribute and size edits are read-only again.
    void attributeSizeLocked();
    // The commission kind list shows this kind (-1: no selection).
    void commissionKindChanged(int kind);
    void photoChanged(const StockPhoto &photo);
    // The user wants to define the components of the package just posted.
    void packageComponentsRequested();
    // A package's cost divide was switched off.
    void costDivideCleared();
};
