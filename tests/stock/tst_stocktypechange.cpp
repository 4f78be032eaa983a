/*
 * Tests StockCommandRules::typeChange against items that differ in type, matrix value, stock
 * balance and number of attribute-and-size children. It checks that the refusal text is empty
 * whenever the change is allowed.
 */
#include "StockFixture.h"

#include "data/SqlRunner.h"
#include "stock/browse/StockCommandRules.h"

// When the type list of a stock record may be opened.
class TestStockTypeChange : public QObject {
    Q_OBJECT

private slots:
    void typeChange_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("matrix"); // M_CS_ROW and M_CS_COL
        QTest::addColumn<double>("balance");
        QTest::addColumn<int>("children");
        QTest::addColumn<QString>("refusal");
        const QString balance =
            "Not Zero Balance Quantity !\r\nOnly zero balance quantity allow to do Type change.";
        // NF is allowed even with a balance, while NM is refused when its balance is not zero.
        QTest::newRow("not found, with a balance") << "NF" << 0 << 5.0 << 0 << "";
        QTest::newRow("normal, zero balance") << "NM" << 0 << 0.0 << 0 << "";
        QTest::newRow("normal, a balance") << "NM" << 0 << 5.0 << 0 << balance;
        QTest::newRow("matrix child")
            << "CS" << 1 << 0.0 << 0
            << "Change Denied !\r\nAttribute and Size child item cannot change to other type "
               "after created.";
        QTest::newRow("matrix parent, one child") << "CS" << -1 << 0.0 << 1 << "";
        QTest::newRow("matrix parent, two children")
            << "CS" << -1 << 0.0 << 2
            << "Change Denied !\r\nCannot change to other type after Attribute and Size Child "
               "Items created.";
    }
    void typeChange() {
        QFETCH(QString, type);
        QFETCH(int, matrix);
        QFETCH(double, balance);
        QFETCH(int, children);
        QFETCH(QString, refusal);
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        f.addItem("123", type, 0.0, matrix);
        // Each child shares plu 123, has type CS and matrix value 1, and names 123 as its parent,
        // with link ids 123-1, 123-2 and so on.
        for (int child = 1; child <= children; ++child)
            f.addItem("123", "CS", 0.0, 1, "123", QStringLiteral("123-%1").arg(child));
        // The balance is bound through ? into the movement row of the item under test, 123-123.
        f.exec("INSERT INTO STK_MOVEMENT (S_STORE, S_PLUCODE, S_PLULINKID, S_BALANCE) "
               "VALUES ('S001', '123', '123-123', ?)",
               {balance});
        QVERIFY(f.locateItem("123-123"));
        SqlRunner sql(f.direct->database(), f.messages);
        const StockCommandRules::Refusal result =
            StockCommandRules::typeChange(sql, f.module->items());
        // A null Refusal becomes an empty string, so allowed rows compare with the empty text in
        // the data.
        QCOMPARE(result ? result->text : QString(), refusal);
    }
};

QTEST_GUILESS_MAIN(TestStockTypeChange)
#include "tst_stocktypechange.moc"
