/*
 * Checks how the stock module picks the next free PLU code from a two-digit prefix and a numbered
 * tail. The prefix and tail lengths go into the fixture's settings before start(), so the module
 * reads them. The data rows cover a free range, the highest existing code, a full range, a
 * non-numeric last code, prefixes holding the SQL LIKE wildcards % and _, and a short prefix.
 * Further tests repeat the wildcard case on each SQL dialect, enforce the 15-digit column limit,
 * and check the LIKE pattern AutoPluCode builds, including room for a check digit.
 */
#include "StockFixture.h"

#include "data/SqlRunner.h"
#include "stock/items/AutoPluCode.h"

// "Auto Format Plu Code": the next free code after a prefix.
class TestAutoPluCode : public QObject {
    Q_OBJECT

private slots:
    void nextCode_data() {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("message");
        // The only existing code, 30001, lies outside prefix 20, so counting starts at tail 001
        // and gives 20001 with no message.
        QTest::newRow("none yet") << "20" << QStringList{"30001"} << "20001"
                                  << "";
        // Among the codes under prefix 20, the highest is 20998, so the next is 20998 + 1 = 20999.
        // The four-character 2001 does not raise the result.
        QTest::newRow("highest counts") << "20" << QStringList{"20005", "20998", "2001"} << "20999"
                                        << "";
        // Tail 999 is the largest three-digit value, so no code is left. The call returns an empty
        // optional and shows one message naming the last code.
        QTest::newRow("full") << "20" << QStringList{"20999"} << ""
                              << "Plu Code Full !\r\nLast Plu Code : 20999";
        // 2099X is the last code under the prefix, and its tail cannot be read as a number. The
        // call fails and names that code rather than skipping to 20005.
        QTest::newRow("not numeric") << "20" << QStringList{"20005", "2099X"} << ""
                                     << "Not A Nemeric Value !\r\nLast Plu Code : 2099X";
        // If % were a wildcard, 21999 would match "2%" and the range would be full. The expected
        // 2%006 shows that only the literal 2%005 counts.
        QTest::newRow("% is no wildcard") << "2%" << QStringList{"21999", "2%005"} << "2%006"
                                          << "";
        // If _ were a wildcard, 2A999 would match "2_" and fill the range. Instead nothing
        // matches, and counting starts at 2_001.
        QTest::newRow("_ is no wildcard") << "2_" << QStringList{"2A999"} << "2_001"
                                          << "";
        // A one-character prefix does not match the two-digit prefix setting, so it is refused
        // with a message and no code.
        QTest::newRow("short prefix") << "2" << QStringList{} << ""
                                      << "Invalid Prefix !\r\nPrefix must be 2 digits.";
    }
    void nextCode() {
        QFETCH(QString, prefix);
        QFETCH(QStringList, existing);
        QFETCH(QString, next);
        QFETCH(QString, message);
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        // Prefix of 2 digits plus a tail of 3 digits gives 5-character codes such as 20001.
        f.settings.autoPluCodePrefix = 2;
        f.settings.autoPluCodeCode = 3;
        QVERIFY(f.start());
        for (const QString &plu : existing)
            f.addItem(plu);
        // value_or(QString()) turns a refused call into an empty string, so failing rows compare
        // against their empty next column.
        QCOMPARE(f.module->nextAutoPluCode(prefix).value_or(QString()), next);
        // A successful call must show no message at all, and a failing one exactly one.
        QCOMPARE(f.messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    void prefixWildcardsOnBothEngines_data() { TestStore::addDialectRows(); }
    void prefixWildcardsOnBothEngines() {
        QFETCH(SqlDialect, dialect);
        StockFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        f.settings.autoPluCodePrefix = 2;
        f.settings.autoPluCodeCode = 3;
        QVERIFY(f.start());
        // 21999 and 2A999 would only match if the engine honoured wildcards. 2%005 and 2_004 are
        // the literal matches that must drive the result.
        for (const char *plu : {"21999", "2%005", "2A999", "2_004"})
            f.addItem(QLatin1String(plu));
        // Each prefix finds only its own literal code and adds one: 2%005 gives 2%006, and 2_004
        // gives 2_005.
        QCOMPARE(f.module->nextAutoPluCode("2%").value_or(QString()), QStringLiteral("2%006"));
        QCOMPARE(f.module->nextAutoPluCode("2_").value_or(QString()), QStringLiteral("2_005"));
        QVERIFY(f.messages.entries().isEmpty());
    }

    // The code must fit the PLU code column, on every engine.
    void codeFitsTheColumn_data() { TestStore::addDialectRows(); }
    void codeFitsTheColumn() {
        QFETCH(SqlDialect, dialect);
        StockFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        f.settings.autoPluCodePrefix = 2;
        // 2 + 13 = 15 digits, the most the PLU code column holds, so the first code is 20 followed
        // by thirteen digits ending in 1.
        f.settings.autoPluCodeCode = 13;
        QVERIFY(f.start());
        QCOMPARE(f.module->nextAutoPluCode("20").value_or(QString()),
                 QStringLiteral("200000000000001"));
        // 2 + 14 = 16 digits no longer fits. The module is restarted so it reads the changed
        // setting.
        f.settings.autoPluCodeCode = 14;
        QVERIFY(f.startModule());
        QVERIFY(!f.module->nextAutoPluCode("20"));
        QCOMPARE(f.messages.texts(),
                 QStringList{"Plu Code Full !\r\nPrefix + Code longer than 15 digits."});
    }

    void patternLeavesRoomForTheCheckDigit_data() {
        QTest::addColumn<int>("codeDigits");
        QTest::addColumn<bool>("ean8");
        QTest::addColumn<bool>("ean13");
        QTest::addColumn<QString>("pattern");
        // 2 + 10 = 12 digits is one short of EAN-13, so with EAN-13 on, one more position is kept
        // for the check digit: 13 in all.
        QTest::newRow("13 positions") << 10 << false << true << "20___________";
        // With EAN-13 off, the same 12 digits get no extra position.
        QTest::newRow("12 without EAN-13") << 10 << false << false << "20__________";
        // 2 + 3 = 5 digits is not one short of any EAN length, so no extra position is added even
        // with EAN-13 on.
        QTest::newRow("5 positions") << 3 << false << true << "20___";
        // 2 + 5 = 7 digits is one short of EAN-8, so one position is added: 8 in all.
        QTest::newRow("8 positions") << 5 << true << false << "20______";
    }
    void patternLeavesRoomForTheCheckDigit() {
        QFETCH(int, codeDigits);
        QFETCH(bool, ean8);
        QFETCH(bool, ean13);
        QFETCH(QString, pattern);
        StockSettings settings;
        settings.autoPluCodePrefix = 2;
        settings.autoPluCodeCode = codeDigits;
        settings.ean.pluEan8 = ean8;
        settings.ean.pluEan13 = ean13;
        ScriptedMessages messages;
        // pattern() is called with a default QSqlDatabase, so building the pattern is checked
        // without any query.
        SqlRunner sql(QSqlDatabase(), messages);
        QCOMPARE(AutoPluCode(sql, settings, messages).pattern("20"), pattern);
    }
};

QTEST_GUILESS_MAIN(TestAutoPluCode)
#include "tst_autoplucode.moc"
