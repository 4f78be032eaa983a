#pragma once

#include "data/report/ReportRowSource.h"

#include <QHash>

#include <memory>

// Stored codes of a column and the names a listing prints for them (a status "T" as "Active"):
// column name (upper case) to code to name.
using ReportValueNames = QHash<QString, QHash<QString, QString>>;

// Rows that print the named columns of other rows by their names; a code without a name prints
// as stored.
class NamedValueRows : public ReportRowSource {
public:
    NamedValueRows(std::unique_ptr<ReportRowSource> rows, const ReportValueNames &names)
        : m_rows(std::move(rows)), m_names(names) {}

    bool start() override { return m_rows->start() && nameColumns(); }
    bool startWith(const QVariantList &keys) override {
        return m_rows->startWith(keys) && nameColumns();
    }
    bool startPass() override { return m_rows->startPass(); }
    QList<ReportField> fields() const override { return m_rows->fields(); }
    bool next() override { return m_rows->next(); }
    QVariant value(int column) const override;
    void finish() override { m_rows->finish(); }
    QString errorText() const override { return m_rows->errorText(); }

private:
    bool nameColumns();

    std::unique_ptr<ReportRowSource> m_rows;
    ReportValueNames m_names;
    QHash<int, const QHash<QString, QString> *> m_namedColumns; // by column number
};
