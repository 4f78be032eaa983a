/*
 * Checks the three AttributeSizeNames steps on memo text. lines() splits the memo into names, and
 * cutLongNames() trims each name to 10 characters and reports each cut through Messages.
 * removeBlankLines() then drops empty and whitespace-only lines, and each step returns whether it
 * changed the list.
 */
#include "core/ScriptedMessages.h"
#include "masters/size/AttributeSizeNames.h"

#include <QTest>

// Attribute and size names: cut to 10 characters with a warning each, blank lines removed.
class TestAttributeSizeNames : public QObject {
    Q_OBJECT

private slots:
    void cleaning_data() {
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QStringList>("cleaned");
        QTest::addColumn<QStringList>("warnings");
        // Each warning is kTooLong, a blank line, then "old To new".
        const QString warning = AttributeSizeNames::kTooLong + "\r\n\r\n";
        QTest::newRow("an 11-character size")
            << "S\r\nExtraLarge1\r\n"
            << QStringList{"S", "ExtraLarge"} << QStringList{warning + "ExtraLarge1 To ExtraLarge"};
        QTest::newRow("two long names, warned from the last line up")
            << "Burgundy red\nNavy blue dark\n"
            << QStringList{"Burgundy r", "Navy blue "}
            << QStringList{warning + "Navy blue dark To Navy blue ",
                           warning + "Burgundy red To Burgundy r"};
        QTest::newRow("two blank lines in the middle")
            << "Red\r\n\r\n   \r\nBlue" << QStringList{"Red", "Blue"} << QStringList{};
        QTest::newRow("already clean") << "Red\r\nBlue\r\n"
                                       << QStringList{"Red", "Blue"} << QStringList{};
    }
    void cleaning() {
        QFETCH(QString, memo);
        QFETCH(QStringList, cleaned);
        QFETCH(QStringList, warnings);
        ScriptedMessages messages;
        QStringList names = AttributeSizeNames::lines(memo);
        const bool cut = AttributeSizeNames::cutLongNames(names, messages);
        const bool removed = AttributeSizeNames::removeBlankLines(names);
        QCOMPARE(names, cleaned);
        QCOMPARE(messages.texts(), warnings);
        // The two flags together must be true exactly when the cleaned list differs from the plain
        // split of the memo.
        QCOMPARE(cut || removed, AttributeSizeNames::lines(memo) != cleaned);
    }
};

QTEST_GUILESS_MAIN(TestAttributeSizeNames)
#include "tst_attributesizenames.moc"
