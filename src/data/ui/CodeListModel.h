#pragma once

#include "data/master/CodeList.h"

#include <QStandardItemModel>

// The rows of a code-list table for a picker: code, description, other description.
class CodeListModel : public QStandardItemModel {
    Q_OBJECT
public:
    enum Column { Code, Description, OtherDescription };

    CodeListModel(QSqlDatabase db, const QString &tableName, QObject *parent = nullptr);

    // Reads the rows again in the order asked for.
    void fill(CodeList::Order order);
    // Only the rows of the condition from the next fill on; empty for all.
    void setCondition(const BoundSql &condition) { m_condition = condition; }
    QString codeAt(int row) const;
    int rowOf(const QString &code) const; // -1 when the code is not listed

private:
    QSqlDatabase m_db;
    QString m_tableName;
    BoundSql m_condition;
};
