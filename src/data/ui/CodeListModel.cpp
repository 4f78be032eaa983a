/*
 * Fills a three-column item model from a code-list table, read in the asked order under the
 * current condition, and maps between rows and codes through the Code column.
 */
#include "data/ui/CodeListModel.h"

CodeListModel::CodeListModel(QSqlDatabase db, const QString &tableName, QObject *parent)
    : QStandardItemModel(parent), m_db(db), m_tableName(tableName) {}

void CodeListModel::fill(CodeList::Order order) {
    // Clearing first drops every row of the last read, so a refill never stacks on the old list.
    clear();
    for (const CodeListRow &row : CodeList::read(m_db, m_tableName, order, m_condition)) {
        appendRow({new QStandardItem(row.code), new QStandardItem(row.description),
                   new QStandardItem(row.otherDescription)});
    }
}

QString CodeListModel::codeAt(int row) const {
    // A negative row, such as rowOf's -1, gives an empty code.
    return row < 0 ? QString() : index(row, Code).data().toString();
}

int CodeListModel::rowOf(const QString &code) const {
    // A linear scan with an exact, case-sensitive compare; with a duplicate code the earliest row
    // wins.
    for (int row = 0; row < rowCount(); ++row) {
        if (codeAt(row) == code)
            return row;
    }
    return -1;
}
