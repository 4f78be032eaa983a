/*
 * Tests the rules attached to the till master files (payment tenders, discounts, foreign rates and
 * money notes) without any window. Each test builds a RunningConfig whose pictures and rounding
 * settings the rules read, and a MasterFile on an environment that grants every right and collects
 * messages in a ScriptedMessages. It attaches the rules before opening the file, then drives the
 * Table directly: insert, setValue, post. Results are read back through the table or with plain
 * SQL.
 */
#include "columns/MAS_DISCOUNT.h"
#include "columns/MAS_EXCHANGE.h"
#include "columns/MAS_MONEYNOTE.h"
#include "columns/MAS_PAYMENT.h"
#include "core/RunningConfig.h"
#include "core/ScriptedMessages.h"
#include "data/DatabaseConnection.h"
#include "data/master/MasterFile.h"
#include "data/master/TypeCheck.h"
#include "masters/pos/PosMasters.h"
#include "masters/pos/PosRules.h"
#include "support/TestStore.h"

#include <QSqlQuery>
#include <QTest>

// The tills' lists' own rules: the one default tender, the numbers kept to their pictures'
// decimals and the money notes known by their description.
class TestPosRules : public QObject {
    Q_OBJECT

private:
    static MasterFileEnvironment environment(const TestStore &store, Messages &messages) {
        // The user is "ADMIN" and the rights callback accepts any right, so every refusal seen in
        // these tests comes from the rules themselves.
        return {QStringLiteral("ADMIN"), [](const QString &) { return true; }, &messages,
                store.settings()};
    }

    // Rate and amount pictures keep 2 decimals and the exchange picture keeps 4. rounding and
    // method set the general rounding the rules apply.
    static RunningConfig config(bool rounding, int method) {
        RunningConfig config;
        config.general.generalRoundingCalculation = rounding;
        config.general.generalRoundingMethod = method;
        config.pictures.rate = NumberPicture::fromPicture(QStringLiteral("0.00"));
        config.pictures.amount = NumberPicture::fromPicture(QStringLiteral("0.00"));
        config.pictures.exchange = NumberPicture::fromPicture(QStringLiteral("0.0000"));
        return config;
    }

    // Codes of every tender flagged as default ('T'). The test expects exactly one.
    static QStringList defaults(const MasterFile &file) {
        QSqlQuery query(file.connection().database());
        query.exec(QStringLiteral("SELECT M_CODE FROM MAS_PAYMENT WHERE M_DEFAULT = 'T'"));
        QStringList codes;
        while (query.next())
            codes.append(query.value(0).toString());
        return codes;
    }

    // Stops at the first step that fails and returns false. An empty type is stored as null, so
    // the rules' missing-type check can be reached.
    static bool addTender(Table &table, const QString &code, const QString &type) {
        return table.insert() && table.setValue(MAS_PAYMENT::M_CODE, code) &&
               table.setValue(MAS_PAYMENT::M_PAYTYPE, type.isEmpty() ? QVariant() : type) &&
               table.post();
    }

private slots:
    void setAsDefaultLeavesExactlyOneDefault_data() { TestStore::addDialectRows(); }
    void setAsDefaultLeavesExactlyOneDefault() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        ScriptedMessages messages;
        const RunningConfig settings = config(false, 0);
        MasterFile file(PosMasters::payment(settings.pictures), environment(store, messages));
        int typeWanted = 0;
        // The callback counts how often the rules ask for a type to be chosen. The rules are
        // attached before the file opens.
        PaymentRules rules(file, settings, [&] { ++typeWanted; });
        QVERIFY(file.open());
        Table &table = file.table();

        QVERIFY(addTender(table, "A", "CS"));
        // A posted tender gets "F" in M_DRAWER and M_REMARK5 without the test setting them.
        QCOMPARE(table.text(MAS_PAYMENT::M_DRAWER), QStringLiteral("F"));
        QCOMPARE(table.text(MAS_PAYMENT::M_REMARK5), QStringLiteral("F"));
        QVERIFY(rules.setAsDefault());
        QVERIFY(addTender(table, "B", "CR"));
        // Adding B does not move the default, which stays on A.
        QCOMPARE(defaults(file), QStringList{"A"});
        // Making B the default clears A, leaving a single default, and the cursor stays on B.
        QVERIFY(rules.setAsDefault());
        QCOMPARE(defaults(file), QStringList{"B"});
        QCOMPARE(table.text(MAS_PAYMENT::M_CODE), QStringLiteral("B"));

        // A tender that cannot be saved takes nothing from the standing default.
        QVERIFY(table.locate({MAS_PAYMENT::M_CODE}, {"A"}));
        QVERIFY(table.edit());
        // A is edited to have no type, so it can no longer be saved.
        QVERIFY(table.setValue(MAS_PAYMENT::M_PAYTYPE, QVariant()));
        // The failed save leaves B as the default, gives the missing-type message and calls the
        // callback once.
        QVERIFY(!rules.setAsDefault());
        QCOMPARE(messages.entries().last().text,
                 QStringLiteral("Type Is Nil !\r\nPlease choice one of the selection."));
        QCOMPARE(typeWanted, 1);
        QCOMPARE(defaults(file), QStringList{"B"});
        // The failed edit is still open and must be cancelled.
        QVERIFY(table.cancel());

        QSqlQuery stamp(file.connection().database());
        // Several saves leave a single stamp row for PAYMEN, not one per save.
        QVERIFY(stamp.exec("SELECT COUNT(*) FROM MAS_DATE_UPDATE WHERE M_FILE = 'PAYMEN'"));
        QVERIFY(stamp.next());
        QCOMPARE(stamp.value(0).toInt(), 1);
    }

    void typedNumbersKeepToTheirPictures_data() {
        QTest::addColumn<bool>("rounding");
        QTest::addColumn<int>("method");
        QTest::addColumn<double>("typed");
        QTest::addColumn<double>("rate");     // a discount rate: the rate picture's 2 decimals
        QTest::addColumn<double>("exchange"); // a foreign amount: the currency picture's 4
        // Off keeps the typed value. Nearest turns 12.34567 into 12.35 (2 decimals) and 12.3457 (4
        // decimals). Down gives 12.34 and 12.3456. Up turns 12.34123 into 12.35 and 12.3413.
        QTest::newRow("off") << false << 0 << 12.34567 << 12.34567 << 12.34567;
        QTest::newRow("nearest") << true << 0 << 12.34567 << 12.35 << 12.3457;
        QTest::newRow("down") << true << 1 << 12.34567 << 12.34 << 12.3456;
        QTest::newRow("up") << true << 2 << 12.34123 << 12.35 << 12.3413;
    }
    void typedNumbersKeepToTheirPictures() {
        QFETCH(bool, rounding);
        QFETCH(int, method);
        QFETCH(double, typed);
        QFETCH(double, rate);
        QFETCH(double, exchange);
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        ScriptedMessages messages;
        const RunningConfig settings = config(rounding, method);

        MasterFile discounts(PosMasters::discount(settings.pictures), environment(store, messages));
        // The discount rules are attached before open, so the first insert already has the 0
        // default.
        PosRules::discount(discounts, settings);
        QVERIFY(discounts.open());
        QVERIFY(discounts.table().insert());
        QCOMPARE(discounts.table().number(MAS_DISCOUNT::M_DISCOUNT), 0.0);
        QVERIFY(discounts.table().setValue(MAS_DISCOUNT::M_DISCOUNT, typed));
        // The value read back has already been rounded to the rate picture's 2 decimals under the
        // row's method.
        QCOMPARE(discounts.table().number(MAS_DISCOUNT::M_DISCOUNT), rate);

        MasterFile rates(PosMasters::foreignRate(), environment(store, messages));
        PosRules::foreignRate(rates, settings);
        QVERIFY(rates.open());
        QVERIFY(rates.table().insert());
        // A new foreign-rate record starts with no defaults, so M_LOCAL is null rather than 0.
        QVERIFY(rates.table().value(MAS_EXCHANGE::M_LOCAL).isNull()); // no defaults
        QVERIFY(rates.table().setValue(MAS_EXCHANGE::M_FOREIGN, typed));
        // The foreign amount keeps the exchange picture's 4 decimals.
        QCOMPARE(rates.table().number(MAS_EXCHANGE::M_FOREIGN), exchange);
    }

    void moneyNotesAreKnownByTheirDescription_data() { TestStore::addDialectRows(); }
    void moneyNotesAreKnownByTheirDescription() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        ScriptedMessages messages;
        const RunningConfig settings = config(false, 0);
        MasterFile notes(PosMasters::moneyNote(settings.pictures), environment(store, messages));
        PosRules::moneyNote(notes, settings);
        QVERIFY(notes.open());
        Table &table = notes.table();
        QVERIFY(table.insert());
        // A new money note starts with a rate of 0.
        QCOMPARE(table.number(MAS_MONEYNOTE::M_RATE), 0.0);
        QVERIFY(table.setValue(MAS_MONEYNOTE::M_DESC, " RM 50 "));
        QVERIFY(table.post());
        // Posting trims the description, and the note is then found by that trimmed text through
        // locateCode.
        QCOMPARE(table.text(MAS_MONEYNOTE::M_DESC), QStringLiteral("RM 50"));
        QVERIFY(notes.locateCode("RM 50"));

        QVERIFY(table.insert());
        QVERIFY(table.setValue(MAS_MONEYNOTE::M_DESC, "RM 50"));
        // A second "RM 50" is refused as an existing code, and the record stays in editing so it
        // can be corrected.
        QVERIFY(!table.post());
        QCOMPARE(messages.entries().last().text, QStringLiteral("Found !\r\nCode already exist."));
        QVERIFY(table.isEditing());
    }
};

// Creates the application object and runs every private slot. The moc include serves the Q_OBJECT
// class defined in this .cpp file.
QTEST_MAIN(TestPosRules)
#include "tst_posrules.moc"
