#pragma once

#include "data/master/CodeList.h"

#include <QComboBox>

class QTableView;

// A drop-down picker whose list shows several columns (code, description, other description
// in the order asked for) while the box itself shows one of them. Just before the list drops
// down it says so, so its owner can fill the list afresh.
class LookupComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit LookupComboBox(QWidget *parent = nullptr);

    // The model's columns in the order the list shows them; the first is shown in the box.
    void setListColumns(const QList<int> &columns);
    // A list of its own: code, description and other description of each row, the code shown in
    // the box and held as the entry's data (currentData(), findData()).
    void setCodeRows(const QList<CodeListRow> &rows);
    void showPopup() override;

signals:
    void aboutToShowPopup();

private:
    void arrangeColumns();

    QTableView *m_list;
    QList<int> m_listColumns;
};
