#include "data/KeptStatement.h"

#include "data/NativeHandle.h"

#include <QHash>

#include <libpq-fe.h>

struct KeptStatement::Entry {
    explicit Entry(const QSqlDatabase &db) : query(db) { query.setForwardOnly(true); }

    QSqlQuery query;
    bool prepared = false;
    bool inUse = false;
};

namespace {

// More statements than the windows run are texts made for their values (lists of keys): past
// this many, a connection keeps no more.
constexpr qsizetype kMostKept = 256;

using Kept = QHash<QString, std::shared_ptr<KeptStatement::Entry>>;

// A connection belongs to the thread that opened it, and so do its statements.
QHash<QString, Kept> &keptByConnection() {
    thread_local QHash<QString, Kept> kept;
    return kept;
}

} // namespace

KeptStatement::KeptStatement(const QSqlDatabase &db, const QString &sql) : m_db(db), m_sql(sql) {
    const auto connection = keptByConnection().find(db.connectionName());
    if (connection != keptByConnection().end()) {
        Kept &kept = *connection;
        std::shared_ptr<Entry> &entry = kept[sql];
        if (!entry && kept.size() <= kMostKept)
            entry = std::make_shared<Entry>(db);
        if (!entry)
            kept.remove(sql);
        else if (!entry->inUse)
            m_entry = entry;
    }
    if (!m_entry)
        m_entry = std::make_shared<Entry>(db);
    m_entry->inUse = true;
}

KeptStatement::~KeptStatement() {
    // Rows not read are let go, so the statement is free to run again.
    m_entry->query.finish();
    m_entry->inUse = false;
    // Qt's PostgreSQL driver lets go of them only when the query runs again, and until then
    // libpq holds the rest of the answer unread: the session stays busy, and a change notice
    // that arrives behind the answer is never read. The answer is read to its end here.
    if (pg_conn *session = postgresHandle(m_db)) {
        while (PGresult *rest = PQgetResult(session))
            PQclear(rest);
    }
}

QSqlQuery &KeptStatement::query() {
    return m_entry->query;
}

bool KeptStatement::prepare() {
    if (m_entry->prepared)
        return true;
    m_entry->prepared = m_entry->query.prepare(m_sql);
    return m_entry->prepared;
}

void KeptStatement::startAfresh() {
    const auto connection = keptByConnection().find(m_db.connectionName());
    if (connection != keptByConnection().end() && connection->value(m_sql) == m_entry)
        connection->remove(m_sql);
    m_entry = std::make_shared<Entry>(m_db);
    m_entry->inUse = true;
}

void KeptStatement::keepOn(const QString &connectionName) {
    keptByConnection()[connectionName];
}

void KeptStatement::forget(const QString &connectionName) {
    const auto connection = keptByConnection().find(connectionName);
    if (connection == keptByConnection().end())
        return;
    // A statement about to run (the one that found the connection dropped) is prepared again,
    // on the new session; its old query goes now, with the old session.
    for (const std::shared_ptr<Entry> &entry : std::as_const(*connection)) {
        if (entry->inUse) {
            entry->query = QSqlQuery(QSqlDatabase::database(connectionName, false));
            entry->query.setForwardOnly(true);
            entry->prepared = false;
        }
    }
    connection->clear();
}

void KeptStatement::stopKeeping(const QString &connectionName) {
    keptByConnection().remove(connectionName);
}
