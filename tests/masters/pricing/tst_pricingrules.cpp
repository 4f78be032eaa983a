/*
 * Drives the measurement and tax master rules against a scratch store and checks what ends up in
 * the tables. Each test builds a TestStore and wraps a master definition from PricingMasters or
 * TaxSetup in a MasterFile with the shared environment. It then attaches the rules object, opens
 * the file and works its Table the way a window would. Seed rows are written with plain SQL before
 * the file is opened. Results are read back both through the Table and by direct queries on the
 * file's own connection.
 */
#include "columns/MAS_MEASUREMENT_LINK.h"
#include "columns/MAS_TAX.h"
#include "core/IniFile.h"
#include "core/RunningConfig.h"
#include "core/ScriptedMessages.h"
#include "data/DatabaseConnection.h"
#include "masters/pricing/PricingMasters.h"
#include "masters/pricing/PricingRules.h"
#include "masters/pricing/TaxSetup.h"
#include "support/TestStore.h"

#include <QSqlQuery>
#include <QTest>

// Measurements with their conversions, and the tax codes and the terminals' tax slots.
class TestPricingRules : public QObject {
    Q_OBJECT

private:
    // Builds the environment that every MasterFile here shares: user ADMIN, a check that answers
    // true for whatever string it is given, the scripted messages that stand in for dialogs, and
    // the store's settings.
    static MasterFileEnvironment environment(const TestStore &store, Messages &messages) {
        return {QStringLiteral("ADMIN"), [](const QString &) { return true; }, &messages,
                store.settings()};
    }

    // Runs seed SQL on the file's own connection; on failure the statement itself becomes the
    // failure message.
    static void run(const MasterFile &file, const QString &sql) {
        QSqlQuery query(file.connection().database());
        QVERIFY2(query.exec(sql), qPrintable(sql));
    }

    // Lists every link row in the database, not only those the detail table shows, as
    // "M_CODE>M_QTYCODE" sorted by both columns. So ('CTN', 10, 'BOX') reads "CTN>BOX", and
    // comparisons do not depend on insert order.
    static QStringList links(const MasterFile &file) {
        QSqlQuery query(file.connection().database());
        query.exec(QStringLiteral(
            "SELECT M_CODE, M_QTYCODE FROM MAS_MEASUREMENT_LINK ORDER BY M_CODE, M_QTYCODE"));
        QStringList found;
        while (query.next())
            found.append(query.value(0).toString() + '>' + query.value(1).toString());
        return found;
    }

private slots:
    // Runs the test once for each SQL dialect row that TestStore adds.
    void deletingAMeasurementTakesOnlyItsOwnLinks_data() { TestStore::addDialectRows(); }
    void deletingAMeasurementTakesOnlyItsOwnLinks() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        ScriptedMessages messages;
        RunningConfig config;
        // The "0.000" picture gives quantities three decimals, and the link quantity below is held
        // to it.
        config.pictures.quantity = NumberPicture::fromPicture(QStringLiteral("0.000"));
        config.general.generalRoundingCalculation = true;
        const IniFile noLanguage{QString()};
        MasterFile measurements(PricingMasters::measurement(noLanguage),
                                environment(store, messages));
        MeasurementRules rules(measurements, config, noLanguage);
        // Seeded before open so that both the master and its link detail load these rows; CTN
        // already has a link naming BOX as its quantity code.
        run(measurements, "INSERT INTO MAS_MEASUREMENT (M_CODE) VALUES ('BOX'), ('CTN'), ('PCS')");
        run(measurements, "INSERT INTO MAS_MEASUREMENT_LINK (M_CODE, M_QTY, M_QTYCODE) VALUES "
                          "('CTN', 10, 'BOX')");
        QVERIFY(measurements.open());
        QVERIFY(rules.open());

        // A link is added under the measurement shown, its quantity kept to three decimals.
        QVERIFY(measurements.locateCode("BOX"));
        Table &boxLinks = rules.links().table();
        QVERIFY(boxLinks.insert());
        QCOMPARE(boxLinks.text(MAS_MEASUREMENT_LINK::M_CODE), QStringLiteral("BOX"));
        // 12.00049 kept to three decimals is 12.000, read back as 12.0.
        QVERIFY(boxLinks.setValue(MAS_MEASUREMENT_LINK::M_QTY, 12.00049));
        QCOMPARE(boxLinks.number(MAS_MEASUREMENT_LINK::M_QTY), 12.0);
        QVERIFY(boxLinks.setValue(MAS_MEASUREMENT_LINK::M_QTYCODE, "PCS"));
        QVERIFY(boxLinks.post());
        // Only BOX's own link counts here, though the database also holds CTN's.
        QCOMPARE(boxLinks.recordCount(), 1);
        QCOMPARE(links(measurements), (QStringList{"BOX>PCS", "CTN>BOX"}));

        // Scripts a yes for the delete question, so the record is removed instead of the delete
        // being declined.
        messages.answer(true);
        QVERIFY(measurements.deleteRecord());
        // CTN>BOX survives although it names BOX as its quantity code: only rows whose M_CODE is
        // the deleted measurement go.
        QCOMPARE(links(measurements), QStringList{"CTN>BOX"});
        QSqlQuery stamp(measurements.connection().database());
        // Exactly one MAS_DATE_UPDATE row for the MEASUR file is expected after the link post and
        // the delete.
        QVERIFY(stamp.exec("SELECT COUNT(*) FROM MAS_DATE_UPDATE WHERE M_FILE = 'MEASUR'"));
        QVERIFY(stamp.next() && stamp.value(0).toInt() == 1);
    }

    // The rows differ only where the inputs do. Rate 6.0 gives the digits 0600 and 17.5 gives 1750
    // in the same place, and a missing rate gives 0000. A single digit further on reads 0 to 3,
    // with the PLU flag adding 1 and the subtotal flag adding 2.
    void slotStatusIsPacked_data() {
        QTest::addColumn<QString>("plu");
        QTest::addColumn<QString>("subtotal");
        QTest::addColumn<QVariant>("rate");
        QTest::addColumn<QString>("status");
        QTest::newRow("both before") << "0"
                                     << "0" << QVariant(6.0) << "35002060000000000000";
        QTest::newRow("PLU after") << "1"
                                   << "0" << QVariant(6.0) << "35002060000100000000";
        QTest::newRow("subtotal after") << "0"
                                        << "1" << QVariant(6.0) << "35002060000200000000";
        QTest::newRow("both after") << "1"
                                    << "1" << QVariant(17.5) << "35002175000300000000";
        QTest::newRow("no rate") << "0"
                                 << "0" << QVariant() << "35002000000000000000";
    }
    void slotStatusIsPacked() {
        QFETCH(QString, plu);
        QFETCH(QString, subtotal);
        QFETCH(QVariant, rate);
        QFETCH(QString, status);
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        ScriptedMessages messages;
        MasterFile slotFile(TaxSetup::taxSlots(), environment(store, messages));
        TaxSlotRules rules(slotFile);
        QVERIFY(slotFile.open());
        // createSlots fills the four slots; the table then stands on one of them, which is edited
        // below.
        QVERIFY(rules.createSlots());
        Table &slot = slotFile.table();
        QVERIFY(slot.edit());
        slot.setValue(MAS_TAX::M_PLU_DISCOUNT, plu);
        slot.setValue(MAS_TAX::M_SUBTOTAL_DISCOUNT, subtotal);
        {
            // Within these braces, field events for M_RATE are held back, so the rate can be set
            // directly instead of only through a tax code. They resume before the post that packs
            // M_STATUS.
            const Table::FieldEventSuspension rateByRule(slot, {MAS_TAX::M_RATE});
            slot.setValue(MAS_TAX::M_RATE, rate);
        }
        QVERIFY(slot.post());
        // M_STATUS is worked out on post from the two flags and the rate set above.
        QCOMPARE(slot.text(MAS_TAX::M_STATUS), status);
    }

    void theFourSlotsAreMadeOnceAndKept_data() { TestStore::addDialectRows(); }
    void theFourSlotsAreMadeOnceAndKept() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        ScriptedMessages messages;
        MasterFile salesCodes(TaxSetup::taxCodes(), environment(store, messages));
        // The rules are given the sales group, which the post below writes into M_TAX_GROUP.
        TaxCodeRules sales(salesCodes, TaxSetup::kSalesGroup);
        QVERIFY(salesCodes.open());
        Table &codes = salesCodes.table();
        QVERIFY(codes.insert());
        QVERIFY(codes.setValue(MAS_TAX::M_CODE, "SR"));
        QVERIFY(codes.setValue(MAS_TAX::M_RATE, 6.0));
        QVERIFY(codes.post());
        QCOMPARE(codes.text(MAS_TAX::M_TAX_GROUP), TaxSetup::kSalesGroup);
        // M_TAX_CODE follows M_CODE and a creation stamp is set, though neither was typed.
        QCOMPARE(codes.text(MAS_TAX::M_TAX_CODE), QStringLiteral("SR"));
        QVERIFY(codes.value(MAS_TAX::M_DATE_CREATE).toDateTime().isValid());

        // Opening twice and calling createSlots each time must leave four rows, not eight.
        for (int opening = 0; opening < 2; ++opening) {
            MasterFile slotFile(TaxSetup::taxSlots(), environment(store, messages));
            TaxSlotRules rules(slotFile);
            QVERIFY(slotFile.open());
            QVERIFY(rules.createSlots());
            QCOMPARE(slotFile.table().recordCount(), 4);
        }
        QCOMPARE(codes.recordCount(), 1); // the slots are not sales codes

        MasterFile slotFile(TaxSetup::taxSlots(), environment(store, messages));
        TaxSlotRules rules(slotFile);
        QVERIFY(slotFile.open());
        Table &slot = slotFile.table();
        // A fresh file opens on TAX1. It starts inactive with tax code CODE 1 and the status of a
        // zero rate with both flags off, the same as the "no rate" row above.
        QCOMPARE(slot.text(MAS_TAX::M_CODE), QStringLiteral("TAX1"));
        QCOMPARE(slot.text(MAS_TAX::M_TAX_CODE), QStringLiteral("CODE 1"));
        QCOMPARE(slot.text(MAS_TAX::M_ACTIVE), QStringLiteral("F"));
        QCOMPARE(slot.text(MAS_TAX::M_STATUS), QStringLiteral("35002000000000000000"));
        // The slots are fixed: an insert is refused with a message instead of adding a row.
        QVERIFY(!slot.insert());
        QCOMPARE(messages.entries().last().text,
                 QStringLiteral("Insert Error !\n\r\n\rInsert Denied."));
        // Answering yes first means the refusal that follows comes from the rules, not from a
        // declined question.
        messages.answer(true);
        QVERIFY(!slotFile.deleteRecord());
        QCOMPARE(messages.entries().last().text,
                 QStringLiteral("Delete Error !\n\r\n\rDelete Denied."));

        // A chosen sales code brings its rate; an unknown one leaves 0.
        QVERIFY(slot.edit());
        QVERIFY(slot.setValue(MAS_TAX::M_TAX_CODE, "SR"));
        QCOMPARE(slot.number(MAS_TAX::M_RATE), 6.0);
        QVERIFY(!slot.setValue(MAS_TAX::M_RATE, 9.0)); // not typed
        // An unknown code is still accepted; only the rate drops to 0.
        QVERIFY(slot.setValue(MAS_TAX::M_TAX_CODE, "ZZ"));
        QCOMPARE(slot.number(MAS_TAX::M_RATE), 0.0);
    }
};

// QTEST_MAIN provides main(); the moc include below is needed because the Q_OBJECT class is
// declared in this .cpp.
QTEST_MAIN(TestPricingRules)
#include "tst_pricingrules.moc"
