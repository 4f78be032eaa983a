/*
 * Keeps the values of a fixed field list from one record and writes them back, in the same order,
 * into another record.
 */
#include "data/master/RecordCopy.h"

#include "data/table/Table.h"

void RecordCopy::copyFrom(const Table &table) {
    m_values.clear();
    for (const QString &field : m_fields)
        m_values.append(table.value(field));
    m_copied = true;
}

bool RecordCopy::pasteInto(Table &table) const {
    if (!m_copied || m_fields.isEmpty())
        return true;
    // A record already being inserted or edited receives the values; otherwise a new one is
    // appended first.
    if (!table.isEditing() && !table.insert())
        return false;
    for (qsizetype i = 0; i < m_fields.size(); ++i)
        table.setValue(m_fields.at(i), m_values.at(i));
    return true;
}
