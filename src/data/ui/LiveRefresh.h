#pragma once

#include <QObject>

class Table;

// Shows in an open window what other workstations save, without a Refresh: when the table's rows
// changed elsewhere, the table reads them again and stays on its current record. A record being
// inserted or edited is never disturbed; the change shows once it is saved or cancelled (a save
// that meets another's change is refused at post).
class LiveRefresh : public QObject {
    Q_OBJECT
public:
    LiveRefresh(Table &table, QObject *parent);

private:
    void showChanges();

    Table &m_table;
    bool m_pending = false;
};
