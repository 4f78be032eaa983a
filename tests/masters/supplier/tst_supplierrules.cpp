/*
 * Exercises the supplier rules without a window. Each test opens a MasterFile over the supplier
 * definition in a scratch TestStore, constructs SupplierRules for the user "ADMIN", and drives the
 * file's Table through insert, edit, post, copy and paste, or the rules' terms table. It then
 * checks column text, session messages, row counts read with plain SQL, and the lines written to
 * the activity log. The exec and scalar helpers use the file's own connection, so fixture rows and
 * checks go around the rules. Fixture rows are inserted before the table is opened or refreshed;
 * otherwise the table would not show them.
 */
#include "columns/MAS_SUPPLIER.h"
#include "columns/MAS_TERMS.h"
#include "core/ActivityLog.h"
#include "data/DatabaseConnection.h"
#include "data/master/MasterFile.h"
#include "data/master/MasterSession.h"
#include "masters/supplier/SupplierMasters.h"
#include "masters/supplier/SupplierRules.h"
#include "support/TestStore.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

// The supplier file and its credit terms, driven headless as the supplier window drives them.
class TestSupplierRules : public QObject {
    Q_OBJECT

private:
    // Binds the values in list order to the statement's "?" placeholders and records the driver's
    // error text if execution fails. Because QVERIFY2 only returns from this helper, the calling
    // test carries on after a failure.
    static void exec(const MasterFile &file, const QString &statement,
                     const QVariantList &values = {}) {
        QSqlQuery query(file.connection().database());
        query.prepare(statement);
        for (const QVariant &value : values)
            query.addBindValue(value);
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    }

    // Returns the first column of the first row, or an empty QVariant when the statement fails or
    // yields no rows.
    static QVariant scalar(const MasterFile &file, const QString &statement) {
        QSqlQuery query(file.connection().database());
        if (!query.exec(statement) || !query.next())
            return {};
        return query.value(0);
    }

private slots:
    // A new supplier starts with no term days, lead time or order rhythm and no creditor code;
    // every post sets its update time from the database's clock and stamps nothing.
    void newSupplierDefaultsAndUpdateTime_data() { TestStore::addDialectRows(); }
    void newSupplierDefaultsAndUpdateTime() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        MasterSession session;
        MasterFile file(SupplierMasters::supplier(), session.environment(store));
        QVERIFY(file.open());
        // Never named again, but it stays alive for the whole test, so the behaviour checked by
        // the posts below is what the table shows while a SupplierRules is attached.
        SupplierRules rules(file, QStringLiteral("ADMIN"));
        Table &suppliers = file.table();

        QVERIFY(suppliers.insert());
        // A freshly inserted record reads its numeric defaults as the text "0".
        QCOMPARE(suppliers.text(MAS_SUPPLIER::M_DAY), QStringLiteral("0"));
        QCOMPARE(suppliers.text(MAS_SUPPLIER::M_LEADTIME), QStringLiteral("0"));
        QCOMPARE(suppliers.text(MAS_SUPPLIER::M_ORDERFREQ), QStringLiteral("0"));
        QVERIFY(suppliers.text(MAS_SUPPLIER::M_CREDITOR).isEmpty());
        // The update time is the window's to set, never the user's.
        QVERIFY(!suppliers.setValue(MAS_SUPPLIER::M_UPDATE, QDateTime(QDate(2001, 1, 1), {})));
        // The padding is deliberate: after the post the stored code reads "ACME", so the code is
        // trimmed on posting.
        suppliers.setValue(MAS_SUPPLIER::M_CODE, QStringLiteral(" ACME "));
        QVERIFY(suppliers.post());
        QCOMPARE(suppliers.text(MAS_SUPPLIER::M_CODE), QStringLiteral("ACME"));
        const QDateTime first = suppliers.value(MAS_SUPPLIER::M_UPDATE).toDateTime();
        // Allows up to a minute of difference because the time comes from the database's clock,
        // not the test process's clock.
        QVERIFY(qAbs(first.secsTo(QDateTime::currentDateTime())) < 60);
        // An empty MAS_DATE_UPDATE shows that the post stamped nothing.
        QCOMPARE(scalar(file, QStringLiteral("SELECT COUNT(*) FROM MAS_DATE_UPDATE")).toInt(), 0);

        // A later post moves it again.
        exec(file, QStringLiteral("UPDATE MAS_SUPPLIER SET M_UPDATE = ? WHERE M_CODE = 'ACME'"),
             {QDateTime(QDate(2001, 1, 1), QTime(8, 0))});
        // The update time was backdated behind the table's back, so a refresh is needed before the
        // edit starts from the old value.
        QVERIFY(suppliers.refresh());
        QVERIFY(suppliers.edit());
        suppliers.setValue(MAS_SUPPLIER::M_DESC, QStringLiteral("Acme Trading"));
        QVERIFY(suppliers.post());
        // Only the date is compared. Any post today moves the backdated value to the current date.
        QCOMPARE(suppliers.value(MAS_SUPPLIER::M_UPDATE).toDateTime().date(), QDate::currentDate());
        QVERIFY(session.messages.entries().isEmpty());
    }

    // Copying an existing supplier and pasting it opens an insert that takes over the description,
    // contacts, term days and terms, but leaves identifiers, currency, rates, forecast and
    // creditor blank and resets lead time and order rhythm to 0.
    void pasteBringsContactsAndTermsOnly() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        MasterSession session;
        MasterFile file(SupplierMasters::supplier(), session.environment(store));
        QVERIFY(file.open());
        // The full row is written before SupplierRules exists and is only seen by the table after
        // the refresh below.
        exec(file,
             QStringLiteral("INSERT INTO MAS_SUPPLIER (M_CODE, M_DESC, M_ADDR1, M_TEL, M_EMAIL, "
                            "M_DAY, M_TERMS, M_REGNO, M_GST_NO, M_CURRENCY, M_LEADTIME, "
                            "M_ORDERFREQ, M_CONS_RATE, M_FORECAST, M_CREDITOR) "
                            "VALUES ('ACME', 'Acme', '1 Dock Rd', '555-0100', 'a@acme.test', 30, "
                            "'NET30', 'R-1', 'G-1', 'USD', 7, 14, 2.5, 900, 'CR01')"));
        SupplierRules rules(file, QStringLiteral("ADMIN"));
        Table &suppliers = file.table();
        QVERIFY(suppliers.refresh());
        file.copyRecord();
        QVERIFY(file.pasteRecord());
        // Pasting leaves the new record open in Insert state. It is not posted here.
        QCOMPARE(suppliers.state(), Table::State::Insert);
        const QList<QPair<QString, QVariant>> expected{
            {MAS_SUPPLIER::M_DESC, "Acme"},    {MAS_SUPPLIER::M_ADDR1, "1 Dock Rd"},
            {MAS_SUPPLIER::M_TEL, "555-0100"}, {MAS_SUPPLIER::M_EMAIL, "a@acme.test"},
            {MAS_SUPPLIER::M_DAY, 30},         {MAS_SUPPLIER::M_TERMS, "NET30"},
            {MAS_SUPPLIER::M_REGNO, {}},       {MAS_SUPPLIER::M_GST_NO, {}},
            {MAS_SUPPLIER::M_CURRENCY, {}},    {MAS_SUPPLIER::M_LEADTIME, 0},
            {MAS_SUPPLIER::M_ORDERFREQ, 0},    {MAS_SUPPLIER::M_CONS_RATE, {}},
            {MAS_SUPPLIER::M_FORECAST, {}},    {MAS_SUPPLIER::M_CREDITOR, {}}};
        // Compares text forms. The 30 becomes "30", and an empty QVariant becomes the empty
        // string, so {} means the field is blank.
        for (const auto &[field, value] : expected)
            QVERIFY2(suppliers.text(field) == value.toString(), qPrintable(field));
    }

    // The terms can be changed exactly when the suppliers can; a term needs no right of its own
    // to be deleted, even while suppliers name it.
    void termsFollowTheChangeRight_data() {
        // Each row pairs a database dialect with whether the session holds the change right. The
        // PostgreSQL row is added only when such a server is reachable.
        QTest::addColumn<SqlDialect>("dialect");
        QTest::addColumn<bool>("mayChange");
        QTest::newRow("sqlite, CHGMAS") << SqlDialect::Sqlite << true;
        QTest::newRow("sqlite, no CHGMAS") << SqlDialect::Sqlite << false;
        if (TestStore::postgresAvailable())
            QTest::newRow("postgresql, CHGMAS") << SqlDialect::Postgres << true;
    }
    void termsFollowTheChangeRight() {
        QFETCH(SqlDialect, dialect);
        QFETCH(bool, mayChange);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        MasterSession session;
        // Either exactly the change right or no rights at all.
        session.rights = mayChange ? QSet<QString>{MasterFile::kChangeRight} : QSet<QString>{};
        MasterFile file(SupplierMasters::supplier(), session.environment(store));
        // Both rows go in before the file opens. The supplier ACME names the term NET30, which is
        // later deleted while still named.
        exec(file, QStringLiteral("INSERT INTO MAS_TERMS (M_CODE, M_DESC, M_DAY) "
                                  "VALUES ('NET30', 'Thirty days', 30)"));
        exec(file, QStringLiteral("INSERT INTO MAS_SUPPLIER (M_CODE, M_TERMS) "
                                  "VALUES ('ACME', 'NET30')"));
        QVERIFY(file.open());
        // Logging is pointed at the store's folder before any term is posted, so the posts and
        // deletes below land in a file that can be read back.
        ActivityLog::configure({store.folder(), {}, QStringLiteral("000"), true}, nullptr);
        SupplierRules rules(file, QStringLiteral("ADMIN"));
        Table &terms = rules.terms();
        QVERIFY(terms.isOpen());
        // Read-only exactly when the change right is missing. Insert and edit then succeed or fail
        // to match.
        QCOMPARE(terms.isReadOnly(), !mayChange);
        QCOMPARE(terms.insert(), mayChange);
        QCOMPARE(terms.edit(), mayChange);
        if (mayChange) {
            // Leaves the state opened by the calls above, so the next insert starts from browsing.
            QVERIFY(terms.cancel());
            QVERIFY(terms.insert());
            terms.setValue(MAS_TERMS::M_CODE, QStringLiteral("NET30"));
            // NET30 already exists, so the post is refused with one message, and the record stays
            // in Insert.
            QVERIFY(!terms.post());
            QCOMPARE(session.messages.texts(),
                     QStringList{QStringLiteral("Found !\r\nCode already exist.")});
            // The same open insert is reused after the failed post. Only the code changes.
            terms.setValue(MAS_TERMS::M_CODE, QStringLiteral("COD"));
            QVERIFY(terms.post());
            QVERIFY(terms.locate({MAS_TERMS::M_CODE}, {QStringLiteral("NET30")}));
            QVERIFY(terms.remove());
            // COD remains after NET30 is removed.
            QCOMPARE(scalar(file, QStringLiteral("SELECT COUNT(*) FROM MAS_TERMS")).toInt(), 1);
            // The supplier still names the deleted term, so removing a term neither cascades nor
            // clears references.
            QCOMPARE(scalar(file, QStringLiteral("SELECT M_TERMS FROM MAS_SUPPLIER")).toString(),
                     QStringLiteral("NET30"));
            QCOMPARE(scalar(file, QStringLiteral("SELECT COUNT(*) FROM MAS_DATE_UPDATE")).toInt(),
                     0);
        }
        // Today's log file under the configured settings. If the file can't be opened, the text
        // stays empty and only the no-right case can pass.
        QFile log(ActivityLog::filePathFor(ActivityLog::settings(), QDate::currentDate()));
        const QString lines =
            log.open(QIODevice::ReadOnly) ? QString::fromLatin1(log.readAll()) : QString();
        // Logging is reconfigured with empty settings before comparing, so nothing later writes
        // into this store's folder.
        ActivityLog::configure({}, nullptr);
        // Builds an expected line for a terms action by the user ADMIN with a null QTime. Only
        // what follows the first eight characters of a written line is compared against it.
        const auto termLine = [](const QString &code, const QString &action) {
            return ActivityLog::formatLine(QStringLiteral("#3  "), QStringLiteral("ADMIN"),
                                           QStringLiteral("Supplier->Terms Maintenance"), code,
                                           action, QTime());
        };
        const QStringList expected =
            mayChange ? QStringList{termLine("COD", "Post"), termLine("NET30", "Delete")}
                      : QStringList{};
        // Blank lines are skipped, and each written line loses its first eight characters before
        // comparison. For example, a posted COD must match termLine("COD", "Post") from there on.
        QStringList written;
        for (const QString &line : lines.split(u'\n'))
            if (!line.trimmed().isEmpty())
                written.append(line.trimmed().mid(8));
        // Without the right nothing is written. With it there is exactly one Post line for COD and
        // one Delete line for NET30, in that order; the refused NET30 post logs nothing.
        QCOMPARE(written, expected);
    }
};

QTEST_MAIN(TestSupplierRules)
#include "tst_supplierrules.moc"
