#include "data/report/SqlRowSource.h"

#include <QSqlError>
#include <QSqlRecord>

SqlRowSource::SqlRowSource(const QSqlDatabase &database, const QString &statement,
                           const QVariantList &boundValues, const QHash<QString, QString> &captions)
    : m_query(database), m_statement(statement), m_boundValues(boundValues), m_captions(captions) {
    m_query.setForwardOnly(true);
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
