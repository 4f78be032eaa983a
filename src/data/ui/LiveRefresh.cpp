#include "data/ui/LiveRefresh.h"

#include "data/table/OtherChangesWatch.h"
#include "data/table/Table.h"

LiveRefresh::LiveRefresh(Table &table, QObject *parent) : QObject(parent), m_table(table) {
    auto *watch = new OtherChangesWatch(table.database(), table.definition(), this);
    connect(watch, &OtherChangesWatch::changed, this, &LiveRefresh::showChanges);
    connect(&table, &Table::stateChanged, this, [this](Table::State state) {
        if (state == Table::State::Browse && m_pending)
            showChanges();
    });
}

void LiveRefresh::showChanges() {
    m_pending = m_table.isEditing();
    if (!m_pending && m_table.isOpen())
        m_table.refresh();
}
