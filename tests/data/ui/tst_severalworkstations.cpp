/*
 * Tests how an open store-type maintenance window shows writes made through a second connection to
 * the same store. OpenWindow inserts HYP and MIN through that other connection before it builds
 * the TfrmFileMain, so the window opens on both rows. Tests then write through otherSaves() and
 * wait, with timeouts, for the grid, the table state or the host's recorded messages to show the
 * change. Most tests run once per SQL dialect through addDialectRows(); the lock test runs on
 * SQLite only.
 */
#include "data/DatabaseConnection.h"
#include "data/SqlRunner.h"
#include "data/table/Table.h"
#include "data/ui/BrowseGrid.h"
#include "data/ui/FakeFileWindowHost.h"
#include "data/ui/FieldMapper.h"
#include "data/ui/GridModel.h"
#include "data/ui/StoreWaitNotice.h"
#include "data/ui/TfrmFileMain.h"
#include "support/StoreLockHolder.h"
#include "support/TestStore.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

MasterFileDefinition storeTypes() {
    MasterFileDefinition definition;
    definition.caption = QStringLiteral("Store Type");
    definition.tableName = QStringLiteral("MAS_STORETYPE");
    definition.connectionName = QStringLiteral("CoStoreTypeDB");
    // Rows are ordered by code, so HYP comes before MIN, and later AAA first and ZZZ last.
    definition.order = {QStringLiteral("M_CODE")};
    definition.gridColumns = {
        {QStringLiteral("M_CODE"), QStringLiteral("Code"), 11, {}, false},
        {QStringLiteral("M_DESC"), QStringLiteral("Description"), 30, {}, false}};
    definition.editFields = {{QStringLiteral("M_CODE"), QStringLiteral("Code")},
                             {QStringLiteral("M_DESC"), QStringLiteral("Description")}};
    return definition;
}

// The store-type window as a clerk has it open on one workstation, with another workstation's
// connection beside it.
struct OpenWindow {
    // Members start in declaration order: host, then the other connection, which seeds the rows
    // before the window exists, so its first load includes them.
    explicit OpenWindow(const TestStore &store)
        : host(store.settings(), store.folder()),
          other(QStringLiteral("CoOtherWorkstation"), DatabaseAlias::QuorApp, store.settings()) {
        SqlRunner(other.database())
            .run(QStringLiteral("INSERT INTO MAS_STORETYPE (M_CODE, M_DESC) VALUES "
                                "('HYP', 'Hypermarket'), ('MIN', 'Minimart')"));
        window = std::make_unique<TfrmFileMain>(storeTypes(), host);
        window->resize(900, 600);
        window->show();
    }
    QString shownDescription(int row) const {
        const GridModel &grid = window->browseGrid().gridModel();
        // Column 1 is M_DESC, the second entry of gridColumns.
        return grid.data(grid.index(row, 1)).toString();
    }
    void click(FileNavigator::Command command) {
        // Clicks the navigator button, so the command goes through the window as a user's click
        // would.
        QTest::mouseClick(window->navigator().button(command), Qt::LeftButton);
    }
    QLineEdit *description() const {
        // qobject_cast gives null if the widget bound to M_DESC is not a QLineEdit.
        return qobject_cast<QLineEdit *>(window->mapper().widgetFor(QStringLiteral("M_DESC")));
    }
    bool otherSaves(const QString &sql, const QVariantList &values = {}) {
        return SqlRunner(other.database()).run(sql, values);
    }
    int shownRows() const { return window->browseGrid().gridModel().rowCount(); }

    FakeFileWindowHost host;
    DatabaseConnection other;
    // Declared last, so the window is destroyed before the host and the other connection.
    std::unique_ptr<TfrmFileMain> window;
};

} // namespace

// What a clerk sees of another workstation's work in an open window.
class TestSeveralWorkstations : public QObject {
    Q_OBJECT

private slots:
    // Another workstation's save shows by itself within a couple of seconds; the record the clerk
    // is editing is left alone until it is saved.
    void otherSavesShowWithoutRefresh_data() { TestStore::addDialectRows(); }
    void otherSavesShowWithoutRefresh() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        OpenWindow w(store);
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        // Row 1 is MIN in code order.
        QCOMPARE(w.shownDescription(1), QStringLiteral("Minimart"));

        QVERIFY(w.otherSaves(QStringLiteral(
            "UPDATE MAS_STORETYPE SET M_DESC = 'Mini market' WHERE M_CODE = 'MIN'")));
        // No refresh is called; the change must show within 2.5 s while the current record stays
        // HYP.
        QTRY_COMPARE_WITH_TIMEOUT(w.shownDescription(1), QStringLiteral("Mini market"), 2500);
        QCOMPARE(w.window->table().text(QStringLiteral("M_CODE")), QStringLiteral("HYP"));

        w.click(FileNavigator::Command::Edit);
        // The text is appended, giving "Hypermarket West" as checked below.
        QTest::keyClicks(w.description(), QStringLiteral(" West"));
        QVERIFY(w.otherSaves(QStringLiteral(
            "INSERT INTO MAS_STORETYPE (M_CODE, M_DESC) VALUES ('SUP', 'Supermarket')")));
        // Waits about as long as the pickup above took, to show the insert does not replace the
        // record being edited.
        QTest::qWait(2 * 1000);
        QCOMPARE(w.window->table().state(), Table::State::Edit);
        QCOMPARE(w.description()->text(), QStringLiteral("Hypermarket West"));
        w.click(FileNavigator::Command::Post);
        // After the post the new row shows at index 2: HYP, MIN, SUP in code order.
        QTRY_COMPARE_WITH_TIMEOUT(w.shownDescription(2), QStringLiteral("Supermarket"), 2500);
        QCOMPARE(w.shownDescription(0), QStringLiteral("Hypermarket West"));
    }

    // An idle window shows every change another workstation makes, whether they come one at a
    // time with the window idle in between or many at once, several to the same row.
    void idleWindowShowsEveryChange_data() { TestStore::addDialectRows(); }
    void idleWindowShowsEveryChange() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        OpenWindow w(store);
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        const QString update =
            QStringLiteral("UPDATE MAS_STORETYPE SET M_DESC = ? WHERE M_CODE = ?");
        for (const QString &description : {QStringLiteral("Corner shop"), QStringLiteral("Kiosk"),
                                           QStringLiteral("Outlet"), QStringLiteral("Depot")}) {
            // Each change is waited for, up to 10 s, before the next is made.
            QVERIFY(w.otherSaves(update, {description, QStringLiteral("MIN")}));
            QTRY_COMPARE_WITH_TIMEOUT(w.shownDescription(1), description, 10000);
        }
        // Three quick updates to the same row with no wait; only the last must show.
        for (const QString &description :
             {QStringLiteral("Warehouse club"), QStringLiteral("Cash and carry"),
              QStringLiteral("Superstore")})
            QVERIFY(w.otherSaves(update, {description, QStringLiteral("HYP")}));
        QVERIFY(w.otherSaves(QStringLiteral("INSERT INTO MAS_STORETYPE (M_CODE, M_DESC) VALUES "
                                            "('AAA', 'Arcade'), ('ZZZ', 'Zone')")));
        QVERIFY(w.otherSaves(QStringLiteral("DELETE FROM MAS_STORETYPE WHERE M_CODE = 'MIN'")));
        // MIN deleted and AAA and ZZZ added leave three rows, AAA, HYP, ZZZ, with HYP at index 1.
        QTRY_COMPARE_WITH_TIMEOUT(w.shownRows(), 3, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(w.shownDescription(1), QStringLiteral("Superstore"), 10000);
        QCOMPARE(w.shownDescription(0), QStringLiteral("Arcade"));
        QCOMPARE(w.shownDescription(2), QStringLiteral("Zone"));
        // The current record stays HYP although rows were added before it.
        QCOMPARE(w.window->table().text(QStringLiteral("M_CODE")), QStringLiteral("HYP"));
    }

    // Both edited the same record: the later post is refused in words, the clerk's typing stays,
    // and Cancel shows what the other workstation saved.
    void conflictIsToldAndTheTypingKept_data() { TestStore::addDialectRows(); }
    void conflictIsToldAndTheTypingKept() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        OpenWindow w(store);
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        w.click(FileNavigator::Command::Edit);
        QTest::keyClicks(w.description(), QStringLiteral(" North"));
        // The other workstation changes HYP after the clerk began editing it, so the clerk's post
        // must be refused.
        QVERIFY(w.otherSaves(
            QStringLiteral("UPDATE MAS_STORETYPE SET M_DESC = 'Big box' WHERE M_CODE = 'HYP'")));
        w.click(FileNavigator::Command::Post);
        // scripted.texts() holds every message the window asked the host to show.
        QCOMPARE(w.host.scripted.texts(),
                 QStringList{QStringLiteral("Record changed or deleted by another user.")});
        QCOMPARE(w.window->table().state(), Table::State::Edit);
        QCOMPARE(w.description()->text(), QStringLiteral("Hypermarket North"));
        w.click(FileNavigator::Command::Cancel);
        // Cancel drops the typing and shows the value the other workstation saved.
        QCOMPARE(w.description()->text(), QStringLiteral("Big box"));
    }

    // A save behind another workstation's write waits with a wait cursor and a notice, and goes in
    // when that one is done.
    void waitingSaveSaysSo() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        OpenWindow w(store);
        StoreWaitNotice notice;
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        w.click(FileNavigator::Command::Edit);
        QTest::keyClicks(w.description(), QStringLiteral(" East"));
        StoreLockHolder holder(store.settings(), 1200);
        holder.hold();
        bool cursorShown = false;
        QString noticeShown;
        // Fires 700 ms later, while the post is waiting behind the held lock, and records the
        // cursor and any visible top-level label.
        QTimer::singleShot(700, [&] {
            cursorShown = QApplication::overrideCursor() != nullptr;
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (auto *label = qobject_cast<QLabel *>(top); label && label->isVisible())
                    noticeShown = label->text();
            }
        });
        w.click(FileNavigator::Command::Post);
        // Waits for the holder to finish before checking what the timer saw.
        holder.wait();
        QVERIFY(cursorShown);
        QVERIFY2(noticeShown.startsWith(QStringLiteral("Another workstation is saving.")),
                 qPrintable(noticeShown));
        QCOMPARE(w.window->table().state(), Table::State::Browse);
        QCOMPARE(w.shownDescription(0), QStringLiteral("Hypermarket East"));
        // The wait cursor may be removed after the post returns, so this is retried.
        QTRY_VERIFY(QApplication::overrideCursor() == nullptr);
    }
};

QTEST_MAIN(TestSeveralWorkstations)
#include "tst_severalworkstations.moc"
