/*
 * Tests the opening-balance workflow for a stock item. It lists the stores that have no
 * STK_MOVEMENT row for the item, takes quantities typed into that list, and on confirm writes one
 * movement row per store with a quantity, plus serial numbers when tracking is on. Each test
 * builds a StockFixture, adds item A1, calls arrangeStores and makes A1-A1 current. It then opens
 * an OpeningBalance, edits its rows and calls confirm, in that order. Serial numbers come from a
 * callback given a store and a whole-unit count; an empty optional means the entry was cancelled.
 */
#include "stock/StockFixture.h"

#include "stock/codes/OpeningBalance.h"
#include "stock/codes/SerialNumbers.h"

namespace {

// Stores S001 (the fixture's) to S005, the item held in S002 and S004.
void arrangeStores(StockFixture &f) {
    // The fixture already has S001, so these four inserts give five stores; the list under test
    // should therefore hold S001, S003 and S005.
    for (const char *store : {"S002", "S003", "S004", "S005"})
        f.exec("INSERT INTO MAS_STORE (M_CODE, M_DESC) VALUES (?, ?)",
               {QLatin1String(store), QStringLiteral("Shop ") + QLatin1String(store)});
    // A movement row for A1-A1 is what marks a store as already holding the item, so S002 and S004
    // must drop out of the opening list.
    for (const char *store : {"S002", "S004"})
        f.exec("INSERT INTO STK_MOVEMENT (S_STORE, S_PLULINKID, S_BALANCE) VALUES (?, 'A1-A1', 1)",
               {QLatin1String(store)});
}

// Renders each row as STORE=QTY, starting from first(). QString::number prints 0 as "0" and 4.0 as
// "4", which gives expectations such as "S003=4". The loop leaves the table on its last row.
QStringList listedStores(Table &rows) {
    QStringList stores;
    for (bool more = rows.first(); more; more = rows.next())
        stores.append(rows.text("S_STORE") + u'=' + QString::number(rows.number("S_QTY")));
    return stores;
}

// Locates the row by S_STORE, edits S_QTY and posts it, as typing in the grid would. A failing
// QVERIFY returns only from this helper, so the calling test records the failure but keeps
// running.
void typeQuantity(Table &rows, const QString &store, double qty) {
    QVERIFY(rows.locate({QStringLiteral("S_STORE")}, {store}));
    QVERIFY(rows.edit());
    QVERIFY(rows.setValue("S_QTY", qty));
    QVERIFY(rows.post());
}

} // namespace

// The opening balance of an item in the stores that do not hold it yet, with serial numbers.
class TestOpeningBalance : public QObject {
    Q_OBJECT

private slots:
    void listsTheStoresWithoutTheItem_data() { TestStore::addDialectRows(); }
    void listsTheStoresWithoutTheItem() {
        QFETCH(SqlDialect, dialect);
        StockFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        f.addItem("A1");
        arrangeStores(f);
        QVERIFY(f.locateItem("A1-A1"));
        OpeningBalance opening(f.module->connection(), f.messages, f.settings.pricing, "ADMIN");
        // On failure the fixture's messages are joined with '|' so the reason shows in the test
        // log.
        QVERIFY2(opening.open(f.module->items()), qPrintable(f.messages.texts().join(u'|')));
        QCOMPARE(listedStores(opening.rows()), QStringList({"S001=0", "S003=0", "S005=0"}));
        // listedStores left the cursor on the last row, so S_DESC belongs to S005; this shows the
        // description is taken from MAS_STORE.
        QCOMPARE(opening.rows().text("S_DESC"), QStringLiteral("Shop S005"));
    }

    // Each connection keeps its own list: one opening the dialog never empties another's.
    void twoConnectionsKeepTheirOwnLists_data() { TestStore::addDialectRows(); }
    // The first list has S003 posted at 4 before a second OpeningBalance opens over the same item.
    void twoConnectionsKeepTheirOwnLists() {
        QFETCH(SqlDialect, dialect);
        StockFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        f.addItem("A1");
        arrangeStores(f);
        QVERIFY(f.locateItem("A1-A1"));
        OpeningBalance first(f.module->connection(), f.messages, f.settings.pricing, "ADMIN");
        QVERIFY(first.open(f.module->items()));
        typeQuantity(first.rows(), "S003", 4);

        // A second named connection to the same store, with its own OpeningBalance.
        DatabaseConnection other(QStringLiteral("CoOtherStockDB"), DatabaseAlias::QuorApp,
                                 f.store.settings());
        QVERIFY(other.isOpen());
        OpeningBalance second(other, f.messages, f.settings.pricing, "ADMIN");
        QVERIFY(second.open(f.module->items()));
        // The second list starts at zero quantities and does not see the first list's 4.
        QCOMPARE(listedStores(second.rows()), QStringList({"S001=0", "S003=0", "S005=0"}));
        // After the second open, a refresh of the first list still shows S003=4, so the second
        // open did not empty it.
        first.rows().refresh();
        QCOMPARE(listedStores(first.rows()), QStringList({"S001=0", "S003=4", "S005=0"}));
        QCOMPARE(f.messages.texts(), QStringList());
    }

    // Runs on the default dialect only. With nearest rounding on, the item cost 2.125 becomes
    // 2.13, and the opening cost for 5 units is 5 × 2.13 = 10.65.
    void writesRoundedCostsForStoresWithAQuantity() {
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        f.settings.pricing.generalRoundingCalculation = true;
        f.settings.pricing.generalRoundingMethod = RoundNearest;
        QVERIFY(f.start());
        f.addItem("A1", "NM", 2.125);
        arrangeStores(f);
        QVERIFY(f.locateItem("A1-A1"));
        OpeningBalance opening(f.module->connection(), f.messages, f.settings.pricing, "ADMIN");
        QVERIFY2(opening.open(f.module->items()), qPrintable(f.messages.texts().join(u'|')));
        typeQuantity(opening.rows(), "S003", 5);
        typeQuantity(opening.rows(), "S005", 1.0004); // rounded to the quantity picture: 1.000

        // Serial tracking is off, so the empty callback is never called.
        const OpeningBalance::Outcome outcome = opening.confirm(f.module->items(), false, {});
        QCOMPARE(f.messages.texts().join(u'|'), QString());
        QCOMPARE(outcome, OpeningBalance::Outcome::Written);
        // Two arranged rows plus S003 and S005 make 4; a store left at quantity 0 gets no row.
        QCOMPARE(f.count("STK_MOVEMENT"), 4); // S001 opened nothing
        QCOMPARE(f.count("STK_MOVEMENT", "S_STORE = 'S003' AND S_PLUCODE = 'A1' AND "
                                         "S_LINKCODE = 'A1' AND S_AVGCOST = 2.13 AND "
                                         "S_BALANCE = 5 AND S_OPENBAL = 5 AND S_YOPENBAL = 5 AND "
                                         "S_OPENBAL_COST = 10.65 AND S_YOPENBAL_COST = 10.65 AND "
                                         "S_UPDATE IS NOT NULL"),
                 1);
        // S005's typed 1.0004 is stored as a balance of exactly 1.
        QCOMPARE(f.count("STK_MOVEMENT", "S_STORE = 'S005' AND S_BALANCE = 1"), 1);
        QCOMPARE(f.count("STK_MOVEMENT_SN"), 0);
    }

    void serialNumbersAreWrittenWithTheirStore_data() { TestStore::addDialectRows(); }
    // With 2.5 units only the whole part, 2, is asked for, and a store with 0.5 units is not asked
    // at all.
    void serialNumbersAreWrittenWithTheirStore() {
        QFETCH(SqlDialect, dialect);
        StockFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        f.addItem("A1");
        arrangeStores(f);
        QVERIFY(f.locateItem("A1-A1"));
        OpeningBalance opening(f.module->connection(), f.messages, f.settings.pricing, "ADMIN");
        QVERIFY2(opening.open(f.module->items()), qPrintable(f.messages.texts().join(u'|')));
        typeQuantity(opening.rows(), "S003", 2.5);
        typeQuantity(opening.rows(), "S005", 0.5); // no whole unit: nothing to number
        QStringList asked;
        // Records each request as store/units and always returns two numbers, whatever count was
        // asked.
        const auto serials = [&asked](const QString &store, int units) {
            asked.append(store + u'/' + QString::number(units));
            return std::optional<QStringList>({"SN-1", "SN-2"});
        };

        QCOMPARE(opening.confirm(f.module->items(), true, serials),
                 OpeningBalance::Outcome::Written);
        QCOMPARE(asked, QStringList{"S003/2"});
        // Both numbers are written with S003 as both current and incoming store, status F,
        // reference 000000000 and document B, with the in and modify dates filled.
        QCOMPARE(f.count("STK_MOVEMENT_SN",
                         "S_PLULINKID = 'A1-A1' AND S_STORE = 'S003' AND S_STORE_IN = 'S003' AND "
                         "S_STATUS = 'F' AND S_REFNO_IN = '000000000' AND S_DOCUMENT_IN = 'B' AND "
                         "S_DATE_IN IS NOT NULL AND S_MODIFY_DATE IS NOT NULL"),
                 2);
        QCOMPARE(f.count("STK_MOVEMENT_SN", "S_SN IN ('SN-1', 'SN-2')"), 2);
        // S005 still gets its movement row, though it has no serial numbers.
        QCOMPARE(f.count("STK_MOVEMENT", "S_STORE IN ('S003', 'S005')"), 2);
    }

    // A cancelled serial entry or a failed write leaves no store opened at all.
    void nothingIsWrittenUnlessAllIs_data() {
        // Each dialect gets two rows: the second store's serial entry cancelled, or a number the
        // database refuses. The message column is what the single reported message must end with.
        QTest::addColumn<SqlDialect>("dialect");
        QTest::addColumn<bool>("cancelSecond");
        QTest::addColumn<QString>("message");
        for (SqlDialect dialect : {SqlDialect::Sqlite, SqlDialect::Postgres}) {
            const char *name = dialect == SqlDialect::Sqlite ? "sqlite" : "postgres";
            QTest::addRow("%s, cancelled", name)
                << dialect << true << QStringLiteral("System Will Rollback Data");
            QTest::addRow("%s, refused by the database", name)
                << dialect << false << QStringLiteral("The database will be roll back.");
        }
    }
    void nothingIsWrittenUnlessAllIs() {
        QFETCH(SqlDialect, dialect);
        QFETCH(bool, cancelSecond);
        QFETCH(QString, message);
        StockFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        f.addItem("A1");
        arrangeStores(f);
        QVERIFY(f.locateItem("A1-A1"));
        OpeningBalance opening(f.module->connection(), f.messages, f.settings.pricing, "ADMIN");
        QVERIFY2(opening.open(f.module->items()), qPrintable(f.messages.texts().join(u'|')));
        typeQuantity(opening.rows(), "S003", 1);
        typeQuantity(opening.rows(), "S005", 1);
        // The second store's number is too long for the column, or its entry is cancelled.
        const auto serials = [cancelSecond](const QString &store,
                                            int) -> std::optional<QStringList> {
            if (store == QLatin1String("S003"))
                return QStringList{"SN-1"};
            if (cancelSecond)
                return std::nullopt;
            // A 60-character number is given to S005, and this case expects confirm to report
            // Failed.
            return QStringList{QString(60, u'9')};
        };

        QCOMPARE(opening.confirm(f.module->items(), true, serials),
                 cancelSecond ? OpeningBalance::Outcome::Cancelled
                              : OpeningBalance::Outcome::Failed);
        // S003's serial was supplied first, yet neither its movement nor its serial remains after
        // the second store fails.
        QCOMPARE(f.count("STK_MOVEMENT"), 2); // the two arranged
        QCOMPARE(f.count("STK_MOVEMENT_SN"), 0);
        // Exactly one message is shown; endsWith allows text before the expected rollback wording.
        QCOMPARE(f.messages.texts().size(), 1);
        QVERIFY2(f.messages.texts().constFirst().endsWith(message),
                 qPrintable(f.messages.texts().constFirst()));
    }

    // A store opened elsewhere since the list was made is left as it is.
    void aStoreOpenedMeanwhileIsSkipped() {
        // S003 gets a row with balance 7 between open and confirm. Confirm must still report
        // Written with no message, keep S003 at 7 and open S005 at 2.
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        f.addItem("A1");
        arrangeStores(f);
        QVERIFY(f.locateItem("A1-A1"));
        OpeningBalance opening(f.module->connection(), f.messages, f.settings.pricing, "ADMIN");
        QVERIFY2(opening.open(f.module->items()), qPrintable(f.messages.texts().join(u'|')));
        typeQuantity(opening.rows(), "S003", 3);
        typeQuantity(opening.rows(), "S005", 2);
        f.exec("INSERT INTO STK_MOVEMENT (S_STORE, S_PLULINKID, S_BALANCE) VALUES ('S003', "
               "'A1-A1', 7)");

        const OpeningBalance::Outcome outcome = opening.confirm(f.module->items(), false, {});
        QCOMPARE(f.messages.texts().join(u'|'), QString());
        QCOMPARE(outcome, OpeningBalance::Outcome::Written);
        QCOMPARE(f.scalar("SELECT S_BALANCE FROM STK_MOVEMENT WHERE S_STORE = 'S003'").toDouble(),
                 7.0);
        QCOMPARE(f.count("STK_MOVEMENT", "S_STORE = 'S005' AND S_BALANCE = 2"), 1);
    }

    // Every copy of a repeated number is marked, and an empty number is marked even when it occurs
    // once. Comparison is case-sensitive, so "a" and "A" both pass.
    void serialNumberRemarks_data() {
        QTest::addColumn<QStringList>("serials");
        QTest::addColumn<QStringList>("remarks");
        const QString dup = QStringLiteral("Duplicate S/N Found");
        QTest::newRow("distinct") << QStringList{"A", "B", "C"} << QStringList{"", "", ""};
        QTest::newRow("a pair") << QStringList{"A", "B", "A"} << QStringList{dup, "", dup};
        QTest::newRow("empty") << QStringList{"A", "", "C"} << QStringList{"", dup, ""};
        QTest::newRow("case differs") << QStringList{"a", "A"} << QStringList{"", ""};
    }
    void serialNumberRemarks() {
        QFETCH(QStringList, serials);
        QFETCH(QStringList, remarks);
        QCOMPARE(SerialNumbers::remarks(serials), remarks);
        // The list is acceptable exactly when every remark is empty.
        QCOMPARE(SerialNumbers::acceptable(serials), remarks.join(QString()).isEmpty());
    }
};

// Runs the tests under a QCoreApplication, with no GUI application.
QTEST_GUILESS_MAIN(TestOpeningBalance)
#include "tst_openingbalance.moc"
