#include "data/PreparedSql.h"

#include "data/ConnectionRecovery.h"

#include <QSqlError>

PreparedSql::PreparedSql(QSqlDatabase db, const QString &sql) : m_db(db), m_sql(sql), m_query(db) {
    m_query.setForwardOnly(true);
    m_valid = prepare();
    // The old session's statement is let go while that session is still the connection's.
    ConnectionRecovery::whenSessionEnds(m_db.connectionName(), this, [this] {
        m_query = QSqlQuery(m_db);
        m_query.setForwardOnly(true);
        m_prepared = false;
    });
}

PreparedSql::~PreparedSql() {
    ConnectionRecovery::forgetSessionEnd(m_db.connectionName(), this);
}

bool PreparedSql::prepare() {
    m_prepared = m_query.prepare(m_sql) || fail();
    return m_prepared;
}

bool PreparedSql::run(const QVariantList &values) {
    if (!m_valid)
        return false;
    QString refusal;
    if (!ConnectionRecovery::readyForStatement(m_db, &refusal))
        return fail(refusal);
    const auto execute = [&] {
        if (!m_prepared && !prepare())
            return false;
        m_query.finish();
        for (int i = 0; i < values.size(); ++i)
            m_query.bindValue(i, values.at(i));
        return m_query.exec();
    };
    if (!execute()) {
        // The server ended the session just before the statement (its farewell had not
        // arrived yet): opened again once, outside a transaction, where it is prepared anew.
        if (!ConnectionRecovery::reopenedAfter(m_db, m_query.lastError(), &refusal))
            return refusal.isEmpty() ? fail() : fail(refusal);
        if (!execute())
            return fail();
    }
    m_errorText.clear();
    m_errorKind = DbErrorKind::None;
    return true;
}

bool PreparedSql::fail() {
    m_errorText = ConnectionRecovery::failureText(m_query.lastError());
    m_errorKind = classifyDbError(m_query.lastError());
    if (m_errorKind == DbErrorKind::None)
        m_errorKind = DbErrorKind::Other;
    return false;
}

bool PreparedSql::fail(const QString &text) {
    m_errorText = text;
    m_errorKind = DbErrorKind::Other;
    return false;
}
