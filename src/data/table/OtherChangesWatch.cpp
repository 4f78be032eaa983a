#include "data/table/OtherChangesWatch.h"

#include "data/SchemaBuilder.h"
#include "data/TableCatalogue.h"
#include "data/table/Transaction.h"

#include <QSqlDriver>
#include <QSqlQuery>

OtherChangesWatch::OtherChangesWatch(const QSqlDatabase &db, const TableDef &table, QObject *parent)
    : QObject(parent), m_connectionName(db.connectionName()), m_tableName(table.name.toLower()) {
    if (db.driverName() == QLatin1String("QPSQL")) {
        listen(db);
        return;
    }
    // The home file is "main"; the other four are attached under their alias names.
    QSqlQuery list(db);
    if (list.exec(QStringLiteral("PRAGMA database_list"))) {
        const QString wanted = schemaName(table.alias);
        m_schema = QStringLiteral("main");
        while (list.next()) {
            if (list.value(1).toString().compare(wanted, Qt::CaseInsensitive) == 0)
                m_schema = list.value(1).toString();
        }
    }
    m_version = dataVersion();
    connect(&m_timer, &QTimer::timeout, this, &OtherChangesWatch::poll);
    m_timer.start(kPollMs);
}

QSqlDatabase OtherChangesWatch::database() const {
    return QSqlDatabase::database(m_connectionName, false);
}

void OtherChangesWatch::listen(const QSqlDatabase &db) {
    QSqlDriver *driver = db.driver();
    if (!driver->subscribedToNotifications().contains(SchemaBuilder::kChangeChannel))
        driver->subscribeToNotification(SchemaBuilder::kChangeChannel);
    connect(driver, &QSqlDriver::notification, this,
            [this](const QString &name, QSqlDriver::NotificationSource source,
                   const QVariant &payload) {
                if (name == SchemaBuilder::kChangeChannel && source == QSqlDriver::OtherSource &&
                    payload.toString() == m_tableName)
                    emit changed();
            });
}

qint64 OtherChangesWatch::dataVersion() {
    const QSqlDatabase db = database();
    if (!db.isOpen())
        return -1;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA %1.data_version").arg(m_schema)) || !query.next())
        return -1;
    return query.value(0).toLongLong();
}

void OtherChangesWatch::poll() {
    // A transaction of this connection sees its own snapshot; the next tick looks again.
    if (Transaction::isOpenOn(database()))
        return;
    const qint64 version = dataVersion();
    if (version < 0 || version == m_version)
        return;
    m_version = version;
    emit changed();
}
