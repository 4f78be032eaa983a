#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QSqlDatabase>
#include <QTimer>

#include <memory>

class QSocketNotifier;
struct TableDef;
struct pg_conn;

// Tells when another workstation or a terminal has committed a change to a table that a
// connection shows: one watch per connection, shared by every table a window reads through it,
// each table named in changed() as often as its rows changed (the reader coalesces).
//
// PostgreSQL: the store announces each statement that changes a table (a trigger sends a notice
// on the "quorvel_change" channel, named after the table) and the connection listens, which costs
// nothing while nobody saves. The watch reads the notices itself, on libpq's connection: when its
// socket wakes the event loop, and also from libpq's queue on a timer (memory only: no statement,
// no round trip), since a notice that arrives while a statement of the connection runs is taken in
// with that statement's answer and leaves nothing on the socket to wake anyone. (Qt's driver
// reads notices only when the socket wakes it, and after a lost connection is opened again it
// still watches the old socket.) A connection opened again after a loss has forgotten its LISTEN:
// the watch listens on the new session and names every table, since what changed meanwhile was
// announced to nobody.
//
// Embedded store: each database file's change counter (PRAGMA data_version, moved only by other
// connections' commits), read once a second for the files of the tables watched; a change in a
// file names every watched table of that file.
class OtherChangesWatch : public QObject {
    Q_OBJECT
public:
    // The watch of the connection, made on first use and kept while anyone holds it.
    static std::shared_ptr<OtherChangesWatch> of(const QSqlDatabase &db);
    ~OtherChangesWatch() override;

    void watch(const TableDef &table);

    static constexpr int kPollMs = 1000;
    static constexpr int kDrainMs = 250;

signals:
    // The catalogue's name of a table whose rows another connection changed.
    void changed(const QString &table);

private:
    explicit OtherChangesWatch(const QSqlDatabase &db);

    QSqlDatabase database() const;
    void listen();
    void drainNotices(bool readSocket);
    void noticeArrived(const QString &payload);
    void pollFiles();
    qint64 dataVersion(const QString &schema) const;
    QString fileOf(const TableDef &table) const;

    // By name: the watch may outlive the connection by a moment while its window goes.
    QString m_connectionName;
    bool m_server = false;
    // The session listened on: a connection opened again is another one.
    pg_conn *m_session = nullptr;
    int m_sessionProcess = 0;
    QSocketNotifier *m_socket = nullptr;
    QSet<QString> m_tables;                   // upper case, as the catalogue names them
    QHash<QString, QStringList> m_fileTables; // embedded: file (schema) → its tables watched
    QHash<QString, qint64> m_versions;        // embedded: file → its change counter last read
    QTimer m_timer;
};
