#include "config/RecordCountPages.h"
#include "config/ui/TdlgRecord.h"
#include "core/Progress.h"
#include "core/ScriptedMessages.h"
#include "data/DatabaseConnection.h"
#include "setup/DemoData.h"
#include "support/TestStore.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

// The record-count window: only ticked pages are counted, the label says how it ended.
class TestTdlgRecord : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestStore> m_store;

    static QStringList counts(TdlgRecord &dialog, int page) {
        QStringList shown;
        QTreeWidget *list = dialog.pageList(page);
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            shown.append(list->topLevelItem(row)->text(2));
        return shown;
    }

    static void countAndWait(TdlgRecord &dialog) {
        QSignalSpy finished(&dialog, &TdlgRecord::countingFinished);
        dialog.count();
        if (finished.isEmpty())
            QVERIFY(finished.wait(60000));
    }

private slots:
    void initTestCase() {
        m_store = std::make_unique<TestStore>(SqlDialect::Sqlite);
        QVERIFY2(m_store->isReady(), qPrintable(m_store->errorText()));
        DatabaseConnection setUp(QStringLiteral("demo"), DatabaseAlias::QuorApp,
                                 m_store->settings());
        NullProgress progress;
        QVERIFY(DemoData::install(setUp, 20, progress).ok);
    }

    void opensWithNothingCounted() {
        ScriptedMessages messages;
        TdlgRecord dialog(m_store->settings(), QStringLiteral("ADMIN"), messages);
        QCOMPARE(dialog.pages()->tabText(0), QStringLiteral("   System   "));
        QCOMPARE(dialog.pages()->tabText(2), QStringLiteral("    Stock    "));
        QCOMPARE(dialog.tableLabel(), QStringLiteral("<None>"));
        for (int page = 0; page < 3; ++page) {
            QVERIFY(!dialog.pageBox(page)->isChecked());
            QCOMPARE(counts(dialog, page),
                     QStringList(dialog.pageList(page)->topLevelItemCount(), QStringLiteral("0")));
        }
    }

    void nothingTickedCountsNothing() {
        ScriptedMessages messages;
        TdlgRecord dialog(m_store->settings(), QStringLiteral("ADMIN"), messages);
        countAndWait(dialog);
        QCOMPARE(dialog.tableLabel(), QStringLiteral("<No Define>"));
        QCOMPARE(counts(dialog, 0), QStringList(4, QStringLiteral("0")));
        QVERIFY(messages.entries().isEmpty());
    }

    // Only the ticked page changes; the demo chain's stores stay uncounted on the system page.
    void onlyTickedPagesAreCounted() {
        ScriptedMessages messages;
        TdlgRecord dialog(m_store->settings(), QStringLiteral("ADMIN"), messages);
        dialog.pageBox(1)->setChecked(true);
        countAndWait(dialog);
        QCOMPARE(dialog.tableLabel(), QStringLiteral("<Completed>"));
        QCOMPARE(dialog.pages()->currentIndex(), 1);
        QCOMPARE(counts(dialog, 0), QStringList(4, QStringLiteral("0")));
        const QStringList application = counts(dialog, 1);
        const int brand = 11; // MAS_BRAND
        QCOMPARE(recordCountPages().at(1).rows.at(brand).table, QStringLiteral("MAS_BRAND"));
        QVERIFY(application.at(brand).toInt() > 0);
        QVERIFY(messages.entries().isEmpty());
    }

    // The ledgers this installation holds lack their count column: the engine's message names
    // them once at the end, and the rows after them are counted.
    void refusedTablesAreReportedAfterTheRest() {
        ScriptedMessages messages;
        TdlgRecord dialog(m_store->settings(), QStringLiteral("ADMIN"), messages);
        dialog.pageBox(2)->setChecked(true);
        countAndWait(dialog);
        QCOMPARE(dialog.pages()->currentIndex(), 2);
        QCOMPARE(messages.entries().size(), 1);
        QCOMPARE(messages.entries().first().kind, ScriptedMessages::Kind::Error);
        QVERIFY(messages.entries().first().text.startsWith(QStringLiteral("STK_MLEDGER : ")));
        QCOMPARE(dialog.tableLabel(), QStringLiteral("<Completed>"));
    }
};

QTEST_MAIN(TestTdlgRecord)
#include "tst_tdlgrecord.moc"
