/*
 * Tests the stock text import against SQLite and Postgres stores by writing pipe-separated item
 * lines to a file, running TextFileImport on it and checking both the returned TextImportOutcome
 * and the rows in MAS_STOCK, MAS_STOCK_PRICE and MAS_STOCK_BARCODE. Most tests build a
 * TransferFixture for a dialect and must call start() before importing. The local import helper
 * writes the file and hands the fixture's connection, target and progress to the import. Other
 * tests check importNumber on its own, a server session dropped mid-import through a progress
 * callback, and a store that cannot be read as an import target.
 */
#include "TransferFixture.h"

#include "stock/transfer/ImportNumbers.h"
#include "stock/transfer/TextFileImport.h"

#include <QStringEncoder>
#include <QThread>

namespace {

// Each value chooses what stopsAtBadLine puts into the third line of its file, so a single test
// body can cover every kind of line that must stop the import.
enum class BadLine {
    NotANumber,
    NotANumberNan,
    GroupedNumber,
    EmptyNumberOfNewItem,
    BarcodeOfAnotherItem,
    TooLong,
    NulCharacter,
    DeleteCharacter,
    LineBreak,
    LineSeparator,
    PriceTooLarge,
    Refused
};

// Rewrites items.txt on every call, so successive imports in one test read only the content passed
// to that call and never an earlier file.
TextImportOutcome import(TransferFixture &f, const QByteArray &content) {
    const QString path = f.writeFile(QStringLiteral("items.txt"), content);
    return TextFileImport(f.direct->database(), f.target()).run(path, f.progress);
}

// Imports and tells why it stopped when it did.
bool imported(TransferFixture &f, const QByteArray &content) {
    // The error text is logged only on failure, so a QVERIFY(imported(...)) that fails still shows
    // the import's own reason in the test output.
    const TextImportOutcome outcome = import(f, content);
    if (!outcome.finished)
        qWarning("%s", qPrintable(outcome.errorText));
    return outcome.finished;
}

// Ends the import's server session after its first batch, as a server restart would.
class ServerDropAfterFirstBatch : public NullProgress {
public:
    // victim is the connection the import runs on, and killer is a second connection that can end
    // that connection's server session from outside it.
    ServerDropAfterFirstBatch(QSqlDatabase victim, QSqlDatabase killer)
        : m_victim(victim), m_killer(killer) {}
    // The import calls this as it makes progress; it returns true in both branches, so the session
    // is dropped exactly once and later calls do nothing.
    bool step(qint64) override {
        if (m_dropped)
            return true;
        m_dropped = true;
        // The backend pid must be asked over the victim connection itself, because pg_backend_pid
        // names the session of whichever connection runs it.
        const QVariant pid =
            SqlRunner(m_victim).firstRow(QStringLiteral("SELECT pg_backend_pid()")).value(0);
        // Terminating from the killer connection is needed because a session cannot reliably kill
        // itself while it is still running the import.
        SqlRunner(m_killer).run(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
        // Gives the server a moment to end the session before the import goes on to its next
        // batch.
        QThread::msleep(100);
        return true;
    }

private:
    // Held by value; copies of QSqlDatabase refer to the same underlying connection.
    QSqlDatabase m_victim, m_killer;
    // Set on the first step so that later steps leave the connection alone.
    bool m_dropped = false;
};

} // namespace

// Registering BadLine with the meta-type system lets QTest::addColumn<BadLine> and QFETCH carry it
// as a data column.
Q_DECLARE_METATYPE(BadLine)

// The stock text import: new and edited items, their price row at the default level and their
// additional barcodes; a line is all or nothing and the first bad line stops the import.
class TestTextFileImport : public QObject {
    Q_OBJECT

private slots:
    // Cost 4 against the line's price of 10 gives a profit of 6, a mark-up of 6/4 = 150% and a
    // mark-down of 6/10 = 60%. Cost 0 gives a profit of 10, and the test expects 100 for both
    // mark-up and mark-down rather than a division by zero.
    void importsNewItem_data() {
        QTest::addColumn<SqlDialect>("dialect");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QVariantList>("profitMarkupMarkdown");
        for (SqlDialect dialect : {SqlDialect::Sqlite, SqlDialect::Postgres}) {
            const char *engine = dialect == SqlDialect::Sqlite ? "sqlite" : "postgres";
            QTest::addRow("%s: cost 4", engine) << dialect << "4" << QVariantList{6.0, 150.0, 60.0};
            QTest::addRow("%s: cost 0", engine)
                << dialect << "0" << QVariantList{10.0, 100.0, 100.0};
        }
    }
    // Checks what a single new line writes: the item row with its defaults, one price row at level
    // L1 for a quantity of one, and its barcode among the additional barcodes.
    void importsNewItem() {
        QFETCH(SqlDialect, dialect);
        QFETCH(QString, cost);
        QFETCH(QVariantList, profitMarkupMarkdown);
        TransferFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        // Double and single quotes test that the description is stored as data and does not break
        // the SQL.
        const QString description = QStringLiteral("Tea \"Earl\" O'Neil");
        const TextImportOutcome outcome =
            import(f, "\n" + importLine({{3, description}, {9, cost}, {12, "CARTONS"}}));
        QVERIFY2(outcome.finished, qPrintable(outcome.errorText));
        QCOMPARE(outcome.newRecords, 1);
        QCOMPARE(outcome.editedRecords, 0);
        // The closing text is compared character for character, including its "\n\r" pairs, so any
        // change to its wording or line ends breaks this test.
        QCOMPARE(outcome.closingText(),
                 QStringLiteral("Text Import Done !\n\r\n\rNew Record : 1\n\rEdit Redord : 0\n\r"
                                "File Encoding : UTF-8"));

        // The item's key is its PLU code and link code joined by "-" (here P1-L). The store's
        // defaults fill the sales tax (SR) and the user (ADMIN), and the three date columns are
        // expected to be set, not NULL.
        QCOMPARE(
            f.row("SELECT M_DESC, M_RECVPACK, M_SHELF, M_SALES_TAX, M_USER, M_BARCODE, "
                  "M_EXPIRE IS NOT NULL, M_UPDATE IS NOT NULL, M_CREATE IS NOT NULL "
                  "FROM MAS_STOCK WHERE M_PLULINKID = 'P1-L'"),
            (QVariantList{description, "CARTON", "SHELF-", "SR", "ADMIN", "B1", true, true, true}));
        const QVariantList price =
            f.row("SELECT M_PRICE, M_TAX_AMT, M_SUBTOTAL, M_TAX_RATE, M_TAX_INCLUSIVE, M_PROFIT, "
                  "M_MARKUP, M_MARKDOWN, M_QTY, M_OFQTY, M_SALES_TAX FROM MAS_STOCK_PRICE "
                  "WHERE M_PLULINKID = 'P1-L' AND M_LEVEL = 'L1'");
        // At the 6% tax rate, tax added on top (M_TAX_INCLUSIVE "F") on a price of 10 is 10 × 0.06
        // = 0.6, and the subtotal stays 10.
        QCOMPARE(price.mid(0, 5), (QVariantList{10.0, 0.6, 10.0, 6.0, "F"}));
        // Only the profit, mark-up and mark-down depend on the cost, so they come from the data
        // row while the other figures are fixed.
        QCOMPARE(price.mid(5, 3), profitMarkupMarkdown);
        QCOMPARE(price.mid(8), (QVariantList{1.0, 1.0, "SR"}));
        QCOMPARE(f.count("MAS_STOCK_BARCODE", "M_PLULINKID = 'P1-L' AND M_BARCODE = 'B1'"), 1);
    }

    // A line whose fields all hold different values lands field by field in its own columns,
    // on a new item and on an edit of every field of an item already there.
    void storesEachFieldInItsColumn_data() {
        QTest::addColumn<SqlDialect>("dialect");
        QTest::addColumn<bool>("edit");
        for (SqlDialect dialect : {SqlDialect::Sqlite, SqlDialect::Postgres}) {
            const char *engine = dialect == SqlDialect::Sqlite ? "sqlite" : "postgres";
            QTest::addRow("%s: new item", engine) << dialect << false;
            QTest::addRow("%s: every field edited", engine) << dialect << true;
        }
    }
    void storesEachFieldInItsColumn() {
        QFETCH(SqlDialect, dialect);
        QFETCH(bool, edit);
        // Each field number maps to its MAS_STOCK column, and every value differs from every
        // other, so a value stored in the wrong column shows up as a mismatch.
        struct Field {
            int number;
            const char *column;
            const char *first;
            const char *second; // the value of the edit
        };
        // Field 11, the price, goes to the price row; field 31 is not read.
        const Field fields[] = {
            {1, "M_PLUCODE", "PLU01", "PLU01"},
            {2, "M_SHORTDESC", "Short02", "Brief02"},
            {3, "M_DESC", "Description03", "Renamed03"},
            {4, "M_ODESC", "Other04", "Another04"},
            {5, "M_BARCODE", "BAR05", "CODE05"},
            {6, "M_LINKCODE", "LINK06", "LINK06"},
            {7, "M_ALU", "ALU07", "ALU-B-07"},
            {8, "M_REMARK", "Remark08", "Note08"},
            {9, "M_UNITCOST", "9.25", "19.75"},
            {10, "M_ORDERCOST", "10.5", "20.125"},
            {12, "M_RECVPACK", "RCV-12", "RCX-12"},
            {13, "M_SALEPACK", "SAL-13", "SAX-13"},
            {14, "M_STOCKPACK", "STK-14", "STX-14"},
            {15, "M_ORDQTY", "15.5", "25.5"},
            {16, "M_MINLEVEL", "16.25", "26.25"},
            {17, "M_NORMLEVEL", "17.75", "27.75"},
            {18, "M_MAXLEVEL", "18.125", "28.125"},
            {19, "M_ACTIVE", "A", "B"},
            {20, "M_DISCOUNT", "D", "E"},
            {21, "M_TAX1", "1", "5"},
            {22, "M_TAX2", "2", "6"},
            {23, "M_TAX3", "3", "7"},
            {24, "M_TAX4", "4", "8"},
            {25, "M_TYPE", "SI", "PW"},
            {26, "M_CS", "LAY-26", "LAX-26"},
            {27, "M_CS_ROW", "27", "37"},
            {28, "M_CS_COL", "28", "38"},
            {29, "M_COLOR", "ATTR-29", "ATTX-29"},
            {30, "M_SIZE", "SIZE-30", "SIZX-30"},
            {32, "M_SHELF", "SHF-32", "SHX-32"},
            {33, "M_GROUP", "GRP-33", "GRX-33"},
            {34, "M_DEPARTMENT", "DEP-34", "DEX-34"},
            {35, "M_CATEGORY", "CAT-35", "CAX-35"},
            {36, "M_BRAND", "BRD-36", "BRX-36"},
            {37, "M_DEFAULT_SUPPLIER", "SUP-37", "SUX-37"},
        };
        // Builds a 37-field line from the first or the second value set; QStringList(37) starts
        // with 37 empty strings, so any field the table leaves out stays empty.
        const auto line = [&fields](bool second, const char *price) {
            QStringList texts(37);
            for (const Field &field : fields)
                texts[field.number - 1] = QLatin1String(second ? field.second : field.first);
            // Index 10 is field 11, the price, which is stored on the price row and not in
            // MAS_STOCK, so it is passed in separately.
            texts[10] = QLatin1String(price);
            // Field 31 gets a value the test never finds stored, which shows that the import skips
            // that field.
            texts[30] = QStringLiteral("NOT-READ-31");
            return texts.join(u'|').toUtf8() + '\n';
        };
        TransferFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        // The edit case imports the same PLU and link code twice, so the second line must update
        // item PLU01-LINK06 rather than add a new one.
        QVERIFY(imported(f, line(false, "11.5")));
        if (edit)
            QVERIFY(imported(f, line(true, "31.5")));

        QStringList columns;
        for (const Field &field : fields)
            columns << QLatin1String(field.column);
        // The SELECT lists the columns in the same order as fields, so stored.at(i) lines up with
        // fields[i].
        const QVariantList stored =
            f.row("SELECT " + columns.join(u',') + " FROM MAS_STOCK WHERE M_PLULINKID = ?",
                  {"PLU01-LINK06"});
        // Guards the loop below against a row that is shorter than the column list.
        QCOMPARE(stored.size(), columns.size());
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const Field &field = fields[i];
            const QString expected = QLatin1String(edit ? field.second : field.first);
            // Values are trimmed before the comparison because fixed-width character columns may
            // come back padded with spaces.
            QVERIFY2(stored.at(i).toString().trimmed() == expected,
                     qPrintable(QStringLiteral("field %1 (%2): %3 stored, %4 expected")
                                    .arg(field.number)
                                    .arg(columns.at(i), stored.at(i).toString(), expected)));
        }
        // The price row: 11.50 on a cost of 9.25 is a profit of 2.25; 31.50 on 19.75, 11.75.
        QCOMPARE(f.row("SELECT M_PLUCODE, M_LINKCODE, M_PRICE, M_PROFIT FROM MAS_STOCK_PRICE"),
                 (edit ? QVariantList{"PLU01", "LINK06", 31.5, 11.75}
                       : QVariantList{"PLU01", "LINK06", 11.5, 2.25}));
        // The line's barcode is the item's additional barcode, in place of the one it replaced.
        QCOMPARE(f.count("MAS_STOCK_BARCODE", "M_PLULINKID = 'PLU01-LINK06' AND M_BARCODE = ?",
                         {edit ? "CODE05" : "BAR05"}),
                 1);
        // Only one additional barcode row may remain in the whole table, which shows that the edit
        // replaced BAR05 instead of adding CODE05 next to it.
        QCOMPARE(f.count("MAS_STOCK_BARCODE"), 1);
    }

    // A file is read in the encoding it was written in, and the closing message names it.
    void readsTheFilesEncoding_data() {
        QTest::addColumn<QByteArray>("content");
        // The name of an 8-bit encoding depends on the workstation, so the test only checks that
        // it is neither empty nor UTF-8.
        QTest::addColumn<QString>("encoding"); // empty: the workstation's 8-bit encoding
        const QString line = QString::fromUtf8(importLine({{3, "Café crème"}}));
        QTest::newRow("UTF-8") << line.toUtf8() << "UTF-8";
        // The three bytes are the UTF-8 byte order mark; the import must drop them and not store
        // them as part of field 1.
        QTest::newRow("UTF-8 with byte order mark") << "\xEF\xBB\xBF" + line.toUtf8() << "UTF-8";
        const std::pair<QStringConverter::Encoding, const char *> marked[] = {
            {QStringConverter::Utf16LE, "UTF-16LE"},
            {QStringConverter::Utf16BE, "UTF-16BE"},
            {QStringConverter::Utf32LE, "UTF-32LE"},
            {QStringConverter::Utf32BE, "UTF-32BE"}};
        // WriteBom puts the byte order mark in front of the encoded text, which is how the import
        // can recognise the UTF-16 and UTF-32 files.
        for (const auto &[encoding, name] : marked)
            QTest::addRow("%s with byte order mark", name)
                << QByteArray(QStringEncoder(encoding, QStringConverter::Flag::WriteBom)(line))
                << name;
        // toLatin1 encodes "é" and "è" as single bytes that are not valid UTF-8, so the import has
        // to fall back to the 8-bit encoding to read the description back correctly.
        QTest::newRow("8-bit") << line.toLatin1() << "";
    }
    void readsTheFilesEncoding() {
        QFETCH(QByteArray, content);
        QFETCH(QString, encoding);
        TransferFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        const TextImportOutcome outcome = import(f, content);
        QVERIFY2(outcome.finished, qPrintable(outcome.errorText));
        QCOMPARE(f.scalar("SELECT M_DESC FROM MAS_STOCK").toString(), QStringLiteral("Café crème"));
        // A blank expected name selects the 8-bit case, where the import must report some encoding
        // other than UTF-8.
        if (encoding.isEmpty())
            QVERIFY2(outcome.encoding != u"UTF-8" && !outcome.encoding.isEmpty(),
                     qPrintable(outcome.encoding));
        else
            QCOMPARE(outcome.encoding, encoding);
        // Whatever encoding was found, the closing message must end with that same name.
        QVERIFY(
            outcome.closingText().endsWith(QStringLiteral("File Encoding : ") + outcome.encoding));
    }

    // Fields past the 37th are not read, and the closing message says which lines had them.
    void warnsOfFieldsNotRead() {
        TransferFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        // A second item (P2, barcode B2) keeps this line from clashing with the default line's
        // item and barcode.
        QByteArray extra = importLine({{1, "P2"}, {5, "B2"}});
        // Inserting at size() - 1 puts the two extra fields just before the line's final newline,
        // giving 39 fields in all.
        extra.insert(extra.size() - 1, "|38th|39th");
        const TextImportOutcome outcome = import(f, importLine() + extra);
        QVERIFY2(outcome.finished, qPrintable(outcome.errorText));
        QCOMPARE(outcome.newRecords, 2);
        // The warning comes after the encoding line in the closing text, so a file with no extra
        // fields ends at the encoding name.
        QVERIFY2(outcome.closingText().endsWith(
                     "File Encoding : UTF-8\n\r\n\rWarning : more than 37 fields, the rest not "
                     "read, in line 2"),
                 qPrintable(outcome.closingText()));
    }

    // LF, CR LF and CR alone end a line, each of them in a file of its own.
    void acceptsEveryLineEnd_data() {
        QTest::addColumn<QByteArray>("end");
        QTest::newRow("LF") << QByteArray("\n");
        QTest::newRow("CR LF") << QByteArray("\r\n");
        QTest::newRow("CR") << QByteArray("\r");
    }
    void acceptsEveryLineEnd() {
        QFETCH(QByteArray, end);
        TransferFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        // The second line sets field 37, the last field read, so a line end that the import failed
        // to recognise would leave its bytes in the default supplier.
        QByteArray content = importLine() + importLine({{1, "P2"}, {5, "B2"}, {37, "SUP2"}});
        content.replace('\n', end);
        // Blank lines at the start and end, written with the same line end, must be skipped and
        // not make the import fail.
        const TextImportOutcome outcome = import(f, end + content + end);
        QVERIFY2(outcome.finished, qPrintable(outcome.errorText));
        QCOMPARE(outcome.newRecords, 2);
        // SUP1 is the default line's supplier; each item keeping its own value shows that the two
        // lines were split at the right place.
        QCOMPARE(f.row("SELECT M_DEFAULT_SUPPLIER FROM MAS_STOCK WHERE M_PLUCODE = 'P1'"),
                 QVariantList{"SUP1"});
        QCOMPARE(f.row("SELECT M_DEFAULT_SUPPLIER FROM MAS_STOCK WHERE M_PLUCODE = 'P2'"),
                 QVariantList{"SUP2"});
    }

    // The second run of a line edits the item and reprices its single-unit row by the row's
    // own tax kind; the old price moves aside.
    void reimportEditsItemAndPrice_data() {
        QTest::addColumn<SqlDialect>("dialect");
        QTest::addColumn<QString>("taxInclusive");
        QTest::addColumn<QVariantList>("figures"); // tax, subtotal, profit, markup, markdown
        for (SqlDialect dialect : {SqlDialect::Sqlite, SqlDialect::Postgres}) {
            const char *engine = dialect == SqlDialect::Sqlite ? "sqlite" : "postgres";
            // Worked at 6% on the new price of 21.2 and the cost of 4. With tax on top, tax = 21.2
            // × 0.06 = 1.272, stored as 1.27, the subtotal is 21.2, the profit 21.2 − 4 = 17.2,
            // the mark-up 17.2 / 4 = 430% and the mark-down 17.2 / 21.2 = 81.13%.
            QTest::addRow("%s: tax on top", engine)
                << dialect << "F" << QVariantList{1.27, 21.2, 17.2, 430.0, 81.13};
            // With tax included, the subtotal is 21.2 / 1.06 = 20, the tax 1.2, the profit 20 − 4
            // = 16, the mark-up 400% and the mark-down 16 / 20 = 80%.
            QTest::addRow("%s: tax included", engine)
                << dialect << "T" << QVariantList{1.2, 20.0, 16.0, 400.0, 80.0};
        }
    }
    void reimportEditsItemAndPrice() {
        QFETCH(SqlDialect, dialect);
        QFETCH(QString, taxInclusive);
        QFETCH(QVariantList, figures);
        TransferFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        QVERIFY(imported(f, importLine()));
        // The new sales tax code is set outside the import, and the import is expected to keep it
        // on edit (S7 below) while the price figures still use the 6% rate.
        f.exec("UPDATE MAS_STOCK SET M_SALES_TAX = 'S7'");
        // Sets the price row's tax kind per data row, which picks which of the two figure sets the
        // reprice must produce.
        f.exec("UPDATE MAS_STOCK_PRICE SET M_TAX_INCLUSIVE = ?", {taxInclusive});

        // Field 15 is left empty here; on an existing item that keeps the stored re-order quantity
        // of 1 instead of being a bad number.
        const TextImportOutcome outcome =
            import(f, importLine({{11, "21.2"}, {15, ""}, {3, "Renamed"}}));
        QVERIFY2(outcome.finished, qPrintable(outcome.errorText));
        QCOMPARE(outcome.newRecords, 0);
        QCOMPARE(outcome.editedRecords, 1);
        // Classification codes are stored whole on an update; an empty number keeps its value.
        QCOMPARE(f.row("SELECT M_DESC, M_SHELF, M_ORDQTY, M_SALES_TAX FROM MAS_STOCK"),
                 (QVariantList{"Renamed", "SHELF-LONG", 1.0, "S7"}));
        // M_PRICE_OLD takes the price from before the edit, the line's default of 10.
        QCOMPARE(f.row("SELECT M_PRICE, M_PRICE_OLD, M_TAX_AMT, M_SUBTOTAL, M_PROFIT, M_MARKUP, "
                       "M_MARKDOWN FROM MAS_STOCK_PRICE"),
                 (QVariantList{21.2, 10.0} + figures));
        // Repricing updates the existing row: neither the price table nor the barcode table gains
        // a row.
        QCOMPARE(f.count("MAS_STOCK_PRICE"), 1);
        QCOMPARE(f.count("MAS_STOCK_BARCODE"), 1);
    }

    // Lines of one file that change different columns of their items, one item twice: every
    // line's values land, the later line of the item last, the unchanged columns as they were.
    void reimportKeepsEachLinesChanges_data() { TestStore::addDialectRows(); }
    void reimportKeepsEachLinesChanges() {
        QFETCH(SqlDialect, dialect);
        TransferFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        // P2 with barcode B2 is a second item that does not clash with the default P1 line.
        const QMap<int, QString> second = {{1, "P2"}, {5, "B2"}};
        QVERIFY(imported(f, importLine() + importLine(second)));
        QMap<int, QString> secondCost = second;
        secondCost.insert(9, "7");
        secondCost.insert(11, "30");
        const TextImportOutcome outcome =
            import(f, importLine({{3, "First"}, {16, "4"}}) + importLine(secondCost) +
                          importLine({{3, "Second"}, {2, "Brief"}, {16, ""}, {11, "12"}}));
        QVERIFY2(outcome.finished, qPrintable(outcome.errorText));
        // All three lines count as edits, including the second edit of P1.
        QCOMPARE(outcome.editedRecords, 3);
        // P1 ends with the later line's description and short description, keeps the minimum level
        // 4 from the first line because the later line left it empty, and keeps the default cost
        // of 4.
        QCOMPARE(f.row("SELECT M_DESC, M_SHORTDESC, M_MINLEVEL, M_UNITCOST FROM MAS_STOCK "
                       "WHERE M_PLULINKID = 'P1-L'"),
                 (QVariantList{"Second", "Brief", 4.0, 4.0}));
        QCOMPARE(f.row("SELECT M_DESC, M_SHORTDESC, M_UNITCOST FROM MAS_STOCK "
                       "WHERE M_PLULINKID = 'P2-L'"),
                 (QVariantList{"Description", "Short", 7.0}));
        // P1's price comes from its last line (12), and the old price is still 10 from before the
        // file, not the 10 set by an earlier line of the same run.
        QCOMPARE(f.row("SELECT M_PRICE, M_PRICE_OLD FROM MAS_STOCK_PRICE WHERE M_PLULINKID = "
                       "'P1-L'"),
                 (QVariantList{12.0, 10.0}));
        QCOMPARE(f.row("SELECT M_PRICE, M_PRICE_OLD FROM MAS_STOCK_PRICE WHERE M_PLULINKID = "
                       "'P2-L'"),
                 (QVariantList{30.0, 10.0}));
    }

    // Classification codes longer than their columns are cut on the second run as on the
    // first, so the same line imports again; the shelf, wider, keeps what its column holds.
    void reimportCutsLongCodes_data() { TestStore::addDialectRows(); }
    void reimportCutsLongCodes() {
        QFETCH(SqlDialect, dialect);
        TransferFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        // The shelf value is 20 characters and is expected to be stored whole, while each
        // classification code past it is cut to six characters, as the expected row shows.
        const QByteArray line = importLine({{32, "SHELF-OF-TWENTY-ONE!"},
                                            {33, "GROUP-7"},
                                            {34, "DEPART-9"},
                                            {35, "CATEGORY"},
                                            {36, "BRAND-LONG"},
                                            {37, "SUPPLIER-10"}});
        // The first run stores the cut codes; the second run of the same line must cut them the
        // same way so it imports as an edit and does not stop.
        QVERIFY(imported(f, line));
        const TextImportOutcome outcome = import(f, line);
        QVERIFY2(outcome.finished, qPrintable(outcome.errorText));
        QCOMPARE(outcome.editedRecords, 1);
        QCOMPARE(f.row("SELECT M_SHELF, M_GROUP, M_DEPARTMENT, M_CATEGORY, M_BRAND, "
                       "M_DEFAULT_SUPPLIER FROM MAS_STOCK"),
                 (QVariantList{"SHELF-OF-TWENTY-ONE!", "GROUP-", "DEPART", "CATEGO", "BRAND-",
                               "SUPPLI"}));
    }

    // A number is a plain decimal number, "." or the workstation's separator, never grouped.
    void readsPlainDecimalNumbersOnly_data() {
        // Each row pairs a workstation locale with a text and the number importNumber must read
        // from it, or a null QVariant where the text must be refused.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("number"); // null: not a number
        const QVariant none;
        // The spaces around " -12.5 " show that surrounding blanks are accepted, and the minus
        // sign is read.
        QTest::newRow("C: point") << "C"
                                  << " -12.5 " << QVariant(-12.5);
        QTest::newRow("C: no digits before the point") << "C"
                                                       << ".25" << QVariant(0.25);
        QTest::newRow("C: comma grouping") << "C"
                                           << "1,000" << none;
        QTest::newRow("C: comma") << "C"
                                  << "1,5" << none;
        QTest::newRow("C: exponent") << "C"
                                     << "1e3" << none;
        QTest::newRow("C: infinity") << "C"
                                     << "inf" << none;
        QTest::newRow("C: two points") << "C"
                                       << "1.2.3" << none;
        QTest::newRow("C: sign alone") << "C"
                                       << "-" << none;
        QTest::newRow("de: comma") << "de_DE"
                                   << "1,5" << QVariant(1.5);
        QTest::newRow("de: point") << "de_DE"
                                   << "1.25" << QVariant(1.25);
        // In German a point followed by exactly three digits looks like thousands grouping, so it
        // is refused; "1.25" is accepted because it cannot be grouping.
        QTest::newRow("de: point before three digits") << "de_DE"
                                                       << "1.000" << none;
        QTest::newRow("de: grouped with decimals") << "de_DE"
                                                   << "1.000,5" << none;
        // The comma is the German decimal separator, so "2,125" reads as 2.125 even with three
        // digits after it.
        QTest::newRow("de: comma before three digits") << "de_DE"
                                                       << "2,125" << QVariant(2.125);
        // For en_US the point is the decimal separator itself, so "1.000" is simply 1.0.
        QTest::newRow("en: point before three digits") << "en_US"
                                                       << "1.000" << QVariant(1.0);
    }
    void readsPlainDecimalNumbersOnly() {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(QVariant, number);
        // The default locale is restored before the comparison, so a failing row does not leave a
        // changed locale behind for the rows and tests that follow.
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        // std::nullopt means the text is not a number; it maps to a null QVariant to match the
        // data column.
        const std::optional<double> read = importNumber(text);
        QLocale::setDefault(before);
        QCOMPARE(read ? QVariant(*read) : QVariant(), number);
    }

    // The attribute-and-size row and column are small whole numbers: every value the column
    // holds imports, one past either end stops the import.
    void wholeNumbersTakeTheirColumnsRange_data() {
        // The limits are those of a 16-bit signed integer, −32768 to 32767, which the test takes
        // as the range of the row and column fields.
        QTest::addColumn<SqlDialect>("dialect");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("imported");
        for (SqlDialect dialect : {SqlDialect::Sqlite, SqlDialect::Postgres}) {
            const char *engine = dialect == SqlDialect::Sqlite ? "sqlite" : "postgres";
            QTest::addRow("%s: largest", engine) << dialect << "32767" << true;
            QTest::addRow("%s: smallest", engine) << dialect << "-32768" << true;
            QTest::addRow("%s: one over", engine) << dialect << "32768" << false;
            QTest::addRow("%s: one under", engine) << dialect << "-32769" << false;
        }
    }
    void wholeNumbersTakeTheirColumnsRange() {
        QFETCH(SqlDialect, dialect);
        QFETCH(QString, value);
        QFETCH(bool, imported);
        TransferFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        // Field 27 is stored in M_CS_ROW and field 28 in M_CS_COL; each gets its own PLU and
        // barcode (F27, F28), so the second import is a new item and not an edit of the first.
        for (const int field : {27, 28}) {
            const QString plu = QStringLiteral("F%1").arg(field);
            const TextImportOutcome outcome =
                import(f, importLine({{1, plu}, {5, plu}, {field, value}}));
            QCOMPARE(outcome.finished, imported);
            if (imported)
                QCOMPARE(f.scalar(QStringLiteral("SELECT %1 FROM MAS_STOCK WHERE M_PLUCODE = ?")
                                      .arg(field == 27 ? "M_CS_ROW" : "M_CS_COL"),
                                  {plu})
                             .toInt(),
                         value.toInt());
            else
                QCOMPARE(outcome.errorText,
                         QStringLiteral("Line 1, field %1: \"%2\" is not a number.")
                             .arg(field)
                             .arg(value));
        }
    }

    // Adds the item with a price row for a quantity of 2 at level L1 before any import.
    void leavesOtherQuantityRowsAlone_data() { TestStore::addDialectRows(); }
    void leavesOtherQuantityRowsAlone() {
        QFETCH(SqlDialect, dialect);
        TransferFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        // Only the PLU, sales tax code, a number, a zero and the link code L are passed here, so
        // the item key matches the default line's P1-L.
        f.addItem(QStringLiteral("P1"), QStringLiteral("NM"), 1.0, 0, {}, QStringLiteral("L"));
        f.exec("INSERT INTO MAS_STOCK_PRICE (M_PLULINKID, M_PLUCODE, M_LINKCODE, M_LEVEL, "
               "M_QTY, M_OFQTY, M_PRICE) VALUES ('P1-L', 'P1', 'L', 'L1', 2, 2, 15)");
        // The expected row shows that importing the default line neither adds a single-unit price
        // row nor changes the quantity-2 row: one row, price 15, quantity 2.
        QVERIFY(imported(f, importLine()));
        QCOMPARE(f.row("SELECT COUNT(*), MAX(M_PRICE), MAX(M_QTY) FROM MAS_STOCK_PRICE"),
                 (QVariantList{1, 15.0, 2.0}));
    }

    // The line's barcode replaces the item's old one among its additional barcodes; the others
    // stay, none twice.
    void keepsOtherAdditionalBarcodes_data() { TestStore::addDialectRows(); }
    // The first import makes X1 the item's barcode; X2 is then added as an extra additional
    // barcode that no line mentions.
    void keepsOtherAdditionalBarcodes() {
        QFETCH(SqlDialect, dialect);
        TransferFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        QVERIFY(imported(f, importLine({{5, "X1"}})));
        f.exec("INSERT INTO MAS_STOCK_BARCODE (M_PLULINKID, M_BARCODE) VALUES ('P1-L', 'X2')");
        // Two identical lines change the barcode from X1 to B1; the second line finds B1 already
        // in place and must not add it a second time.
        QVERIFY(imported(f, importLine({{5, "B1"}}) + importLine({{5, "B1"}})));
        QCOMPARE(f.scalar("SELECT M_BARCODE FROM MAS_STOCK").toString(), QStringLiteral("B1"));
        QCOMPARE(f.column("SELECT M_BARCODE FROM MAS_STOCK_BARCODE WHERE M_PLULINKID = 'P1-L' "
                          "ORDER BY M_BARCODE"),
                 (QVariantList{"B1", "X2"}));
        // A line that clears the barcode takes the old one away.
        QVERIFY(imported(f, importLine({{5, ""}})));
        // Clearing field 5 removes B1 but keeps X2, which no line ever named.
        QCOMPARE(f.column("SELECT M_BARCODE FROM MAS_STOCK_BARCODE"), QVariantList{"X2"});
    }

    void stopsAtBadLine_data() {
        QTest::addColumn<SqlDialect>("dialect");
        QTest::addColumn<BadLine>("bad");
        QTest::addColumn<QString>("message");
        for (SqlDialect dialect : {SqlDialect::Sqlite, SqlDialect::Postgres}) {
            const char *engine = dialect == SqlDialect::Sqlite ? "sqlite" : "postgres";
            QTest::addRow("%s: cost not a number", engine)
                << dialect << BadLine::NotANumber << "Line 3, field 9: \"1,2x\" is not a number.";
            QTest::addRow("%s: price nan", engine) << dialect << BadLine::NotANumberNan
                                                   << "Line 3, field 11: \"nan\" is not a number.";
            QTest::addRow("%s: cost with thousands grouped", engine)
                << dialect << BadLine::GroupedNumber
                << "Line 3, field 9: \"1,000\" is not a number.";
            QTest::addRow("%s: description wider than its column", engine)
                << dialect << BadLine::TooLong
                << "Line 3, field 3: \"Forty characters of a description, then ..."
                   "\" is longer than 40 characters.";
            QTest::addRow("%s: NUL in the description", engine)
                << dialect << BadLine::NulCharacter
                << "Line 3, field 3 holds a control character (U+0000).";
            QTest::addRow("%s: DEL in the description", engine)
                << dialect << BadLine::DeleteCharacter
                << "Line 3, field 3 holds a control character (U+007F).";
            QTest::addRow("%s: line break in the remark", engine)
                << dialect << BadLine::LineBreak
                << "Line 3, field 8 holds a control character (U+0085).";
            QTest::addRow("%s: line separator in the remark", engine)
                << dialect << BadLine::LineSeparator
                << "Line 3, field 8 holds a control character (U+2028).";
            QTest::addRow("%s: price whose mark-up overflows", engine)
                << dialect << BadLine::PriceTooLarge
                << "Line 3: price 1e+308 with cost 4 gives a mark-up too large to store.";
            QTest::addRow("%s: new item without re-order level", engine)
                << dialect << BadLine::EmptyNumberOfNewItem
                << "Line 3, field 15: \"\" is not a number.";
            QTest::addRow("%s: barcode of another item", engine)
                << dialect << BadLine::BarcodeOfAnotherItem
                << "Line 3, field 5: barcode \"OLD\" belongs to item OLD-OLD.";
            QTest::addRow("%s: refused by the database", engine)
                << dialect << BadLine::Refused << "write refused by the test";
        }
    }
    void stopsAtBadLine() {
        QFETCH(SqlDialect, dialect);
        QFETCH(BadLine, bad);
        QFETCH(QString, message);
        TransferFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        f.addItem(QStringLiteral("OLD"));
        QMap<int, QString> second = {{1, "P2"}, {5, "B2"}};
        switch (bad) {
        case BadLine::NotANumber:
            second.insert(9, "1,2x");
            break;
        case BadLine::NotANumberNan:
            second.insert(11, "nan");
            break;
        case BadLine::GroupedNumber:
            second.insert(9, "1,000");
            break;
        case BadLine::TooLong:
            second.insert(3, "Forty characters of a description, then more");
            break;
        case BadLine::NulCharacter:
            second.insert(3, QStringLiteral("Green") + QChar(0) + QStringLiteral("tea"));
            break;
        case BadLine::DeleteCharacter:
            second.insert(3, QStringLiteral("Green") + QChar(0x7F) + QStringLiteral("tea"));
            break;
        case BadLine::LineBreak:
            second.insert(8, QStringLiteral("first") + QChar(0x85) + QStringLiteral("second"));
            break;
        case BadLine::LineSeparator:
            second.insert(8, QStringLiteral("first") + QChar(0x2028) + QStringLiteral("second"));
            break;
        case BadLine::PriceTooLarge:
            second.insert(11, QStringLiteral("1") + QString(308, u'0'));
            break;
        case BadLine::EmptyNumberOfNewItem:
            second.insert(15, "");
            break;
        case BadLine::BarcodeOfAnotherItem:
            second.insert(5, "OLD");
            break;
        case BadLine::Refused:
            f.refuseBarcode(dialect, QStringLiteral("B2"));
            break;
        }
        const TextImportOutcome outcome = import(f, importLine() + "   \n" + importLine(second) +
                                                        importLine({{1, "P3"}, {5, "B3"}}));
        QVERIFY(!outcome.finished);
        QVERIFY2(outcome.errorText.contains(message), qPrintable(outcome.errorText));
        // A refusal by the database has no field to name, so its message must still start with the
        // line number.
        if (bad == BadLine::Refused)
            QVERIFY(outcome.errorText.startsWith(QStringLiteral("Line 3: ")));
        QCOMPARE(outcome.newRecords, 1);
        // The OLD item added by the fixture is left out of the count, leaving only P1.
        QCOMPARE(f.count("MAS_STOCK", "M_PLUCODE <> 'OLD'"), 1);
        QCOMPARE(f.count("MAS_STOCK_PRICE"), 1);
        QCOMPARE(f.count("MAS_STOCK_BARCODE"), 1);
        QCOMPARE(f.scalar("SELECT M_PLULINKID FROM MAS_STOCK_PRICE").toString(),
                 QStringLiteral("P1-L"));
    }

    // The import's connection is lost halfway: whether it carries on over the connection opened
    // again or stops with words, it counts exactly the lines that were committed and claims
    // success only when every line is in.
    void lostConnectionIsNeverSuccess() {
        // Needs Postgres because pg_backend_pid and pg_terminate_backend are Postgres functions.
        TransferFixture f(SqlDialect::Postgres);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        QByteArray content;
        // Two full batches plus 10 lines give three batches, so the drop after the first batch
        // happens while at least two batches are still to come.
        const int lines = 2 * TextFileImport::kBatchLines + 10;
        for (int n = 1; n <= lines; ++n)
            content +=
                importLine({{1, QStringLiteral("P%1").arg(n)}, {5, QStringLiteral("B%1").arg(n)}});
        const QString path = f.writeFile(QStringLiteral("items.txt"), content);
        // A separate connection is used so that ending the import's session does not also end the
        // connection that does the killing.
        DatabaseConnection killer(QStringLiteral("CoKiller"), DatabaseAlias::QuorApp,
                                  f.store.settings());
        ServerDropAfterFirstBatch progress(f.direct->database(), killer.database());
        const TextImportOutcome outcome =
            TextFileImport(f.direct->database(), f.target()).run(path, progress);
        // Rows are counted over a new connection because the import's own connection may have been
        // lost.
        DatabaseConnection reader(QStringLiteral("CoReader"), DatabaseAlias::QuorApp,
                                  f.store.settings());
        const int stored = SqlRunner(reader.database())
                               .firstRow(QStringLiteral("SELECT COUNT(*) FROM MAS_STOCK"))
                               .value(0)
                               .toInt();
        // The count the import reports must match what the database actually committed, whether it
        // went on after the drop or stopped.
        QCOMPARE(outcome.newRecords, stored);
        QCOMPARE(outcome.finished, stored == lines);
        // The first batch was committed before its session was ended, so at least kBatchLines
        // items must be stored.
        QVERIFY(stored >= TextFileImport::kBatchLines);
        // An error text and success must never come together: a run that stops must give its
        // reason, and a run that finishes must give none.
        QCOMPARE(outcome.errorText.isEmpty(), outcome.finished);
    }

    // The store's default price level is set to NONE, and reading the import target must then fail
    // with a single message and no import.
    void refusesStoreWithoutPriceLevel() {
        TransferFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        f.exec("UPDATE MAS_STORE SET M_DEFAULTPRICE = 'NONE'");
        SqlRunner sql(f.direct->database());
        // read returns something that tests false when the store's price level cannot be found,
        // and reports the failure through f.messages.
        QVERIFY(!StockImportTarget::read(sql, f.messages, f.settings, f.user.code));
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Store Price Level Not Found !")});
    }
};

// Builds the test runner's main function for this class; the included .moc file supplies the
// meta-object code needed for Q_OBJECT and the private slots.
QTEST_MAIN(TestTextFileImport)
#include "tst_textfileimport.moc"
