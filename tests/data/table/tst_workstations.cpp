#include "data/ConnectionRecovery.h"
#include "data/DatabaseConnection.h"
#include "data/PreparedSql.h"
#include "data/SqlRunner.h"
#include "data/StoreBusyWait.h"
#include "data/table/Table.h"
#include "data/table/Transaction.h"
#include "support/ServerSessionEnd.h"
#include "support/StoreLockHolder.h"
#include "support/TestStore.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTest>
#include <QThread>

#include <limits>
#include <memory>

namespace {

void addSupplier(QSqlDatabase db) {
    QSqlQuery query(db);
    QVERIFY(query.prepare(QStringLiteral("INSERT INTO MAS_SUPPLIER (M_CODE, M_DESC, M_REMARK, "
                                         "M_CONS_RATE, M_TEL) VALUES (?, ?, ?, ?, ?)")));
    for (const QVariant &value :
         {QVariant(QStringLiteral("SP0001")), QVariant(QStringLiteral("First")),
          QVariant(QStringLiteral("Weekly")), QVariant(0.1 + 0.2),
          QVariant(QStringLiteral("555-0101"))})
        query.addBindValue(value);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
}

QVariantList storedSupplier(QSqlDatabase db) {
    SqlRunner sql(db);
    return sql
        .firstRow(
            QStringLiteral("SELECT M_DESC, M_REMARK, M_TEL FROM MAS_SUPPLIER WHERE M_CODE = ?"),
            {QStringLiteral("SP0001")})
        .values;
}

bool openOn(Table &table, const QString &code) {
    return table.open() && table.locate({QStringLiteral("M_CODE")}, {code});
}

// Two workstations on one store: each its own connection, as two desktop programs have.
struct Workstations {
    explicit Workstations(const TestStore &store)
        : a(QStringLiteral("CoWorkstationA"), DatabaseAlias::QuorApp, store.settings()),
          b(QStringLiteral("CoWorkstationB"), DatabaseAlias::QuorApp, store.settings()) {}
    // Supplier SP0001, shown on both.
    bool showSupplier() {
        addSupplier(a.database());
        suppliersOfA = std::make_unique<Table>(a, QStringLiteral("MAS_SUPPLIER"));
        suppliersOfB = std::make_unique<Table>(b, QStringLiteral("MAS_SUPPLIER"));
        return openOn(*suppliersOfA, QStringLiteral("SP0001")) &&
               openOn(*suppliersOfB, QStringLiteral("SP0001"));
    }
    DatabaseConnection a, b;
    std::unique_ptr<Table> suppliersOfA, suppliersOfB;
};

// Writes each "COLUMN=value" of the list into the record being edited.
void write(Table &table, const QStringList &assignments) {
    for (const QString &assignment : assignments) {
        const QString column = assignment.section(u'=', 0, 0);
        QVERIFY(table.setValue(column, assignment.section(u'=', 1)));
    }
}

class RecordingObserver : public StoreBusyWait::Observer {
public:
    void waiting(int elapsedMs, int) override {
        longest = qMax(longest, elapsedMs);
        // A wait that starts again from nothing is another wait.
        if (elapsedMs < last)
            ++waits;
        last = elapsedMs;
    }
    int longest = 0;
    int waits = 0;
    int last = std::numeric_limits<int>::max();
};

// The server process behind a connection, to end it as a server restart would.
void terminateBackendOf(QSqlDatabase victim, QSqlDatabase killer) {
    const QVariant pid =
        SqlRunner(victim).firstRow(QStringLiteral("SELECT pg_backend_pid()")).value(0);
    QVERIFY(SqlRunner(killer).run(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid}));
    QThread::msleep(100);
}

// Another workstation's transaction holding supplier SP0001's row (PostgreSQL).
struct RowLockHolder {
    explicit RowLockHolder(QSqlDatabase db) : transaction(db) {
        SqlRunner(db).firstRow(
            QStringLiteral("SELECT M_CODE FROM MAS_SUPPLIER WHERE M_CODE = 'SP0001' FOR UPDATE"));
    }
    Transaction transaction;
};

} // namespace

class TestWorkstations : public QObject {
    Q_OBJECT

private slots:
    // A writes first; B, who read the row before A's save, writes second.
    void laterSaveNeverOverwritesSilently_data() {
        QTest::addColumn<SqlDialect>("dialect");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<bool>("secondSaved");
        QTest::addColumn<QVariantList>("stored"); // description, remark, telephone
        for (const auto &[name, dialect] :
             {std::pair{"sqlite", SqlDialect::Sqlite}, {"postgres", SqlDialect::Postgres}}) {
            QTest::addRow("%s: a column both changed", name)
                << dialect << QStringList{"M_DESC=Desc of A", "M_REMARK=Remark of A"}
                << QStringList{"M_DESC=Desc of B"} << false
                << QVariantList{"Desc of A", "Remark of A", "555-0101"};
            QTest::addRow("%s: different columns", name)
                << dialect << QStringList{"M_DESC=Desc of A"} << QStringList{"M_TEL=555-0202"}
                << true << QVariantList{"Desc of A", "Weekly", "555-0202"};
            // The change time is the program's own: it never makes saves collide.
            QTest::addRow("%s: only a kept column", name)
                << dialect << QStringList{"M_UPDATE=2026-12-01T10:00:00"}
                << QStringList{"M_DESC=Desc of B", "M_UPDATE=2026-12-02T11:00:00"} << true
                << QVariantList{"Desc of B", "Weekly", "555-0101"};
            // A number that binary floating point cannot hold reads back as it was stored.
            QTest::addRow("%s: unchanged fraction", name)
                << dialect << QStringList{} << QStringList{"M_CONS_RATE=0.5", "M_REMARK=Monthly"}
                << true << QVariantList{"First", "Monthly", "555-0101"};
        }
    }
    void laterSaveNeverOverwritesSilently() {
        QFETCH(SqlDialect, dialect);
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(bool, secondSaved);
        QFETCH(QVariantList, stored);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        Workstations stations(store);
        QVERIFY(stations.showSupplier());
        Table &a = *stations.suppliersOfA;
        Table &b = *stations.suppliersOfB;
        QVERIFY(a.edit() && b.edit());
        write(a, first);
        QVERIFY2(a.post(), qPrintable(a.lastErrorText()));
        write(b, second);
        QCOMPARE(b.post(), secondSaved);
        QCOMPARE(storedSupplier(stations.a.database()), stored);
        if (!secondSaved) {
            QCOMPARE(b.lastErrorText(),
                     QStringLiteral("Record changed or deleted by another user."));
            // B keeps what it typed; giving it up shows what A saved.
            QCOMPARE(b.state(), Table::State::Edit);
            QCOMPARE(b.text(QStringLiteral("M_DESC")), QStringLiteral("Desc of B"));
            QVERIFY(b.cancel());
            QCOMPARE(b.text(QStringLiteral("M_DESC")), QStringLiteral("Desc of A"));
            QCOMPARE(b.text(QStringLiteral("M_REMARK")), QStringLiteral("Remark of A"));
        }
    }

    void saveOfDeletedRowIsRefused_data() { TestStore::addDialectRows(); }
    void saveOfDeletedRowIsRefused() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        Workstations stations(store);
        QVERIFY(stations.showSupplier());
        Table &a = *stations.suppliersOfA;
        Table &b = *stations.suppliersOfB;
        QVERIFY(b.edit());
        QVERIFY(a.remove());
        QVERIFY(b.setValue(QStringLiteral("M_DESC"), QStringLiteral("Desc of B")));
        QVERIFY(!b.post());
        QCOMPARE(b.lastErrorText(), QStringLiteral("Record changed or deleted by another user."));
        QVERIFY(storedSupplier(stations.a.database()).isEmpty());
    }

    // A row whose times the terminals wrote in their own form, or finer than a millisecond, and
    // a table without a key: saving it is not taken for another workstation's change.
    void timesAsReadDoNotCollide_data() { TestStore::addDialectRows(); }
    void timesAsReadDoNotCollide() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoVoucher"), DatabaseAlias::QuorStk,
                                      store.settings());
        QSqlQuery query(connection.database());
        QVERIFY2(query.exec(QStringLiteral(
                     "INSERT INTO MAS_VOUCHER (M_ID, M_AMOUNT, M_USED_COUNT, M_DATE_EXPIRY) "
                     "VALUES ('V-1', 25, 1, '2027-01-31 10:11:12.345678')")),
                 qPrintable(query.lastError().text()));
        Table vouchers(connection, QStringLiteral("MAS_VOUCHER"));
        QVERIFY(vouchers.open() && !vouchers.isEmpty());
        QVERIFY(vouchers.edit());
        QVERIFY(vouchers.setValue(QStringLiteral("M_AMOUNT"), 30.0));
        QVERIFY(vouchers.setValue(QStringLiteral("M_DATE_EXPIRY"),
                                  QDateTime(QDate(2027, 2, 28), QTime(0, 0))));
        // A terminal redeems it meanwhile: a counter the program keeps aside.
        QVERIFY(query.exec(QStringLiteral("UPDATE MAS_VOUCHER SET M_USED_COUNT = 2")));
        QVERIFY2(vouchers.post(), qPrintable(vouchers.lastErrorText()));
        const SqlRow row =
            SqlRunner(connection.database())
                .firstRow(QStringLiteral("SELECT M_AMOUNT, M_USED_COUNT FROM MAS_VOUCHER"));
        QCOMPARE(row.values, (QVariantList{30.0, 2}));
    }

    // B deletes the store A shows; A's new terminal is not written under it.
    void detailRowNeedsItsMaster_data() { TestStore::addDialectRows(); }
    void detailRowNeedsItsMaster() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        Workstations stations(store);
        QSqlQuery query(stations.a.database());
        QVERIFY(query.exec(QStringLiteral("INSERT INTO MAS_STORE (M_CODE, M_DESC) VALUES "
                                          "('ST01', 'North'), ('ST02', 'South')")));
        Table stores(stations.a, QStringLiteral("MAS_STORE"));
        Table terminals(stations.a, QStringLiteral("MAS_WORKSTATION"));
        terminals.setMaster(&stores, {QStringLiteral("M_CODE")}, {QStringLiteral("M_STORE")});
        QVERIFY(stores.open() && terminals.open());
        QCOMPARE(stores.text(QStringLiteral("M_CODE")), QStringLiteral("ST01"));
        Table storesOfB(stations.b, QStringLiteral("MAS_STORE"));
        QVERIFY(openOn(storesOfB, QStringLiteral("ST01")) && storesOfB.remove());

        QVERIFY(terminals.insert());
        QVERIFY(terminals.setValue(QStringLiteral("M_CODE"), QStringLiteral("T1")));
        QVERIFY(!terminals.post());
        QCOMPARE(terminals.lastErrorText(),
                 QStringLiteral("Record changed or deleted by another user."));
        QCOMPARE(SqlRunner(stations.b.database())
                     .firstRow(QStringLiteral("SELECT COUNT(*) FROM MAS_WORKSTATION"))
                     .value(0)
                     .toInt(),
                 0);
        // Under a store that is there, the same terminal goes in.
        QVERIFY(terminals.cancel());
        QVERIFY(stores.locate({QStringLiteral("M_CODE")}, {QStringLiteral("ST02")}));
        QVERIFY(terminals.insert());
        QVERIFY(terminals.setValue(QStringLiteral("M_CODE"), QStringLiteral("T1")));
        QVERIFY2(terminals.post(), qPrintable(terminals.lastErrorText()));
    }

    // A save that waits behind another workstation's write goes in once that one is done, even
    // when its transaction reads before it writes.
    void writerWaitsItsTurn() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoWaiting"), DatabaseAlias::QuorApp,
                                      store.settings());
        addSupplier(connection.database());
        RecordingObserver observer;
        StoreBusyWait::setObserver(&observer);
        StoreLockHolder holder(store.settings(), 900);
        holder.hold();
        Transaction transaction(connection.database());
        QVERIFY2(transaction.isOpen(), qPrintable(transaction.errorText()));
        SqlRunner sql(connection.database());
        QCOMPARE(storedSupplier(connection.database()).value(2).toString(),
                 QStringLiteral("555-0199"));
        QVERIFY(sql.run(QStringLiteral("UPDATE MAS_SUPPLIER SET M_REMARK = 'After'")));
        QVERIFY(transaction.commit());
        holder.wait();
        StoreBusyWait::setObserver(nullptr);
        QVERIFY2(observer.longest >= 300, "the user was told while the save waited");
    }

    // Past the limit the save gives up with words the user understands, and writes nothing: on
    // SQLite behind another workstation's write, on PostgreSQL behind its lock of the row.
    void busyStoreGivesUpAtTheLimit_data() { TestStore::addDialectRows(); }
    void busyStoreGivesUpAtTheLimit() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseSettings settings = store.settings();
        settings.lockWaitSeconds = 1;
        DatabaseConnection connection(QStringLiteral("CoImpatient"), DatabaseAlias::QuorApp,
                                      settings);
        DatabaseConnection other(QStringLiteral("CoOther"), DatabaseAlias::QuorApp,
                                 store.settings());
        addSupplier(connection.database());
        if (dialect == SqlDialect::Postgres) // a wait without end would fail here, not hang
            QVERIFY(
                SqlRunner(connection.database())
                    .run(QStringLiteral("SELECT set_config('statement_timeout', '20s', false)")));
        StoreLockHolder holder(store.settings(), 2500);
        std::unique_ptr<RowLockHolder> rowLock;
        if (dialect == SqlDialect::Sqlite)
            holder.hold();
        else
            rowLock = std::make_unique<RowLockHolder>(other.database());
        Table suppliers(connection, QStringLiteral("MAS_SUPPLIER"));
        QVERIFY(openOn(suppliers, QStringLiteral("SP0001")) && suppliers.edit());
        QVERIFY(suppliers.setValue(QStringLiteral("M_DESC"), QStringLiteral("Waited")));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!suppliers.post());
        if (dialect == SqlDialect::Sqlite)
            QVERIFY(clock.elapsed() < 2400);
        QCOMPARE(suppliers.lastErrorText(), StoreBusyWait::busyText(1000));
        QCOMPARE(suppliers.state(), Table::State::Edit);
        if (dialect == SqlDialect::Sqlite)
            holder.wait();
        rowLock.reset();
        QCOMPARE(storedSupplier(connection.database()).value(0).toString(),
                 QStringLiteral("First"));
        QVERIFY2(suppliers.post(), qPrintable(suppliers.lastErrorText())); // the next try goes in
    }

    // A transaction that could not begin keeps the work's statements off the store: none waits
    // a second time, or runs and commits alone once the store is free.
    void failedTransactionRunsNothing() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseSettings settings = store.settings();
        settings.lockWaitSeconds = 1;
        DatabaseConnection connection(QStringLiteral("CoImpatient"), DatabaseAlias::QuorApp,
                                      settings);
        addSupplier(connection.database());
        RecordingObserver observer;
        StoreBusyWait::setObserver(&observer);
        StoreLockHolder holder(store.settings(), 1500);
        holder.hold();
        SqlRunner sql(connection.database());
        bool updated = true;
        QString transactionError;
        {
            Transaction transaction(connection.database());
            transactionError = transaction.errorText();
            if (!transaction.isOpen())
                updated = sql.run(QStringLiteral("UPDATE MAS_SUPPLIER SET M_REMARK = 'Alone'"));
        }
        holder.wait();
        StoreBusyWait::setObserver(nullptr);
        QCOMPARE(transactionError, StoreBusyWait::busyText(1000));
        QVERIFY(!updated);
        QCOMPARE(sql.lastErrorText(), StoreBusyWait::busyText(1000));
        QCOMPARE(observer.waits, 1);
        QCOMPARE(storedSupplier(connection.database()).value(1).toString(),
                 QStringLiteral("Weekly"));
        // Once it is over, the connection works again.
        QVERIFY2(sql.run(QStringLiteral("UPDATE MAS_SUPPLIER SET M_REMARK = 'Later'")),
                 qPrintable(sql.lastErrorText()));
    }

    // The server ended an idle session (a restart, a killed backend): the first statement, be it
    // the log-on's look-up, a window's first read or a statement kept prepared, runs on the
    // session opened again, never showing the server's farewell.
    void firstStatementAfterIdleSessionEnded_data() {
        QTest::addColumn<QString>("first");
        for (const char *first : {"runner", "table", "prepared", "transaction"})
            QTest::newRow(first) << QString::fromLatin1(first);
    }
    void firstStatementAfterIdleSessionEnded() {
        QFETCH(QString, first);
        TestStore store(SqlDialect::Postgres);
        QUORVEL_REQUIRE_STORE(store);
        Workstations stations(store);
        addSupplier(stations.a.database());
        const QString query = QStringLiteral("SELECT M_DESC FROM MAS_SUPPLIER WHERE M_CODE = ?");
        PreparedSql prepared(stations.a.database(), query);
        QVERIFY(prepared.found({QStringLiteral("SP0001")}));
        SqlRunner sql(stations.a.database());
        QVERIFY(sql.firstRow(query, {QStringLiteral("SP0001")}).found); // kept prepared
        QVERIFY(endServerSession(stations.a.database(), stations.b.database()));

        QString description;
        QString errorText;
        if (first == u"runner") {
            description = sql.firstRow(query, {QStringLiteral("SP0001")}).value(0).toString();
            errorText = sql.lastErrorText();
        } else if (first == u"table") {
            Table suppliers(stations.a, QStringLiteral("MAS_SUPPLIER"));
            if (openOn(suppliers, QStringLiteral("SP0001")))
                description = suppliers.text(QStringLiteral("M_DESC"));
            errorText = suppliers.lastErrorText();
        } else if (first == u"prepared") {
            if (prepared.found({QStringLiteral("SP0001")}))
                description = prepared.value(0).toString();
            errorText = prepared.errorText();
        } else {
            // A statement prepared on the old session runs again inside a transaction of the
            // new one, and leaves the transaction able to commit.
            Transaction transaction(stations.a.database());
            if (prepared.found({QStringLiteral("SP0001")}))
                description = prepared.value(0).toString();
            errorText = prepared.errorText() + transaction.errorText();
            if (!sql.run(QStringLiteral("UPDATE MAS_SUPPLIER SET M_REMARK = 'Again'")) ||
                !transaction.commit())
                errorText += sql.lastErrorText() + transaction.errorText();
        }
        QVERIFY2(errorText.isEmpty(), qPrintable(errorText));
        QCOMPARE(description, QStringLiteral("First"));
    }

    // The server ends the session (a restart): the next statement outside a transaction opens
    // it again; one inside a transaction fails with words, never as a success.
    void lostServerConnection() {
        TestStore store(SqlDialect::Postgres);
        QUORVEL_REQUIRE_STORE(store);
        Workstations stations(store);
        addSupplier(stations.a.database());
        Table suppliers(stations.a, QStringLiteral("MAS_SUPPLIER"));
        QVERIFY(openOn(suppliers, QStringLiteral("SP0001")) && suppliers.edit());
        QVERIFY(suppliers.setValue(QStringLiteral("M_DESC"), QStringLiteral("After restart")));
        terminateBackendOf(stations.a.database(), stations.b.database());
        QVERIFY2(suppliers.post(), qPrintable(suppliers.lastErrorText()));
        QCOMPARE(storedSupplier(stations.b.database()).value(0).toString(),
                 QStringLiteral("After restart"));
        QVERIFY(suppliers.refresh());
        QCOMPARE(suppliers.text(QStringLiteral("M_REMARK")), QStringLiteral("Weekly"));

        Transaction transaction(stations.a.database());
        QVERIFY(transaction.isOpen());
        terminateBackendOf(stations.a.database(), stations.b.database());
        SqlRunner sql(stations.a.database());
        QVERIFY(!sql.run(QStringLiteral("UPDATE MAS_SUPPLIER SET M_REMARK = 'Lost'")));
        QVERIFY(!sql.lastErrorText().isEmpty());
        QVERIFY(!transaction.commit());
        QVERIFY(!transaction.errorText().isEmpty() || !sql.lastErrorText().isEmpty());
        QCOMPARE(storedSupplier(stations.b.database()).value(1).toString(),
                 QStringLiteral("Weekly"));
        // The next action, outside the transaction, works again.
        QVERIFY2(sql.run(QStringLiteral("UPDATE MAS_SUPPLIER SET M_REMARK = 'Later'")),
                 qPrintable(sql.lastErrorText()));
    }

    void closedConnectionIsNeverSilent() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoClosed"), DatabaseAlias::QuorApp,
                                      store.settings());
        QSqlDatabase db = connection.database();
        db.close();
        SqlRunner sql(db);
        QVERIFY(!sql.run(QStringLiteral("DELETE FROM MAS_SUPPLIER")));
        QCOMPARE(sql.lastErrorText(), ConnectionRecovery::kConnectionLost);
        Transaction transaction(db);
        QVERIFY(!transaction.isOpen());
        QVERIFY(!transaction.commit());
        QVERIFY(!transaction.errorText().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestWorkstations)
#include "tst_workstations.moc"
