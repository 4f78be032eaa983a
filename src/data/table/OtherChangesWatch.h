#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QTimer>

struct TableDef;

// Tells when another workstation or a terminal has committed a change to a table a connection
// shows. On PostgreSQL the store announces each statement that changes a master table (a trigger
// sends a notice on the "quorvel_change" channel, named after the table) and the connection
// listens, which costs nothing while nobody saves. On the embedded store the file's change counter
// (PRAGMA data_version, moved only by other connections' commits) is read once a second.
class OtherChangesWatch : public QObject {
    Q_OBJECT
public:
    OtherChangesWatch(const QSqlDatabase &db, const TableDef &table, QObject *parent = nullptr);

    static constexpr int kPollMs = 1000;

signals:
    void changed();

private:
    void listen(const QSqlDatabase &db);
    void poll();
    qint64 dataVersion();

    QSqlDatabase database() const;

    // By name: the watch may outlive the connection by a moment while its window goes.
    QString m_connectionName;
    QString m_tableName; // lower case, as the notices name it
    QString m_schema;    // of the table's file on the embedded store
    QTimer m_timer;
    qint64 m_version = -1;
};
