#include "data/table/OtherChangesWatch.h"

#include "data/NativeHandle.h"
#include "data/SchemaBuilder.h"
#include "data/TableCatalogue.h"
#include "data/table/Transaction.h"

#include <QSocketNotifier>
#include <QSqlQuery>

#include <libpq-fe.h>

namespace {

// The GUI thread's watches, by connection name.
QHash<QString, std::weak_ptr<OtherChangesWatch>> &watches() {
    static QHash<QString, std::weak_ptr<OtherChangesWatch>> registry;
    return registry;
}

} // namespace

std::shared_ptr<OtherChangesWatch> OtherChangesWatch::of(const QSqlDatabase &db) {
    if (std::shared_ptr<OtherChangesWatch> kept = watches().value(db.connectionName()).lock())
        return kept;
    std::shared_ptr<OtherChangesWatch> made(new OtherChangesWatch(db));
    watches().insert(db.connectionName(), made);
    return made;
}

OtherChangesWatch::OtherChangesWatch(const QSqlDatabase &db)
    : m_connectionName(db.connectionName()), m_server(db.driverName() == QLatin1String("QPSQL")) {
    if (m_server) {
        listen();
        connect(&m_timer, &QTimer::timeout, this, [this] { drainNotices(false); });
        m_timer.start(kDrainMs);
    } else {
        connect(&m_timer, &QTimer::timeout, this, &OtherChangesWatch::pollFiles);
        m_timer.start(kPollMs);
    }
}

OtherChangesWatch::~OtherChangesWatch() {
    const auto found = watches().constFind(m_connectionName);
    if (found != watches().constEnd() && found->expired())
        watches().erase(found);
    // A connection that stays open (a data module's) would otherwise queue notices nobody reads.
    const QSqlDatabase db = database();
    if (m_session && postgresHandle(db) == m_session && !Transaction::isOpenOn(db))
        QSqlQuery(db).exec(QStringLiteral("UNLISTEN ") + SchemaBuilder::kChangeChannel);
}

QSqlDatabase OtherChangesWatch::database() const {
    return QSqlDatabase::database(m_connectionName, false);
}

void OtherChangesWatch::watch(const TableDef &table) {
    m_tables.insert(table.name.toUpper());
    if (m_server)
        return;
    const QString file = fileOf(table);
    QStringList &tables = m_fileTables[file];
    if (!tables.contains(table.name.toUpper()))
        tables.append(table.name.toUpper());
    if (!m_versions.contains(file))
        m_versions.insert(file, dataVersion(file));
}

// Listens on the connection's session, once, and again on a session opened after a loss.
void OtherChangesWatch::listen() {
    const QSqlDatabase db = database();
    pg_conn *session = postgresHandle(db);
    if (!session || PQstatus(session) != CONNECTION_OK)
        return;
    if (session == m_session && PQbackendPID(session) == m_sessionProcess)
        return;
    // A LISTEN inside a transaction would go with its rollback; the next tick tries again.
    if (Transaction::isOpenOn(db))
        return;
    if (!QSqlQuery(db).exec(QStringLiteral("LISTEN ") + SchemaBuilder::kChangeChannel))
        return;
    const bool again = m_session != nullptr;
    m_session = session;
    m_sessionProcess = PQbackendPID(session);
    delete m_socket;
    m_socket = new QSocketNotifier(PQsocket(session), QSocketNotifier::Read, this);
    connect(m_socket, &QSocketNotifier::activated, this, [this] { drainNotices(true); });
    // What changed while the connection was lost was announced to nobody.
    if (again) {
        for (const QString &table : std::as_const(m_tables))
            emit changed(table);
    }
}

void OtherChangesWatch::drainNotices(bool readSocket) {
    listen();
    pg_conn *session = postgresHandle(database());
    const bool lost = !session || session != m_session || PQstatus(session) != CONNECTION_OK ||
                      (readSocket && !PQconsumeInput(session));
    if (lost) {
        // The socket of a lost session would wake the loop for ever; a new one is listened on.
        if (m_socket)
            m_socket->setEnabled(false);
        return;
    }
    const QByteArray channel = SchemaBuilder::kChangeChannel.toUtf8();
    while (PGnotify *notice = PQnotifies(session)) {
        // This session's own saves are shown by the window that made them.
        if (notice->be_pid != m_sessionProcess && channel == notice->relname)
            noticeArrived(QString::fromUtf8(notice->extra));
        PQfreemem(notice);
    }
}

void OtherChangesWatch::noticeArrived(const QString &payload) {
    const QString table = payload.toUpper();
    if (m_tables.contains(table))
        emit changed(table);
}

QString OtherChangesWatch::fileOf(const TableDef &table) const {
    // The home file is "main"; the other four are attached under their alias names.
    QSqlQuery list(database());
    const QString wanted = schemaName(table.alias);
    if (list.exec(QStringLiteral("PRAGMA database_list"))) {
        while (list.next()) {
            if (list.value(1).toString().compare(wanted, Qt::CaseInsensitive) == 0)
                return list.value(1).toString();
        }
    }
    return QStringLiteral("main");
}

qint64 OtherChangesWatch::dataVersion(const QString &file) const {
    const QSqlDatabase db = database();
    if (!db.isOpen())
        return -1;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA %1.data_version").arg(file)) || !query.next())
        return -1;
    return query.value(0).toLongLong();
}

void OtherChangesWatch::pollFiles() {
    // A transaction of this connection sees its own snapshot; the next tick looks again.
    if (Transaction::isOpenOn(database()))
        return;
    for (auto file = m_versions.begin(); file != m_versions.end(); ++file) {
        const qint64 version = dataVersion(file.key());
        if (version < 0 || version == file.value())
            continue;
        file.value() = version;
        for (const QString &table : m_fileTables.value(file.key()))
            emit changed(table);
    }
}
