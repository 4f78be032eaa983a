#include "data/report/SqlRowSource.h"

#include <QAtomicInt>
#include <QSqlError>
#include <QSqlRecord>

SqlRowSource::SqlRowSource(const QSqlDatabase &database, const QString &statement,
                           const QVariantList &boundValues, const QHash<QString, QString> &captions)
    : m_query(database), m_statement(statement), m_boundValues(boundValues), m_captions(captions) {
    m_query.setForwardOnly(true);
}

SqlRowSource::~SqlRowSource() {
    if (m_ownConnection.isEmpty())
        return;
    m_query = QSqlQuery();
    QSqlDatabase::database(m_ownConnection, false).close();
    QSqlDatabase::removeDatabase(m_ownConnection);
}

std::unique_ptr<SqlRowSource> SqlRowSource::forSubDetail(const QSqlDatabase &database,
                                                         const QString &statement,
                                                         const QVariantList &boundValues) {
    if (database.driverName() != QLatin1String("QPSQL"))
        return std::make_unique<SqlRowSource>(database, statement, boundValues);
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

bool SqlRowSource::start() {
    return startWith({});
}

bool SqlRowSource::startWith(const QVariantList &keys) {
    m_query.finish();
    m_errorText.clear();
    if (!m_prepared && !m_query.prepare(m_statement)) {
        m_errorText = m_query.lastError().text();
        return false;
    }
    m_prepared = true;
    for (qsizetype i = 0; i < m_boundValues.size(); ++i)
        m_query.bindValue(static_cast<int>(i), m_boundValues.at(i));
    for (qsizetype i = 0; i < keys.size(); ++i)
        m_query.bindValue(static_cast<int>(m_boundValues.size() + i), keys.at(i));
    if (!m_query.exec()) {
        m_errorText = m_query.lastError().text();
        return false;
    }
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
    if (m_query.next())
        return true;
    if (m_query.lastError().isValid())
        m_errorText = m_query.lastError().text();
    return false;
}
