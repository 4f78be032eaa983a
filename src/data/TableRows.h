#pragma once

#include <QList>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

// Rows to add to one table, each row holding a value per column, in column order.
struct TableRows {
    QString table;
    QStringList columns;
    QList<QVariantList> rows;
};

// Inserts the rows through query with bound values; on failure the query holds the error.
bool insertTableRows(QSqlQuery &query, const TableRows &rows);
