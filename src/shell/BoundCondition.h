#pragma once

#include <QString>
#include <QVariantList>

// A piece of SQL with "?" placeholders and the values bound to them, in order.
struct BoundCondition {
    QString sql;
    QVariantList values;

    bool isEmpty() const { return sql.isEmpty(); }
};
