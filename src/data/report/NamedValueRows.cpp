/*
 * Wraps a row source and swaps coded values for their names when they are read, using a map by
 * column number that is rebuilt on every start.
 */
#include "data/report/NamedValueRows.h"

bool NamedValueRows::nameColumns() {
    m_namedColumns.clear();
    const QList<ReportField> columns = m_rows->fields();
    for (int column = 0; column < columns.size(); ++column) {
        const auto names = m_names.constFind(columns.at(column).name.toUpper());
        if (names != m_names.constEnd())
            m_namedColumns.insert(column, &names.value());
    }
    return true;
}

QVariant NamedValueRows::value(int column) const {
    const QVariant stored = m_rows->value(column);
    const QHash<QString, QString> *names = m_namedColumns.value(column);
    if (!names || stored.isNull())
        return stored;
    // A null value stays null, and an unknown code such as "X" prints as "X".
    return names->value(stored.toString(), stored.toString());
}
