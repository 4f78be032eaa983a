/*
 * Tests ChildGeneration on the VariantFixture parent. It covers the link codes, barcodes and ALUs
 * given to each cell, the price and supplier rows copied to children, and later runs that skip
 * existing children. It also covers recovery of a run stopped by failure or cancel, and the grid
 * MatrixView builds from the children. Layouts come from CRLF memos, and children are found by
 * M_REMARK = 'P1' or by link ids under "P1-P1".
 */
#include "VariantFixture.h"

#include "stock/variants/MatrixView.h"

namespace {

// Three attributes (the second without a code) by four sizes (the third coded "0").
MatrixLayout threeByFour() {
    // Three attributes by four sizes make 12 cells. Attribute codes are RD, blank and GN; size
    // codes are 01, 02, 0 and 04.
    return MatrixLayout::fromMemos("Red\r\nBlue\r\nGreen\r\n", "RD\r\n\r\nGN\r\n",
                                   "S\r\nM\r\nL\r\nXL\r\n", "01\r\n02\r\n0\r\n04\r\n");
}

QStringList linkCodes(VariantFixture &f) {
    QStringList codes;
    QSqlQuery query(f.direct->database());
    // Sorting by link code makes first() the lowest cell and last() the highest.
    query.exec("SELECT M_LINKCODE FROM MAS_STOCK WHERE M_REMARK = 'P1' ORDER BY M_LINKCODE");
    while (query.next())
        codes.append(query.value(0).toString());
    return codes;
}

} // namespace

// Children of an attribute-and-size parent: their codes and copies, and generation that is
// whole per child and finishes what a stopped run left.
class TestChildGeneration : public QObject {
    Q_OBJECT

private slots:
    void childrenTakeTheirCellsCodesAndCopies_data() { TestStore::addDialectRows(); }
    void childrenTakeTheirCellsCodesAndCopies() {
        QFETCH(SqlDialect, dialect);
        VariantFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.startWithParent());

        const ChildGeneration::Result result = f.generate(threeByFour());
        QVERIFY(result.finished);
        QCOMPARE(result.created, 12);
        // The link code is the parent's code, then the column number, then the row number, three
        // digits each: column 4, row 3 gives "P1-004-003".
        QCOMPARE(linkCodes(f).first(), QStringLiteral("P1-001-001"));
        QCOMPARE(linkCodes(f).last(), QStringLiteral("P1-004-003"));

        // Row 2 (Blue), column 3 (L): no attribute code, size code "0".
        QSqlQuery child(f.direct->database());
        QVERIFY(child.exec("SELECT M_PLULINKID, M_BARCODE, M_ALU, M_COLOR, M_SIZE, M_CS_ROW, "
                           "M_CS_COL, M_DESC, M_UNITCOST, M_TAX1, M_CS, M_TYPE FROM MAS_STOCK "
                           "WHERE M_LINKCODE = 'P1-003-002'"));
        QVERIFY(child.next());
        // For row 2, column 3: the barcode takes row then column numbers (B1-002-003), while the
        // link id and ALU take column then row. Blue has no code and L is coded "0", but the
        // dashed forms use only the numbers.
        const QVariantList expected = {
            "P1-P1-003-002", "B1-002-003", "A1-003-002", "Blue", "L", 2, 3,
            "Shirt",         4.0,          "T",          "T1",   "CS"};
        for (int column = 0; column < expected.size(); ++column)
            QCOMPARE(child.value(column).toString(), expected.at(column).toString());
        QCOMPARE(f.count("MAS_STOCK_BARCODE", "M_BARCODE = 'B1-002-003'"), 1);
        QCOMPARE(f.count("MAS_STOCK_SUPP", "M_PLULINKID = 'P1-P1-003-002' AND M_SUPPLIER = "
                                           "'SUP1' AND M_CS_ROW = 2 AND M_CS_COL = 3"),
                 1);
        // The price rows copy the parent's and compute their margins at the child's cost.
        QSqlQuery price(f.direct->database());
        // L1 price 10 at the child's cost 4 gives profit 10 − 4 = 6. The parent's 10 percent
        // discount gives 10 × 0.9 = 9. Tax amount 0.65 is copied as it is.
        QVERIFY(price.exec("SELECT M_PRICE, M_PROFIT, M_DISCPRICE, M_TAX_AMT FROM "
                           "MAS_STOCK_PRICE WHERE M_PLULINKID = 'P1-P1-003-002' AND M_LEVEL = "
                           "'L1'"));
        QVERIFY(price.next());
        QCOMPARE(price.value(0).toDouble(), 10.0);
        QCOMPARE(price.value(1).toDouble(), 6.0);
        QCOMPARE(price.value(2).toDouble(), 9.0);
        QCOMPARE(price.value(3).toDouble(), 0.65);
        // Twelve children with two price levels each give 24 rows.
        QCOMPARE(f.count("MAS_STOCK_PRICE", "M_PLULINKID LIKE 'P1-P1-0%'"), 24);
    }

    void barcodeWithoutDashes_data() { TestStore::addDialectRows(); }
    void barcodeWithoutDashes() {
        QFETCH(SqlDialect, dialect);
        VariantFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.startWithParent());
        NullProgress progress;
        // Without dashes, the barcode of row 1, column 1 joins the parent barcode with the
        // attribute and size codes: "B1" + "RD" + "01".
        QVERIFY(f.generate(threeByFour(), progress, true).finished);
        QCOMPARE(
            f.scalar("SELECT M_BARCODE FROM MAS_STOCK WHERE M_LINKCODE = 'P1-001-001'").toString(),
            QStringLiteral("B1RD01"));
    }

    void anAddedSizeGeneratesOnlyItsColumn_data() { TestStore::addDialectRows(); }
    void anAddedSizeGeneratesOnlyItsColumn() {
        QFETCH(SqlDialect, dialect);
        VariantFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.startWithParent());
        MatrixLayout layout = threeByFour();
        QVERIFY(f.generate(layout).finished);
        // Edits one existing child so the rerun can prove that skipped children are left
        // untouched.
        f.exec("UPDATE MAS_STOCK SET M_DESC = 'Edited' WHERE M_LINKCODE = 'P1-001-001'");

        // "XXL" becomes column 5: 3 new children, and all 12 existing ones are skipped.
        layout.sizes.append("XXL");
        const ChildGeneration::Result result = f.generate(layout);
        QVERIFY(result.finished);
        QCOMPARE(result.created, 3);
        QCOMPARE(result.skipped, 12);
        QCOMPARE(f.count("MAS_STOCK", "M_REMARK = 'P1' AND M_CS_COL = 5 AND M_SIZE = 'XXL'"), 3);
        QCOMPARE(
            f.scalar("SELECT M_DESC FROM MAS_STOCK WHERE M_LINKCODE = 'P1-001-001'").toString(),
            QStringLiteral("Edited"));
    }

    // A run stopped by a failure or a cancel keeps whole children only; running it again
    // creates the missing ones and no duplicate.
    void aStoppedRunIsFinishedByRunningItAgain_data() {
        // Declared by hand because of the extra failure column. PostgreSQL rows are added only
        // when a server is available.
        QTest::addColumn<SqlDialect>("dialect");
        QTest::addColumn<bool>("failure");
        QTest::newRow("SQLite, failure") << SqlDialect::Sqlite << true;
        QTest::newRow("SQLite, cancel") << SqlDialect::Sqlite << false;
        if (TestStore::postgresAvailable()) {
            QTest::newRow("PostgreSQL, failure") << SqlDialect::Postgres << true;
            QTest::newRow("PostgreSQL, cancel") << SqlDialect::Postgres << false;
        }
    }
    void aStoppedRunIsFinishedByRunningItAgain() {
        QFETCH(SqlDialect, dialect);
        QFETCH(bool, failure);
        VariantFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.startWithParent());
        // The second price row of the fifth child (column 2, row 2) fails.
        const QString fifth = QStringLiteral("P1-P1-002-002");
        CancelAfter cancel(5);
        NullProgress carryOn;
        if (failure)
            f.failInsertsInto(dialect, "MAS_STOCK_PRICE",
                              "NEW.M_PLULINKID = '" + fifth + "' AND NEW.M_LEVEL = 'L2'");
        const ChildGeneration::Result stopped =
            f.generate(threeByFour(), failure ? static_cast<Progress &>(carryOn) : cancel);
        QVERIFY(!stopped.finished);
        // On failure, four children are whole and the fifth has no stock, price or supplier row at
        // all. On cancel, the fifth was finished before the stop, so it has one stock row, 2 price
        // rows and 1 supplier row.
        QCOMPARE(stopped.created, failure ? 4 : 5);
        const QString condition = "M_PLULINKID = '" + fifth + "'";
        QCOMPARE(f.count("MAS_STOCK", condition), failure ? 0 : 1);
        QCOMPARE(f.count("MAS_STOCK_PRICE", condition), failure ? 0 : 2);
        QCOMPARE(f.count("MAS_STOCK_SUPP", condition), failure ? 0 : 1);
        if (failure)
            f.stopFailing(dialect, "MAS_STOCK_PRICE");

        const ChildGeneration::Result rerun = f.generate(threeByFour());
        QVERIFY(rerun.finished);
        // The rerun makes 8 children after a failure or 7 after a cancel, and never duplicates
        // one.
        QCOMPARE(rerun.created + stopped.created, 12);
        QCOMPARE(f.count("MAS_STOCK", "M_REMARK = 'P1'"), 12);
        // The parent's own 2 price rows plus 12 × 2 for the children.
        QCOMPARE(f.count("MAS_STOCK_PRICE", "M_PLUCODE = 'P1'"), 2 + 24);
    }

    void matrixViewShowsEachCellsChild_data() { TestStore::addDialectRows(); }
    void matrixViewShowsEachCellsChild() {
        QFETCH(SqlDialect, dialect);
        VariantFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.startWithParent());
        MatrixLayout layout = threeByFour();
        QVERIFY(f.generate(layout).finished);
        // Row 4, "Black", has no children, so its cells show MatrixView::kNil.
        layout.attributes.append("Black"); // a row without children yet
        const auto children = MatrixView::readChildren(*f.sql, "P1");
        QVERIFY(children);
        NullProgress progress;
        const NumberPictures &pictures = f.settings.pricing.pictures;
        // The first argument picks what each cell shows, and results are indexed [row][column]
        // from zero. Mode 2 gives the unit cost as formatted by the pricing pictures, so 4 shows
        // as "4.00". In the calls below, mode 0 gives "attribute,size" and mode 1 gives
        // "column,row" for Blue, L.
        const QList<QStringList> cost = MatrixView::build(2, layout, *children, pictures, progress);
        QCOMPARE(cost.at(0).at(0), QStringLiteral("4.00"));
        QCOMPARE(cost.at(3).at(0), MatrixView::kNil);
        QCOMPARE(MatrixView::build(0, layout, *children, pictures, progress).at(1).at(2),
                 QStringLiteral("Blue,L"));
        QCOMPARE(MatrixView::build(1, layout, *children, pictures, progress).at(1).at(2),
                 QStringLiteral("3,2"));
        QCOMPARE(MatrixView::build(14, layout, *children, pictures, progress).at(2).at(3),
                 QStringLiteral("Yes"));
    }
};

QTEST_GUILESS_MAIN(TestChildGeneration)
#include "tst_childgeneration.moc"
