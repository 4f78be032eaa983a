/*
 * Checks when ItemDeleteRules lets an item be deleted and what the delete removes. Covered are the
 * delete right, the active-only and zero-balance settings, matrix parents and children, and
 * promotions that name the item. Helpers plant one row for an item in every master and stock table
 * the delete reaches, and count what is left by link id. Later tests check that the delete removes
 * all of it on each SQL dialect, spares other items (including one whose code merely starts like a
 * parent's), and rolls everything back when one step fails.
 */
#include "StockFixture.h"

#include "data/master/MasterFile.h"
#include "stock/items/ItemDeleteRules.h"

namespace {

// One value for each deleteRules row; it decides the settings, the items added and the balances.
enum class DeleteCase {
    NoRight,
    ActiveItem,
    ZeroBalance,
    FloatingZeroBalance,
    NonZeroBalance,
    Child,
    ParentNo
};

// One row in every table an item's delete reaches, for the item of that link id.
void addRowsOf(StockFixture &f, const QString &plu, const QString &linkId) {
    // Bound in order: the PLU code first, then the link id, for every insert with two
    // placeholders.
    const QVariantList ids = {plu, linkId};
    f.exec("INSERT INTO MAS_STOCK_PRICE (M_PLUCODE, M_LINKCODE, M_PLULINKID, M_LEVEL, M_QTY, "
           "M_OFQTY) VALUES (?, 'x', ?, 'L1', 1, 1)",
           ids);
    f.exec("INSERT INTO MAS_STOCK_SUPP (M_SUPPLIER, M_PLUCODE, M_LINKCODE, M_PLULINKID) "
           "VALUES ('SUP1', ?, 'x', ?)",
           ids);
    f.exec("INSERT INTO MAS_STOCK_HM (M_PLUCODE, M_HMPLUCODE, M_HMLINKCODE, M_LINKCODE, "
           "M_PLULINKID) VALUES (?, 'C', 'C', 'x', ?)",
           ids);
    f.exec("INSERT INTO MAS_STOCK_CS (M_CS, M_PLUCODE, M_LINKCODE, M_PLULINKID) "
           "VALUES ('CS1', ?, 'x', ?)",
           ids);
    f.exec("INSERT INTO MAS_STOCK_PURC_AMT (M_CODE, M_PLUCODE, M_PLULINKID) VALUES ('P1', ?, ?)",
           ids);
    // These tables get only the link id, which is all rowsOf counts by.
    for (const char *table : {"MAS_STOCK_WEIGHT", "MAS_STOCK_BARCODE", "MAS_STOCK_LOG"})
        f.exec(QStringLiteral("INSERT INTO %1 (M_PLULINKID) VALUES (?)").arg(table), {linkId});
    f.exec("INSERT INTO MAS_STOCK_REORD (M_STORE, M_PLULINKID) VALUES ('S001', ?)", {linkId});
    // Tables of the stock database name their columns with S_ and need a store.
    for (const char *table : {"STK_MOVEMENT", "STK_STOCK_SUPP"})
        f.exec(QStringLiteral("INSERT INTO %1 (S_STORE, S_PLUCODE, S_PLULINKID) "
                              "VALUES ('S001', ?, ?)")
                   .arg(table),
               ids);
}

// MAS_STOCK is listed too, so the item's own row is part of the count.
const QStringList kLinkIdTables = {"MAS_STOCK",        "MAS_STOCK_PRICE",   "MAS_STOCK_SUPP",
                                   "MAS_STOCK_HM",     "MAS_STOCK_CS",      "MAS_STOCK_PURC_AMT",
                                   "MAS_STOCK_WEIGHT", "MAS_STOCK_BARCODE", "MAS_STOCK_REORD",
                                   "MAS_STOCK_LOG"};

// Rows left for the link id, over every table the delete reaches.
int rowsOf(StockFixture &f, const QString &linkId) {
    // For an item filled by addRowsOf this is 10 + 2 = 12 rows, the item included.
    int rows = 0;
    for (const QString &table : kLinkIdTables)
        rows += f.count(table, "M_PLULINKID = ?", {linkId});
    for (const char *table : {"STK_MOVEMENT", "STK_STOCK_SUPP"})
        rows += f.count(QLatin1String(table), "S_PLULINKID = ?", {linkId});
    return rows;
}

} // namespace

// Needed so QTest can carry DeleteCase in a data column.
Q_DECLARE_METATYPE(DeleteCase)

// When an item may be deleted, and its delete with everything that refers to it, all or nothing.
class TestStockDelete : public QObject {
    Q_OBJECT

private slots:
    void deleteRules_data() {
        QTest::addColumn<DeleteCase>("deleteCase");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("deleted");
        // Removing the delete right denies every delete before any other rule is checked.
        QTest::newRow("no DELMAS")
            << DeleteCase::NoRight
            << QStringLiteral("Delete Denied !\r\n\r\nUser Not Allow To Delete Record") << false;
        // Only this row turns on the active-only setting. The added item counts as active, so the
        // delete is refused.
        QTest::newRow("active") << DeleteCase::ActiveItem
                                << "Plu Active !\r\nOnly non active item allow to delete." << false;
        // Balances 5 and -5 in two stores sum to zero, so the zero-balance rule lets the delete
        // through.
        QTest::newRow("5 and -5 in two stores") << DeleteCase::ZeroBalance << "" << true;
        // In double arithmetic 0.1 + 0.2 - 0.3 is a tiny nonzero value, not exactly 0. The rule
        // must still accept it as a zero balance.
        QTest::newRow("0.1 + 0.2 - 0.3 summed in floating point")
            << DeleteCase::FloatingZeroBalance << "" << true;
        // Uses the default balances 5 and 0, whose sum of 5 is refused.
        QTest::newRow("5 in one store")
            << DeleteCase::NonZeroBalance
            << "Not Zero Balance Quantity !\r\nOnly zero balance quantity allow to delete."
            << false;
        // The item is located by the child's link id, and a matrix child alone is never deleted.
        QTest::newRow("matrix child")
            << DeleteCase::Child
            << QStringLiteral(
                   "Delete Attribute & Size item, may cause conflicting.\r\nDelete Denied.")
            << false;
        // No answer is scripted, the user answers No to the parent question, and the question
        // itself is the only message.
        QTest::newRow("matrix parent, No")
            << DeleteCase::ParentNo << ItemDeleteRules::kParentQuestion << false;
    }
    void deleteRules() {
        QFETCH(DeleteCase, deleteCase);
        QFETCH(QString, message);
        QFETCH(bool, deleted);
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        if (deleteCase == DeleteCase::NoRight)
            f.rights.remove(StockRight::kDelete);
        f.settings.onlyDeleteNonActiveStock = deleteCase == DeleteCase::ActiveItem;
        // The zero-balance rule is on only for the balance rows. Otherwise the default balance of
        // 5 would block deletes that other rows expect.
        f.settings.onlyDeleteZeroBalanceQty = deleteCase == DeleteCase::ZeroBalance ||
                                              deleteCase == DeleteCase::FloatingZeroBalance ||
                                              deleteCase == DeleteCase::NonZeroBalance;
        QVERIFY(f.start());
        // A plain item "123" gets the link id 123-123.
        QString linkId = QStringLiteral("123-123");
        switch (deleteCase) {
        case DeleteCase::Child:
            f.addItem("123", "CS", 0, 1, "123", "123-0101");
            linkId = QStringLiteral("123-123-0101");
            break;
        case DeleteCase::ParentNo:
            f.addItem("123", "CS", 0, -1);
            f.addItem("123", "CS", 0, 1, "123", "123-0101");
            break;
        default:
            f.addItem("123");
            break;
        }
        // Two stores with 5 and 0 unless the case sets other balances.
        QList<double> balances = {5.0, 0.0};
        if (deleteCase == DeleteCase::ZeroBalance)
            balances = {5.0, -5.0};
        else if (deleteCase == DeleteCase::FloatingZeroBalance)
            balances = {0.1, 0.2, -0.3};
        // Store codes S001, S002, S003 come from n padded to three digits.
        for (int n = 1; n <= balances.size(); ++n)
            f.exec("INSERT INTO STK_MOVEMENT (S_STORE, S_PLUCODE, S_PLULINKID, S_BALANCE) "
                   "VALUES (?, '123', ?, ?)",
                   {QStringLiteral("S%1").arg(n, 3, 10, QLatin1Char('0')), linkId,
                    balances.at(n - 1)});
        const int items = f.count("MAS_STOCK");
        QVERIFY(f.locateItem(linkId));

        // remove() on the items table runs the rules and the cascade and reports whether the item
        // went.
        QCOMPARE(f.module->items().remove(), deleted);
        QCOMPARE(f.messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(f.count("MAS_STOCK"), deleted ? items - 1 : items);
        // A delete takes every movement row of the item; a refusal keeps all of them.
        QCOMPARE(f.count("STK_MOVEMENT"), deleted ? 0 : int(balances.size()));
    }

    void cascadeRemovesEverythingOfTheItem_data() { TestStore::addDialectRows(); }
    void cascadeRemovesEverythingOfTheItem() {
        QFETCH(SqlDialect, dialect);
        StockFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        f.addItem("123");
        f.addItem("124");
        addRowsOf(f, "123", "123-123");
        addRowsOf(f, "124", "124-124");
        QVERIFY(f.locateItem("123-123"));

        QVERIFY(f.module->items().remove());
        QCOMPARE(rowsOf(f, "123-123"), 0);
        // Item 124 keeps all 12 rows: the 10 link-id tables plus the 2 stock tables.
        QCOMPARE(rowsOf(f, "124-124"), int(kLinkIdTables.size()) + 2);
        // With 123 gone, the current record moves to the remaining item.
        QCOMPARE(f.module->items().text("M_PLUCODE"), QStringLiteral("124"));
    }

    void parentDeleteTakesOnlyItsOwnChildren_data() { TestStore::addDialectRows(); }
    void parentDeleteTakesOnlyItsOwnChildren() {
        QFETCH(SqlDialect, dialect);
        StockFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        // A matrix parent with two children whose link ids are 123-0101 and 123-0202.
        f.addItem("123", "CS", 0, -1);
        f.addItem("123", "CS", 0, 1, "123", "0101");
        f.addItem("123", "CS", 0, 2, "123", "0202");
        // Its PLU code begins with the parent's and a hyphen, so its link id does too.
        f.addItem("123-9");
        for (const char *linkId : {"123-0101", "123-0202", "123-9-123-9"})
            f.exec("INSERT INTO MAS_STOCK_BARCODE (M_PLULINKID, M_BARCODE) VALUES (?, ?)",
                   {QLatin1String(linkId), QLatin1String(linkId)});
        addRowsOf(f, "123", "123-123");
        QVERIFY(f.locateItem("123-123"));
        // Yes to the parent question lets the parent and its own children go.
        f.messages.answer(true);

        QVERIFY(f.module->items().remove());
        QCOMPARE(f.count("MAS_STOCK", "M_PLUCODE = '123'"), 0);
        // Both children's barcode rows went with the parent.
        QCOMPARE(f.count("MAS_STOCK_BARCODE", "M_PLULINKID LIKE '123-0%'"), 0);
        QCOMPARE(rowsOf(f, "123-123"), 0);
        // 123-9 and its barcode stay, although its link id also starts with "123-". Children must
        // be found by their parent, not by a link-id prefix.
        QCOMPARE(f.count("MAS_STOCK", "M_PLUCODE = '123-9'"), 1);
        QCOMPARE(f.count("MAS_STOCK_BARCODE", "M_PLULINKID = '123-9-123-9'"), 1);
    }

    // A promotion's line or free item names the item: deleting it would leave the line pointing at
    // nothing and its stamps behind, so the item stays until the promotion lets it go.
    void itemInPromotionStays_data() {
        QTest::addColumn<SqlDialect>("dialect");
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("heldLinkId");
        QTest::addColumn<bool>("parent");
        QTest::addColumn<QString>("message");
        // Shared end of each expected message; the start names the item, the promotion type and
        // the code.
        const QString remove =
            QStringLiteral(".\r\nRemove it from the promotion before deleting the item.");
        for (const auto &[engine, dialect] :
             {std::pair{"sqlite", SqlDialect::Sqlite}, {"postgres", SqlDialect::Postgres}}) {
            QTest::addRow("%s: promotion line", engine)
                << dialect << "MAS_PROMOTION_GROUP"
                << "123-123" << false << "Item 123 is in promotion PW PW1" + remove;
            QTest::addRow("%s: free item", engine)
                << dialect << "MAS_PROMOTION_ITEM"
                << "123-123" << false << "Item 123 is in promotion BX BX7" + remove;
            // The promotion names only the child 123-0101, yet deleting the parent 123-123 is
            // refused, and the message names item 123.
            QTest::addRow("%s: child of a parent", engine)
                << dialect << "MAS_PROMOTION_GROUP"
                << "123-0101" << true << "Item 123 is in promotion PW PW1" + remove;
        }
    }
    void itemInPromotionStays() {
        QFETCH(SqlDialect, dialect);
        QFETCH(QString, holder);
        QFETCH(QString, heldLinkId);
        QFETCH(bool, parent);
        QFETCH(QString, message);
        StockFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        if (parent) {
            f.addItem("123", "CS", 0, -1);
            f.addItem("123", "CS", 0, 1, "123", "0101");
        } else {
            f.addItem("123");
        }
        f.addItem("124");
        // Lines get promotion PW PW1 and free items BX BX7, matching the expected messages.
        const bool line = holder == u"MAS_PROMOTION_GROUP";
        f.exec(QStringLiteral("INSERT INTO %1 (M_PROMTYPE, M_CODE, M_DESC, M_PLUCODE, M_LINKCODE, "
                              "M_PLULINKID, M_LEVEL) VALUES (?, ?, 'Promotion', '123', 'x', ?, "
                              "'RETAIL')")
                   .arg(holder),
               {line ? "PW" : "BX", line ? "PW1" : "BX7", heldLinkId});
        const int items = f.count("MAS_STOCK");
        QVERIFY(f.locateItem("123-123"));
        // Refused: the item and the promotion row both remain, and the reason is the last message.
        QVERIFY(!f.module->items().remove());
        QCOMPARE(f.messages.texts().last(), message);
        QCOMPARE(f.count("MAS_STOCK"), items);
        QCOMPARE(f.count(holder), 1);
        // An item no promotion names still goes.
        QVERIFY(f.locateItem("124-124"));
        QVERIFY(f.module->items().remove());
        QCOMPARE(f.count("MAS_STOCK"), items - 1);
    }

    void failureMidwayLeavesEverything_data() { TestStore::addDialectRows(); }
    void failureMidwayLeavesEverything() {
        QFETCH(SqlDialect, dialect);
        StockFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        f.addItem("123");
        addRowsOf(f, "123", "123-123");
        const int before = rowsOf(f, "123-123");
        // The stock database's supplier table goes after the detail rows were deleted.
        f.exec("DROP TABLE STK_STOCK_SUPP");
        QVERIFY(f.locateItem("123-123"));

        QVERIFY(!f.module->items().remove());
        // The failure shows exactly one message, an error.
        QCOMPARE(f.messages.entries().size(), 1);
        QCOMPARE(f.messages.entries().first().kind, ScriptedMessages::Kind::Error);
        QCOMPARE(rowsOf(f, "123-123") - before, -1); // only the dropped table's row is gone
        // The item is still the current record after the rollback.
        QCOMPARE(f.module->items().text("M_PLULINKID"), QStringLiteral("123-123"));
    }
};

QTEST_GUILESS_MAIN(TestStockDelete)
#include "tst_stockdelete.moc"
