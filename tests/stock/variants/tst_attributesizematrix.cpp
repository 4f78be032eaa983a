/*
 * Tests AttributeSizeMatrix, which creates an item's children from a template's attribute and size
 * memos and then grows the matrix by a size or an attribute. Each test seeds one plain item,
 * locates it in the module, and answers the "Confirm To Create ?" question with yes. It then
 * checks the row counts and the exact message texts. Children are counted by M_REMARK holding the
 * parent's code "P1".
 */
#include "../StockFixture.h"

#include "core/Progress.h"
#include "stock/variants/AttributeSizeMatrix.h"
#include "support/StoppingProgress.h"

namespace {

AttributeSizeMatrix::Template threeByTwo() {
    // Three attribute lines and two size lines, each ended by CRLF, so creating from this template
    // makes 3 × 2 = 6 children.
    return {"T1", "Shirts", "", "Red\r\nBlue\r\nGreen\r\n", "", "S\r\nM\r\n", ""};
}

} // namespace

// Creating an item's matrix from a template and growing it.
class TestAttributeSizeMatrix : public QObject {
    Q_OBJECT

private slots:
    // Adds one data row per available store dialect, so the test runs once for each.
    void createThenAddASize_data() { TestStore::addDialectRows(); }
    void createThenAddASize() {
        QFETCH(SqlDialect, dialect);
        StockFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        f.window.caption = QStringLiteral("Stock->Attribute & Size");
        QVERIFY(f.start());
        f.addItem("P1", "CS", 4.0, -1);
        // Clears the template code so the item counts as not yet assigned. The last step shows
        // that create refuses once M_CS is set.
        f.exec("UPDATE MAS_STOCK SET M_CS = '' WHERE M_PLUCODE = 'P1'");
        QVERIFY(f.locateItem("P1-P1"));
        AttributeSizeMatrix matrix(*f.module, f.messages, {});
        NullProgress progress;

        // Queues the yes answer for the create confirmation. Without it, create would not go
        // ahead.
        f.messages.answer(true);
        QVERIFY(matrix.create(threeByTwo(), progress));
        QCOMPARE(f.count("MAS_STOCK", "M_REMARK = 'P1'"), 6);
        QCOMPARE(f.count("MAS_STOCK_CS", "M_PLULINKID = 'P1-P1' AND M_CS = 'T1'"), 1);
        QCOMPARE(f.module->items().text("M_PLULINKID"), QStringLiteral("P1-P1"));
        QCOMPARE(matrix.layout().rows(), 3);

        // Size "L" becomes column 3, with one child for each of the 3 attributes.
        QVERIFY(matrix.addSize("L", progress));
        QCOMPARE(f.count("MAS_STOCK", "M_REMARK = 'P1' AND M_SIZE = 'L' AND M_CS_COL = 3"), 3);
        f.messages.clear();
        // A blank attribute description is refused with a single message. The message list was
        // cleared just before, so only this refusal is compared.
        QVERIFY(!matrix.addAttribute("", progress));
        QCOMPARE(f.messages.texts(),
                 QStringList{"Attribute Description Didn't Set !\r\nAttribute entry denied."});

        f.messages.clear();
        f.messages.answer(true);
        // The first create stored "T1" on the item, so a second create asks for confirmation and
        // then refuses re-assignment.
        QVERIFY(!matrix.create(threeByTwo(), progress));
        QCOMPARE(
            f.messages.texts(),
            (QStringList{
                QStringLiteral("Confirm To Create ?"),
                QStringLiteral(
                    "Attribute And Size Assigned !\r\nAttribute and Size cannot re-assigned.")}));
    }

    // Stopped half-way, the matrix keeps the children made so far and says how to finish it;
    // adding a size then makes the missing ones as well.
    void cancelledCreationSaysHowToFinish() {
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        f.window.caption = QStringLiteral("Stock->Attribute & Size");
        QVERIFY(f.start());
        f.addItem("P1", "CS", 4.0, -1);
        f.exec("UPDATE MAS_STOCK SET M_CS = '' WHERE M_PLUCODE = 'P1'");
        QVERIFY(f.locateItem("P1-P1"));
        AttributeSizeMatrix matrix(*f.module, f.messages, {});
        // Stops after three cells, so only 3 of the 6 children exist. kIncomplete is filled with 3
        // done and 6 in all.
        StoppingProgress stop(3);
        f.messages.answer(true);
        QVERIFY(!matrix.create(threeByTwo(), stop));
        QCOMPARE(f.count("MAS_STOCK", "M_REMARK = 'P1'"), 3);
        QCOMPARE(f.messages.texts(), (QStringList{QStringLiteral("Confirm To Create ?"),
                                                  AttributeSizeMatrix::kIncomplete.arg(3).arg(6)}));
        NullProgress progress;
        // Adding a size fills in the 3 missing cells of the first two columns and the 3 of new
        // column "L": 3 + 3 + 3 = 9.
        QVERIFY(matrix.addSize("L", progress));
        QCOMPARE(f.count("MAS_STOCK", "M_REMARK = 'P1'"), 9);
    }

    // Each row gives an item type, a size memo and the refusal expected: type "NM" is not an
    // attribute-and-size item, and an empty size memo leaves nothing to build.
    void createRefusals_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("sizes");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("not an attribute-and-size item")
            << "NM"
            << "S\r\n"
            << QStringLiteral(
                   "Not A Attribute And Size Item !\r\nDefine Attribute and Size item denied.");
        QTest::newRow("no sizes")
            << "CS"
            << ""
            << QStringLiteral(
                   "Attribute And Size Blank !\r\nYou should assign the Attribute and Size first.");
    }
    void createRefusals() {
        QFETCH(QString, type);
        QFETCH(QString, sizes);
        QFETCH(QString, refusal);
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        f.addItem("P1", type, 0.0, -1);
        QVERIFY(f.locateItem("P1-P1"));
        AttributeSizeMatrix matrix(*f.module, f.messages, {});
        AttributeSizeMatrix::Template chosen = threeByTwo();
        chosen.sizes = sizes;
        NullProgress progress;
        f.messages.answer(true);
        QVERIFY(!matrix.create(chosen, progress));
        QCOMPARE(f.messages.texts(), (QStringList{QStringLiteral("Confirm To Create ?"), refusal}));
        // Only the parent row is left, so a refused create wrote no children.
        QCOMPARE(f.count("MAS_STOCK"), 1);
    }
};

QTEST_GUILESS_MAIN(TestAttributeSizeMatrix)
#include "tst_attributesizematrix.moc"
