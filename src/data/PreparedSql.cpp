#include "data/PreparedSql.h"

#include "data/ConnectionRecovery.h"

#include <QSqlError>

PreparedSql::PreparedSql(QSqlDatabase db, const QString &sql) : m_query(db) {
    m_query.setForwardOnly(true);
    m_prepared = m_query.prepare(sql) || fail();
}

bool PreparedSql::run(const QVariantList &values) {
    if (!m_prepared)
        return false;
    m_query.finish();
    for (int i = 0; i < values.size(); ++i)
        m_query.bindValue(i, values.at(i));
    if (!m_query.exec())
        return fail();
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
