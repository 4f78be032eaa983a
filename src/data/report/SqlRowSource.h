#pragma once

#include "data/report/ReportRowSource.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>

#include <memory>

// The rows of one SQL statement, read forward-only so that a listing of any length holds one
// row at a time. It may also be the rows of a sub-detail source (startWith). Column names are given
// in upper case whatever the server returns, so layouts name fields the same way on every database.
class SqlRowSource : public ReportRowSource {
public:
    // captions: upper-case column name to caption; a column without one is captioned by name.
    SqlRowSource(const QSqlDatabase &database, const QString &statement,
                 const QVariantList &boundValues = {},
                 const QHash<QString, QString> &captions = {});

    ~SqlRowSource() override;

    // A sub-detail source, read while its parent's rows are still open. PostgreSQL streams one
    // result per connection, so there it reads on a connection of its own (seeing what is
    // committed); elsewhere on the same connection.
    static std::unique_ptr<SqlRowSource> forSubDetail(const QSqlDatabase &database,
                                                      const QString &statement,
                                                      const QVariantList &boundValues = {});

    bool start() override;
    // Binds the keys after the statement's own values. The statement is prepared once, so a
    // sub-detail source run for every parent row costs one execution each.
    bool startWith(const QVariantList &keys) override;
    QList<ReportField> fields() const override { return m_fields; }
    bool next() override;
    QVariant value(int column) const override { return m_query.value(column); }
    void finish() override { m_query.finish(); }
    QString errorText() const override { return m_errorText; }

private:
    QSqlQuery m_query;
    QString m_statement;
    QVariantList m_boundValues;
    QHash<QString, QString> m_captions;
    QList<ReportField> m_fields;
    QString m_errorText;
    bool m_prepared = false;
    QString m_ownConnection; // the name of a connection opened for this source alone
};
