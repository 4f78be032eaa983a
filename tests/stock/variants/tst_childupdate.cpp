#include "VariantFixture.h"

#include "data/master/MasterFile.h"
#include "stock/variants/ChildUpdate.h"

namespace {

MatrixLayout twoByOne() {
    return MatrixLayout::fromMemos("Red\r\nBlue\r\n", {}, "M\r\n", {});
}

// On the module's connection, as the window runs it: the child's post and its rows are one
// transaction.
ChildUpdate::Result update(VariantFixture &f, const QSet<int> &ticked) {
    SqlRunner sql(f.module->connection().database(), f.messages);
    ChildUpdate update(*f.module, sql);
    NullProgress progress;
    return update.run(f.parent(), ticked, progress);
}

} // namespace

// The parent's chosen fields, price rows and supplier rows copied to every child, each child
// whole or not at all.
class TestChildUpdate : public QObject {
    Q_OBJECT

private slots:
    void copiesTheTickedFieldsAndReplacesPriceRows_data() { TestStore::addDialectRows(); }
    void copiesTheTickedFieldsAndReplacesPriceRows() {
        QFETCH(SqlDialect, dialect);
        VariantFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.startWithParent());
        QVERIFY(f.generate(twoByOne()).finished);
        // A child with three price rows of its own; the parent changes its taxes and name.
        f.addPrice("P1-P1-001-001", "L3", 1.0, 1.0);
        f.exec("UPDATE MAS_STOCK SET M_TAX1 = 'F', M_TAX2 = 'T', M_DESC = 'Renamed' "
               "WHERE M_PLULINKID = 'P1-P1'");
        f.exec("DELETE FROM MAS_STOCK_PRICE WHERE M_PLULINKID = 'P1-P1' AND M_LEVEL = 'L2'");
        f.addPrice("P1-P1", "L2", 8.0, 3.0);

        const ChildUpdate::Result result = update(f, {30 /* POS Tax */, ChildUpdate::kPriceLevel});
        QVERIFY(result.finished);
        QCOMPARE(result.updated, 2);
        QCOMPARE(f.count("MAS_STOCK", "M_REMARK = 'P1' AND M_TAX1 = 'F' AND M_TAX2 = 'T' AND "
                                      "M_DESC = 'Shirt'"),
                 2);
        QCOMPARE(f.count("MAS_STOCK_PRICE", "M_PLULINKID = 'P1-P1-001-001'"), 2);
        QCOMPARE(f.count("MAS_STOCK_PRICE",
                         "M_PLULINKID = 'P1-P1-001-001' AND M_LEVEL = 'L2' AND M_QTY = 3"),
                 1);
        // Supplier rows stay when "Supplier" is not ticked.
        QCOMPARE(f.count("MAS_STOCK_SUPP", "M_PLUCODE = 'P1'"), 3);
    }

    // A failure halfway through the second child's price rows leaves that child as it was,
    // fields and prices, and keeps the first child written.
    void aFailedChildKeepsItsOldRows_data() { TestStore::addDialectRows(); }
    void aFailedChildKeepsItsOldRows() {
        QFETCH(SqlDialect, dialect);
        VariantFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.startWithParent());
        QVERIFY(f.generate(twoByOne()).finished);
        f.exec("UPDATE MAS_STOCK_PRICE SET M_PRICE = 20 WHERE M_PLULINKID = 'P1-P1'");
        f.exec("UPDATE MAS_STOCK SET M_DESC = 'Renamed' WHERE M_PLULINKID = 'P1-P1'");
        f.failInsertsInto(dialect, "MAS_STOCK_PRICE",
                          "NEW.M_PLULINKID = 'P1-P1-001-002' AND NEW.M_LEVEL = 'L2'");

        const ChildUpdate::Result result =
            update(f, {0 /* Description */, ChildUpdate::kPriceLevel});
        QVERIFY(!result.finished);
        QCOMPARE(result.updated, 1);
        QCOMPARE(f.count("MAS_STOCK_PRICE", "M_PLULINKID = 'P1-P1-001-001' AND M_PRICE = 20"), 2);
        QCOMPARE(f.count("MAS_STOCK_PRICE", "M_PLULINKID = 'P1-P1-001-002' AND M_PRICE <> 20"), 2);
        QCOMPARE(
            f.scalar("SELECT M_DESC FROM MAS_STOCK WHERE M_PLULINKID = 'P1-P1-001-002'").toString(),
            QStringLiteral("Shirt"));
        QCOMPARE(f.messages.texts().size(), 1); // told once, by the child that failed
    }

    // A child whose barcode another item holds is refused as its own post refuses it, after the
    // children before it are written.
    void aChildWhoseBarcodeIsTakenStopsTheRun_data() { TestStore::addDialectRows(); }
    void aChildWhoseBarcodeIsTakenStopsTheRun() {
        QFETCH(SqlDialect, dialect);
        VariantFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.startWithParent());
        QVERIFY(f.generate(twoByOne()).finished);
        f.addItem("999");
        f.exec("UPDATE MAS_STOCK SET M_BARCODE = '999' WHERE M_PLULINKID = 'P1-P1-001-002'");
        f.exec("UPDATE MAS_STOCK SET M_DESC = 'Renamed' WHERE M_PLULINKID = 'P1-P1'");

        const ChildUpdate::Result result = update(f, {0 /* Description */});
        QVERIFY(!result.finished);
        QCOMPARE(result.updated, 1);
        QCOMPARE(f.count("MAS_STOCK", "M_REMARK = 'P1' AND M_DESC = 'Renamed'"), 1);
        QCOMPARE(f.count("MAS_STOCK", "M_PLULINKID = 'P1-P1-001-002' AND M_DESC = 'Shirt'"), 1);
        QCOMPARE(f.messages.texts(),
                 QStringList{"Barcode " + QStringLiteral("Found !\r\nCode already exist.")});
    }

    // With the stock log on, a new unit cost is logged and stamped on every child.
    void aNewUnitCostIsLoggedForEachChild_data() { TestStore::addDialectRows(); }
    void aNewUnitCostIsLoggedForEachChild() {
        QFETCH(SqlDialect, dialect);
        VariantFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        f.settings.stockLog = true;
        QVERIFY(f.startWithParent());
        QVERIFY(f.generate(twoByOne()).finished);
        f.exec("UPDATE MAS_STOCK SET M_UNITCOST = 5 WHERE M_PLULINKID = 'P1-P1'");

        QVERIFY(update(f, {3 /* Unit Cost */}).finished);
        QCOMPARE(f.count("MAS_STOCK", "M_REMARK = 'P1' AND M_UNITCOST = 5 AND M_UNITCOST_OLD = 4 "
                                      "AND M_UPDATE_COST IS NOT NULL"),
                 2);
        QCOMPARE(f.count("MAS_STOCK_LOG", "M_PLULINKID LIKE 'P1-P1-%' AND M_COST_MEMO IS NOT NULL"),
                 2);
    }

    void aChildTakingAnotherItemsBarcodeIsRefused_data() { TestStore::addDialectRows(); }
    void aChildTakingAnotherItemsBarcodeIsRefused() {
        QFETCH(SqlDialect, dialect);
        VariantFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.startWithParent());
        QVERIFY(f.generate(twoByOne()).finished);
        f.addItem("999");
        Table &children = f.module->secondItems();
        children.setRange({"M_REMARK"}, {"P1"});
        QVERIFY(children.edit());
        children.setValue("M_BARCODE", "999");
        QVERIFY(!children.post());
        QCOMPARE(f.messages.texts(),
                 QStringList{"Barcode " + QStringLiteral("Found !\r\nCode already exist.")});
    }
};

QTEST_GUILESS_MAIN(TestChildUpdate)
#include "tst_childupdate.moc"
