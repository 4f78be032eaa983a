#pragma once

#include <QString>
#include <QVariantList>

// A statement or a condition with its values kept apart: the text holds "?" placeholders and
// only identifiers from the catalogue, the values are bound.
struct BoundSql {
    QString text;
    QVariantList values;

    bool isEmpty() const { return text.isEmpty(); }
};
