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

    // For a sub-detail source: the rows of every parent in one statement, in the order the
    // parents come (ties broken the same way), each row ending with its parent's key values
    // (keyCount columns past the keyed statement's). A pass then reads them once, in step with
    // the parents, instead of running the keyed statement under each parent. Only for parents
    // whose keys do not repeat.
    void setOnePass(const QString &statement, const QVariantList &boundValues, int keyCount);

    bool start() override;
    bool startPass() override;
    // Binds the keys after the statement's own values. The statement is prepared once, so a
    // sub-detail source run for every parent row costs one execution each.
    bool startWith(const QVariantList &keys) override;
    QList<ReportField> fields() const override { return m_fields; }
    bool next() override;
    QVariant value(int column) const override {
        return m_inPass ? m_row.value(column) : m_query.value(column);
    }
    // Within a pass the one statement stays open for the parents still to come.
    void finish() override { m_query.finish(); }
    QString errorText() const override { return m_errorText; }

private:
    bool passRowMatches() const;

    QSqlDatabase m_database;
    QSqlQuery m_query;
    // The one-pass reading: its statement, the row read ahead, the keys of the parent being
    // read and the row handed out.
    QString m_passStatement;
    QVariantList m_passValues;
    int m_passKeyCount = 0;
    int m_passColumns = 0; // the row's own, before its keys
    QSqlQuery m_pass;
    bool m_inPass = false;
    bool m_ahead = false;
    QVariantList m_passKeys;
    QVariantList m_row;
    QString m_statement;
    QVariantList m_boundValues;
    QHash<QString, QString> m_captions;
    QList<ReportField> m_fields;
    QString m_errorText;
    bool m_prepared = false;
    QString m_ownConnection; // the name of a connection opened for this source alone
};
