/*
 * Tests EslExport, which writes the POS and batch shelf-label text files. Each database test
 * starts a TransferFixture, adds three items with arrangeShelfTags and builds EslSettings with
 * settings(). It then runs EslExport::run for one file kind at price level L1, and either reads
 * the written file back with lines() or checks the single message of a refusal. Refusal names the
 * one setting or choice that each row of the refuses table breaks. qtDateFormat is checked on its
 * own, without a store.
 */
#include "TransferFixture.h"

#include "stock/transfer/EslExport.h"

namespace {

// Three items, two of them on shelf A1 ("Aisle 1"), at price level L1.
void arrangeShelfTags(TransferFixture &f) {
    f.addItem(QStringLiteral("P1"));
    f.addItem(QStringLiteral("P2"));
    f.addItem(QStringLiteral("P3"));
    // P1's description holds a comma and the ";" delimiter, and the expected "Tea with milk" shows
    // both removed. P1 changed on 1 March and the others on 1 February, so a changedSince of 15
    // February keeps only P1.
    f.exec("UPDATE MAS_STOCK SET M_DESC = 'Tea, with; milk', M_UPDATE = ? WHERE M_PLUCODE = 'P1'",
           {QDateTime(QDate(2024, 3, 1), QTime(9, 0))});
    f.exec("UPDATE MAS_STOCK SET M_UPDATE = ? WHERE M_PLUCODE <> 'P1'",
           {QDateTime(QDate(2024, 2, 1), QTime(9, 0))});
    // Barcode and ALU are built from the code, BC-P1 and ALU-P1, so the reordering rows can tell
    // each column apart.
    f.exec("UPDATE MAS_STOCK SET M_BARCODE = 'BC-' || M_PLUCODE, M_ALU = 'ALU-' || M_PLUCODE");
    // Only P1 and P2 get tags, both on shelf A1; the expected lists show P3 in neither file. Each
    // tag has its own EAN-P1 style barcode and link id P1-P1.
    for (const char *plu : {"P1", "P2"}) {
        f.exec("INSERT INTO MAS_STOCK_SHELFTAG (S_SHELFCODE, S_PLUCODE, S_LINKCODE, S_BARCODE, "
               "S_PLULINKID, S_UPDATE) VALUES ('A1', ?, ?, ?, ?, ?)",
               {plu, plu, QStringLiteral("EAN-") + plu, QString(plu) + u'-' + plu,
                QDateTime(QDate(2024, 3, 1), QTime(9, 0))});
    }
    // P1 gets two L1 price rows, 10.5 with tax SR at quantity 1 and 55 at quantity 6. The expected
    // "10.5;SR" shows the quantity-1 row is exported. P2 has no price row, so its price and tax
    // come out empty.
    f.exec("INSERT INTO MAS_STOCK_PRICE (M_PLULINKID, M_PLUCODE, M_LINKCODE, M_LEVEL, M_QTY, "
           "M_OFQTY, M_PRICE, M_SALES_TAX) VALUES ('P1-P1', 'P1', 'P1', 'L1', 1, 1, 10.5, 'SR')");
    f.exec("INSERT INTO MAS_STOCK_PRICE (M_PLULINKID, M_PLUCODE, M_LINKCODE, M_LEVEL, M_QTY, "
           "M_OFQTY, M_PRICE) VALUES ('P1-P1', 'P1', 'P1', 'L1', 6, 6, 55)");
}

// The POS line lists code, description, price and sales tax, the last in lower case, which the
// expected SR shows is still matched. Each batch role names where its value comes from. The
// direction is the literal "1 - Left", written as "1", and shelf id M_DESC comes out as "Aisle 1",
// the shelf's description rather than the item's.
EslSettings settings(const QString &folder) {
    EslSettings esl;
    esl.selectedFields = {"M_PLUCODE", "M_DESC", "M_PRICE", "m_sales_tax"};
    esl.batchFields = {"TAG_ID", "EAN", "DIRECTION", "SHELF_ID"};
    esl.fieldTagId = "S_SHELFCODE";
    esl.fieldEan = "S_BARCODE";
    esl.fieldDirection = "1 - Left";
    esl.fieldShelfId = "M_DESC";
    esl.locPos = esl.locBatch = folder;
    esl.posDelimited = esl.batchDelimited = ";";
    esl.posPrefix = "POS";
    // A settings-style pattern in which mm is the month; for 15 March 2024 the POS name becomes
    // POS20240315.txt.
    esl.posDateFormat = "yyyymmdd";
    esl.posType = esl.batchType = "txt";
    esl.batchFilename = "BATCH";
    return esl;
}

// Text mode turns CRLF into LF. Empty parts are dropped, so a final newline adds no line; a
// missing file gives an empty list.
QStringList lines(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

enum class Refusal {
    NoLevel,
    UnknownLevel,
    NoFolder,
    NoFileName,
    NoFields,
    UnknownPosField,
    BlobField,
    UnknownRole
};

} // namespace

// Lets the QTest data columns hold EslExport::File and Refusal values.
Q_DECLARE_METATYPE(EslExport::File)
Q_DECLARE_METATYPE(Refusal)

// The shelf-label files: what each line holds, which rows are written, and the refusals.
class TestEslExport : public QObject {
    Q_OBJECT

private slots:
    // Each field and role writes its own column, in the order the settings list them.
    void writesLines_data() {
        QTest::addColumn<EslExport::File>("file");
        QTest::addColumn<bool>("changedSince");
        QTest::addColumn<QStringList>("fields"); // empty: those of settings()
        QTest::addColumn<QStringList>("roles");  // tag id, EAN, direction, shelf id, or empty
        QTest::addColumn<QStringList>("expected");
        // Without a date both tagged items are written, and P2's missing price row leaves the last
        // two fields empty.
        QTest::newRow("POS file") << EslExport::File::Pos << false << QStringList() << QStringList()
                                  << QStringList{"P1;Tea with milk;10.5;SR", "P2;Item P2;;"};
        QTest::newRow("POS file, changed since")
            << EslExport::File::Pos << true << QStringList() << QStringList()
            << QStringList{"P1;Tea with milk;10.5;SR"};
        // Fields come out in the order given; M_PLULINKID reads the item's P1-P1.
        QTest::newRow("POS file, codes in another order")
            << EslExport::File::Pos << false
            << QStringList{"M_ALU", "M_PRICE", "M_BARCODE", "M_PLULINKID", "M_PLUCODE"}
            << QStringList() << QStringList{"ALU-P1;10.5;BC-P1;P1-P1;P1", "ALU-P2;;BC-P2;P2-P2;P2"};
        QTest::newRow("batch file")
            << EslExport::File::Batch << false << QStringList() << QStringList()
            << QStringList{"A1;EAN-P1;1;Aisle 1", "A1;EAN-P2;1;Aisle 1"};
        // Reordered batchFields with reassigned roles: SHELF_ID reads S_BARCODE (EAN-P1), EAN
        // reads S_PLUCODE (P1), TAG_ID reads S_PLULINKID (P1-P1) and DIRECTION is "2 - Right",
        // written as 2.
        QTest::newRow("batch file, roles in another order from other columns")
            << EslExport::File::Batch << false
            << QStringList{"SHELF_ID", "EAN", "TAG_ID", "DIRECTION"}
            << QStringList{"S_PLULINKID", "S_PLUCODE", "2 - Right", "S_BARCODE"}
            << QStringList{"EAN-P1;P1;P1-P1;2", "EAN-P2;P2;P2-P2;2"};
    }
    void writesLines() {
        QFETCH(EslExport::File, file);
        QFETCH(bool, changedSince);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, roles);
        QFETCH(QStringList, expected);
        TransferFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        arrangeShelfTags(f);
        EslSettings chosen = settings(f.store.folder());
        // Only the field list of the file under test is replaced.
        if (!fields.isEmpty())
            (file == EslExport::File::Pos ? chosen.selectedFields : chosen.batchFields) = fields;
        if (!roles.isEmpty()) {
            chosen.fieldTagId = roles.at(0);
            chosen.fieldEan = roles.at(1);
            chosen.fieldDirection = roles.at(2);
            chosen.fieldShelfId = roles.at(3);
        }
        EslExport esl(f.direct->database(), chosen, f.messages);
        // Price level L1 with no changedSince date.
        EslExport::Choice choice{"L1", {}};
        // 15 February falls between P2's February change and P1's March change, so only P1 passes.
        if (changedSince)
            choice.changedSince = QDate(2024, 2, 15);
        // Only the POS name takes the run time; the batch name is BATCH plus the type.
        const QString name = file == EslExport::File::Pos
                                 ? esl.posFileName(QDateTime(QDate(2024, 3, 15), QTime(8, 0)))
                                 : esl.batchFileName();
        QCOMPARE(name, file == EslExport::File::Pos ? QStringLiteral("POS20240315.txt")
                                                    : QStringLiteral("BATCH.txt"));
        // settings() points both folders at the store folder, so the file is read back from there.
        QVERIFY(esl.run(file, choice, esl.folder(file), name, f.progress));
        QStringList written = lines(f.store.folder() + u'/' + name);
        // Sorted because the order in which lines are written is not part of what is checked.
        written.sort();
        QCOMPARE(written, expected);
        // The success text is expected as the last message of the run.
        QCOMPARE(f.messages.texts().last(),
                 file == EslExport::File::Pos
                     ? QStringLiteral("POS File Export Successfully !!")
                     : QStringLiteral("Batch File Export Successfully !!"));
    }

    // A value never splits its line, whatever it holds, and dates and times read the same from
    // either engine.
    void writesEachValueOnItsLine_data() { TestStore::addDialectRows(); }
    // Runs on each engine from addDialectRows, so both must format the date and time columns the
    // same way.
    void writesEachValueOnItsLine() {
        QFETCH(SqlDialect, dialect);
        TransferFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        arrangeShelfTags(f);
        // The description holds LF, ";", CR, tab, U+2028 and U+0001. The expected "First
        // lineSecondlinethirdend" shows every one of them is dropped with nothing put in its
        // place.
        f.exec("UPDATE MAS_STOCK SET M_DESC = ? WHERE M_PLUCODE = 'P1'",
               {QStringLiteral("First line\nSecond;line\r\tthird") + QChar(0x2028) +
                QStringLiteral("end") + QChar(1)});
        EslSettings esl = settings(f.store.folder());
        // M_UPDATE is added so a timestamp prints as dd/MM/yyyy HH:mm:ss: 1 March 2024 09:00
        // becomes 01/03/2024 09:00:00.
        esl.selectedFields = {"M_PLUCODE", "M_DESC", "M_UPDATE"};
        EslExport exporter(f.direct->database(), esl, f.messages);
        QVERIFY(exporter.run(EslExport::File::Pos, {"L1", {}}, f.store.folder(), "POS.txt",
                             f.progress));
        // Two lines for two items, so the breaks in the description added no lines.
        QCOMPARE(exporter.linesWritten(), 2);
        QStringList written = lines(f.store.folder() + QStringLiteral("/POS.txt"));
        written.sort();
        QCOMPARE(written, (QStringList{"P1;First lineSecondlinethirdend;01/03/2024 09:00:00",
                                       "P2;Item P2;01/02/2024 09:00:00"}));
    }

    void refuses_data() {
        QTest::addColumn<Refusal>("refusal");
        QTest::addColumn<QString>("message");
        QTest::newRow("no level") << Refusal::NoLevel << "Please select Price Level!";
        QTest::newRow("unknown level") << Refusal::UnknownLevel << "Price Level NOPE Not Found !";
        QTest::newRow("no folder") << Refusal::NoFolder << "Invalid POS Location Path !";
        QTest::newRow("no file name") << Refusal::NoFileName << "Invalid POS Filename !";
        QTest::newRow("no fields") << Refusal::NoFields << "No POS Field is selected !";
        // A field name carrying SQL text is refused by its settings key and quoted as given, not
        // run.
        QTest::newRow("unknown field")
            << Refusal::UnknownPosField
            << "ESLSetup.ini [POS] SEL_FIELD_1: \"M_DESC FROM MAS_USER --\" is no field the "
               "shelf-label export can write.";
        // A column that holds picture bytes is refused with the same wording.
        QTest::newRow("picture bytes")
            << Refusal::BlobField
            << "ESLSetup.ini [POS] SEL_FIELD_1: \"M_PHOTO\" is no field the shelf-label export "
               "can write.";
        // A role pointing at a column outside what the export writes is refused under the [BATCH]
        // key of that role.
        QTest::newRow("unknown column of a role")
            << Refusal::UnknownRole
            << "ESLSetup.ini [BATCH] FIELD_EAN: \"M_PASSWORD\" is no field the shelf-label export "
               "can write.";
    }
    void refuses() {
        QFETCH(Refusal, refusal);
        QFETCH(QString, message);
        TransferFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        arrangeShelfTags(f);
        EslSettings esl = settings(f.store.folder());
        EslExport::Choice choice{"L1", {}};
        QString folder = f.store.folder();
        QString name = QStringLiteral("POS.txt");
        EslExport::File file = EslExport::File::Pos;
        // Each case changes exactly one thing in the otherwise working setup from settings().
        switch (refusal) {
        case Refusal::NoLevel:
            choice.priceLevel.clear();
            break;
        case Refusal::UnknownLevel:
            choice.priceLevel = QStringLiteral("NOPE");
            break;
        case Refusal::NoFolder:
            // A folder that does not exist under the store folder.
            folder += QStringLiteral("/missing");
            break;
        case Refusal::NoFileName:
            name.clear();
            break;
        case Refusal::NoFields:
            esl.selectedFields.clear();
            break;
        case Refusal::UnknownPosField:
            esl.selectedFields[1] = QStringLiteral("M_DESC FROM MAS_USER --");
            break;
        case Refusal::BlobField:
            esl.selectedFields[1] = QStringLiteral("M_PHOTO");
            break;
        case Refusal::UnknownRole:
            esl.fieldEan = QStringLiteral("M_PASSWORD");
            // The role check belongs to the batch file, so this case runs the batch kind.
            file = EslExport::File::Batch;
            break;
        }
        EslExport exporter(f.direct->database(), esl, f.messages);
        QVERIFY(!exporter.run(file, choice, folder, name, f.progress));
        // Exactly one message, the refusal, so no success text follows it.
        QCOMPARE(f.messages.texts(), QStringList{message});
        // The file name stays POS.txt in every case but one, so this shows the refusal came before
        // anything was written.
        QVERIFY(!QFile::exists(f.store.folder() + QStringLiteral("/POS.txt")));
    }

    // No shelf tags are added here; run still returns true and only warns.
    void nothingToWriteWarns() {
        TransferFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        EslExport esl(f.direct->database(), settings(f.store.folder()), f.messages);
        QVERIFY(esl.run(EslExport::File::Batch, {"L1", {}}, f.store.folder(), "B.txt", f.progress));
        QCOMPARE(f.messages.texts(), QStringList{"Shelf Tag table is Empty !!"});
    }

    void readsSettingsDateFormats_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        // In the settings pattern mm is the month and nn the minutes, so yyyymmddhhnnss at
        // 08:30:07 gives 20240315083007.
        QTest::newRow("date") << "yyyymmdd"
                              << "20240315";
        QTest::newRow("date and time") << "yyyymmddhhnnss"
                                       << "20240315083007";
        // mm right after hh means minutes: dd-mm-yy_hh.mm gives 15-03-24_08.30.
        QTest::newRow("minutes after hours") << "dd-mm-yy_hh.mm"
                                             << "15-03-24_08.30";
    }
    void readsSettingsDateFormats() {
        QFETCH(QString, format);
        QFETCH(QString, expected);
        // qtDateFormat is called on the class, so no fixture or store is needed.
        QCOMPARE(QDateTime(QDate(2024, 3, 15), QTime(8, 30, 7))
                     .toString(EslExport::qtDateFormat(format)),
                 expected);
    }
};

QTEST_MAIN(TestEslExport)
#include "tst_eslexport.moc"
