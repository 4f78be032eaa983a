/*
 * Drives the supplier window and its terms dialog as a user would, under a FakeFileWindowHost that
 * supplies settings, rights, number pictures and scripted answers to questions. The window is
 * created through its only factory. Clicks go to navigator buttons and typing goes to the widgets
 * the FieldMapper binds to each column. Results are then read from the table, from the widgets, or
 * with SQL on the window's own connection. The terms dialog is built over the window's terms
 * table, so it works on the same records the window holds.
 */
#include "columns/MAS_SUPPLIER.h"
#include "data/DatabaseConnection.h"
#include "data/ui/EditPageFit.h"
#include "data/ui/FakeFileWindowHost.h"
#include "data/ui/FieldMapper.h"
#include "masters/supplier/SupplierWindows.h"
#include "masters/supplier/ui/SupplierWindowFactories.h"
#include "masters/supplier/ui/TdlgTermsMain.h"
#include "masters/supplier/ui/TfrmSupplier.h"
#include "support/TestStore.h"

#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

// The supplier window and its terms dialog as the user meets them.
class TestSupplierWindow : public QObject {
    Q_OBJECT

private:
    using Command = FileNavigator::Command;

    // Returns null unless there is exactly one factory and it carries window number 21, or when
    // the created window isn't a TfrmSupplier. Callers verify the pointer before using it.
    static std::unique_ptr<TfrmSupplier> openSupplier(FakeFileWindowHost &host) {
        const QList<FileWindowFactory> factories = SupplierWindowFactories::factories();
        if (factories.size() != 1 || factories.first().windowNumber != 21)
            return {};
        return std::unique_ptr<TfrmSupplier>(
            qobject_cast<TfrmSupplier *>(factories.first().create(host)));
    }

    // Null when the field has no bound widget or the widget isn't a QLineEdit.
    static QLineEdit *lineEdit(const FieldMapper &mapper, const QString &field) {
        return qobject_cast<QLineEdit *>(mapper.widgetFor(field));
    }

private slots:
    // A supplier is added on the edit page, and its credit term in the dialog beside it; the
    // forecast shows by the running amount picture.
    void supplierAndTermAddedThroughTheWindow() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        FakeFileWindowHost host(store.settings(), store.folder());
        // With this picture, the typed forecast 1234.5 is shown as "1,234.500" once posted.
        host.config.pictures.amount = NumberPicture::fromPicture(QStringLiteral("#,##0.000"));
        std::unique_ptr<TfrmSupplier> window = openSupplier(host);
        QVERIFY(window);
        window->show();
        window->activateWindow();
        // Waits for activation so that the key clicks below reach the focused widget.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QCOMPARE(window->caption(), QStringLiteral("Supplier"));

        QTest::mouseClick(window->navigator().button(Command::Insert), Qt::LeftButton);
        const FieldMapper &mapper = window->mapper();
        // The insert has already filled the day field with its default "0".
        QCOMPARE(lineEdit(mapper, MAS_SUPPLIER::M_DAY)->text(), QStringLiteral("0"));
        QTest::keyClicks(lineEdit(mapper, MAS_SUPPLIER::M_CODE), "ACME");
        QTest::keyClicks(lineEdit(mapper, MAS_SUPPLIER::M_FORECAST), "1234.5");
        // The lead time steps by whole days.
        auto *leadTime = qobject_cast<QDoubleSpinBox *>(mapper.widgetFor(MAS_SUPPLIER::M_LEADTIME));
        QVERIFY(leadTime);
        QCOMPARE(leadTime->value(), 0.0);
        leadTime->setFocus();
        // Two Up presses from 0.0 leave 2, which the table reads as the text "2" after the post.
        QTest::keyClick(leadTime, Qt::Key_Up);
        QTest::keyClick(leadTime, Qt::Key_Up);
        QTest::mouseClick(window->navigator().button(Command::Post), Qt::LeftButton);
        QCOMPARE(window->table().state(), Table::State::Browse);
        QCOMPARE(window->table().text(MAS_SUPPLIER::M_LEADTIME), QStringLiteral("2"));
        QCOMPARE(lineEdit(mapper, MAS_SUPPLIER::M_FORECAST)->text(), QStringLiteral("1,234.500"));
        auto *updated = qobject_cast<QDateTimeEdit *>(mapper.widgetFor(MAS_SUPPLIER::M_UPDATE));
        // The update time has a widget, but it is read-only, and the post has set it to today.
        QVERIFY(updated && updated->isReadOnly());
        QCOMPARE(updated->date(), QDate::currentDate());

        // Built over window->terms(), so anything posted here goes to the table the window shares.
        TdlgTermsMain terms(window->terms(), host, window.get());
        terms.show();
        QVERIFY(QTest::qWaitForWindowExposed(&terms));
        QCOMPARE(terms.windowTitle(), QStringLiteral("Supplier->Terms Maintenance"));
        QVERIFY(terms.navigator().button(Command::Search)->isHidden());
        QTest::mouseClick(terms.navigator().button(Command::Insert), Qt::LeftButton);
        QLineEdit *termCode = lineEdit(terms.mapper(), QStringLiteral("M_CODE"));
        // Focus moves to the code field after the click, so this polls rather than checking once.
        QTRY_VERIFY(termCode->hasFocus());
        QTest::keyClicks(termCode, "NET30");
        QTest::keyClicks(lineEdit(terms.mapper(), QStringLiteral("M_DAY")), "30");
        // Closing with the term still being inserted asks first; Yes saves it.
        host.scripted.answer(true);
        QTest::mouseClick(terms.closeButton(), Qt::LeftButton);
        QVERIFY(!terms.isVisible());
        QCOMPARE(host.scripted.texts(), QStringList{"Save changes?"});
        // Reads the stored row directly to prove that closing saved the day value 30.
        QSqlQuery stored(window->file().connection().database());
        QVERIFY(stored.exec("SELECT M_DAY FROM MAS_TERMS WHERE M_CODE = 'NET30'"));
        QVERIFY(stored.next());
        QCOMPARE(stored.value(0).toInt(), 30);
    }

    // Without the right to change master files the terms can be looked at, not changed.
    void withoutChangeRightTheTermsOnlyShow() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        FakeFileWindowHost host(store.settings(), store.folder());
        // Only the delete right is held. The commands checked below are disabled anyway, so delete
        // alone doesn't open the terms for change.
        host.rights = {MasterFile::kDeleteRight};
        {
            // Scoped so this connection closes once the NET30 row is in and before the window
            // opens.
            DatabaseConnection fixture(QStringLiteral("CoFixture"), DatabaseAlias::QuorApp,
                                       store.settings());
            QSqlQuery insert(fixture.database());
            QVERIFY(insert.exec("INSERT INTO MAS_TERMS (M_CODE, M_DAY) VALUES ('NET30', 30)"));
        }
        std::unique_ptr<TfrmSupplier> window = openSupplier(host);
        QVERIFY(window);
        TdlgTermsMain terms(window->terms(), host, window.get());
        for (Command command : {Command::Insert, Command::Delete, Command::Edit, Command::Post})
            QVERIFY(!terms.navigator().isCommandEnabled(command));
        // Refresh stays available while all four changing commands are disabled.
        QVERIFY(terms.navigator().isCommandEnabled(Command::Refresh));
        QLineEdit *code = lineEdit(terms.mapper(), QStringLiteral("M_CODE"));
        QCOMPARE(code->text(), QStringLiteral("NET30"));
        QVERIFY(code->isReadOnly());
        // Running Insert directly, not just via a disabled button, still leaves the terms table
        // browsing.
        terms.runCommand(Command::Insert);
        QCOMPARE(window->terms().state(), Table::State::Browse);
    }

    // The edit page fits a maximised window on a 1366x768 screen.
    void editPageFitsTheScreen() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        FakeFileWindowHost host(store.settings(), store.folder());
        std::unique_ptr<TfrmSupplier> window = openSupplier(host);
        QVERIFY(window);
        // An empty text means the page fits; otherwise the text describes the misfit and becomes
        // the failure message.
        const QString misfit = editPageMisfit(*window);
        QVERIFY2(misfit.isEmpty(), qPrintable(misfit));
    }
};

QTEST_MAIN(TestSupplierWindow)
#include "tst_supplierwindow.moc"
