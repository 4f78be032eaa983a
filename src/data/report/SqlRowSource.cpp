/*
 * Wraps one SQL statement as a forward-only row source. In its ordinary use, each start or
 * startWith runs the prepared statement with the bound values followed by any key values. After
 * setOnePass, startPass runs a single statement and reads one row ahead. startWith then only
 * records the parent's keys, and next hands out rows while their trailing key columns equal those
 * keys. On PostgreSQL, forSubDetail clones the connection under a unique name, and the destructor
 * releases the queries and handle before closing and removing that connection.
 */
#include "data/report/SqlRowSource.h"
#include "data/ConnectionRecovery.h"

#include <QAtomicInt>
#include <QSqlError>
#include <QSqlRecord>

SqlRowSource::SqlRowSource(const QSqlDatabase &database, const QString &statement,
                           const QVariantList &boundValues, const QHash<QString, QString> &captions)
    : m_database(database), m_query(database), m_statement(statement), m_boundValues(boundValues),
      m_captions(captions) {
    m_query.setForwardOnly(true);
}

SqlRowSource::~SqlRowSource() {
    if (m_ownConnection.isEmpty())
        return;
    // Qt expects no query or database handle to still use a connection when removeDatabase is
    // called, so all three are dropped first.
    m_query = QSqlQuery();
    m_pass = QSqlQuery();
    m_database = QSqlDatabase();
    QSqlDatabase::database(m_ownConnection, false).close();
    QSqlDatabase::removeDatabase(m_ownConnection);
}

std::unique_ptr<SqlRowSource> SqlRowSource::forSubDetail(const QSqlDatabase &database,
                                                         const QString &statement,
                                                         const QVariantList &boundValues) {
    if (database.driverName() != QLatin1String("QPSQL"))
        return std::make_unique<SqlRowSource>(database, statement, boundValues);
    // The atomic counter gives each clone its own name, such as "<connection>-detail-0" and then
    // "<connection>-detail-1", even when sources are made on several threads.
    static QAtomicInt counter;
    const QString name =
        database.connectionName() + QStringLiteral("-detail-%1").arg(counter.fetchAndAddRelaxed(1));
    QSqlDatabase own = QSqlDatabase::cloneDatabase(database, name);
    // A failure shows when the rows start. The schemas the connection reads are a setting of
    // its session, so the clone takes them over.
    if (own.open()) {
        QSqlQuery path(database);
        if (path.exec(QStringLiteral("SHOW search_path")) && path.next())
            QSqlQuery(own).exec(QStringLiteral("SET search_path TO ") + path.value(0).toString());
    }
    auto rows = std::make_unique<SqlRowSource>(own, statement, boundValues);
    rows->m_ownConnection = name;
    return rows;
}

void SqlRowSource::setOnePass(const QString &statement, const QVariantList &boundValues,
                              int keyCount) {
    m_passStatement = statement;
    m_passValues = boundValues;
    m_passKeyCount = keyCount;
}

bool SqlRowSource::start() {
    return startWith({});
}

bool SqlRowSource::startPass() {
    if (m_passStatement.isEmpty())
        return true;
    m_inPass = false;
    m_pass = QSqlQuery(m_database);
    m_pass.setForwardOnly(true);
    if (!m_pass.prepare(m_passStatement)) {
        m_errorText = ConnectionRecovery::failureText(m_pass.lastError());
        return false;
    }
    for (qsizetype i = 0; i < m_passValues.size(); ++i)
        m_pass.bindValue(static_cast<int>(i), m_passValues.at(i));
    if (!m_pass.exec()) {
        m_errorText = ConnectionRecovery::failureText(m_pass.lastError());
        return false;
    }
    m_inPass = true;
    // With 5 result columns and keyCount 2, the row's own columns are 0 to 2, and the parent keys
    // sit at 3 and 4.
    m_passColumns = m_pass.record().count() - m_passKeyCount;
    m_ahead = m_pass.next();
    m_passKeys.clear();
    return true;
}

bool SqlRowSource::passRowMatches() const {
    for (int k = 0; k < m_passKeyCount; ++k) {
        if (m_pass.value(m_passColumns + k) != m_passKeys.value(k))
            return false;
    }
    return true;
}

bool SqlRowSource::startWith(const QVariantList &keys) {
    if (m_inPass && !keys.isEmpty()) {
        // Rows a stopped parent left unread go first.
        while (m_ahead && !m_passKeys.isEmpty() && m_passKeys != keys && passRowMatches())
            m_ahead = m_pass.next();
        m_passKeys = keys;
        m_errorText.clear();
        return true;
    }
    m_query.finish();
    m_errorText.clear();
    // The statement is prepared on the first call only. Own values bind to positions 0 to n-1, and
    // keys follow from position n.
    if (!m_prepared && !m_query.prepare(m_statement)) {
        m_errorText = ConnectionRecovery::failureText(m_query.lastError());
        return false;
    }
    m_prepared = true;
    for (qsizetype i = 0; i < m_boundValues.size(); ++i)
        m_query.bindValue(static_cast<int>(i), m_boundValues.at(i));
    for (qsizetype i = 0; i < keys.size(); ++i)
        m_query.bindValue(static_cast<int>(m_boundValues.size() + i), keys.at(i));
    if (!m_query.exec()) {
        m_errorText = ConnectionRecovery::failureText(m_query.lastError());
        return false;
    }
    // Field names and captions come from the first successful execution and are kept for every
    // later run.
    if (!m_fields.isEmpty())
        return true;
    const QSqlRecord record = m_query.record();
    m_fields.clear();
    for (int i = 0; i < record.count(); ++i) {
        const QString name = record.fieldName(i).toUpper();
        m_fields.append({name, m_captions.value(name, name)});
    }
    return true;
}

bool SqlRowSource::next() {
    if (m_inPass) {
        // The rows of this parent end when nothing is read ahead or when the next row belongs to
        // another parent. Only the first case can carry a failure.
        if (!m_ahead || !passRowMatches()) {
            if (!m_ahead && m_pass.lastError().isValid())
                m_errorText = ConnectionRecovery::failureText(m_pass.lastError());
            return false;
        }
        // The row is copied because the query moves on at once to read ahead.
        m_row.resize(m_passColumns);
        for (int i = 0; i < m_passColumns; ++i)
            m_row[i] = m_pass.value(i);
        m_ahead = m_pass.next();
        return true;
    }
    if (m_query.next())
        return true;
    if (m_query.lastError().isValid())
        m_errorText = ConnectionRecovery::failureText(m_query.lastError());
    return false;
}
