#pragma once

#include <QString>
#include <QVariant>

// The fields of one record read by name: a table's current record, or a row a grid shows. A
// calculated field is computed from it, so a grid can show one on every row.
class RecordValues {
public:
    virtual ~RecordValues() = default;
    virtual QVariant value(const QString &field) const = 0;
    QString text(const QString &field) const { return value(field).toString(); }
    double number(const QString &field) const { return value(field).toDouble(); }
};
