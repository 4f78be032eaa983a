#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

// A statement or a condition with its values kept apart: the text holds "?" placeholders and
// only identifiers from the catalogue, the values are bound.
struct BoundSql {
    QString text;
    QVariantList values;

    bool isEmpty() const { return text.isEmpty(); }
};

// "column IN (?, ?, ...)" over the values; a list of none matches no row.
inline BoundSql isAnyOf(const QString &column, const QVariantList &values) {
    if (values.isEmpty())
        return {QStringLiteral("1 = 0"), {}};
    return {column + QStringLiteral(" IN (") +
                QStringList(values.size(), QStringLiteral("?")).join(QLatin1String(", ")) +
                QLatin1Char(')'),
            values};
}
