/*
 * Drives the colour and size template window, TfrmColorSize, to check how its memo lists of
 * attributes (M_ROW) and sizes (M_COLUMN) are cleaned, printed, sorted and erased. Session sets up
 * a store, a fake host whose messages can be replaced, and the window placed on template T1. It
 * also opens a direct connection that seeds T1 and later reads what was stored. Cleaning is
 * triggered by moving the focus out of a list widget found through the window's field mapper. The
 * checks compare the window's table or the stored column, split with AttributeSizeNames::lines(),
 * while sort and erase answer a question through the host's scripted messages.
 */
#include "columns/MAS_COLORSIZE.h"
#include "data/DatabaseConnection.h"
#include "data/ui/EditPageFit.h"
#include "data/ui/FakeFileWindowHost.h"
#include "data/ui/FieldMapper.h"
#include "data/ui/ModalMessages.h"
#include "masters/pos/ui/WindowWalk.h"
#include "masters/size/AttributeSizeNames.h"
#include "masters/size/ColorSizeRules.h"
#include "masters/size/ui/TfrmColorSize.h"
#include "support/TestStore.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

// The attribute and size templates as the user keeps them: lists cleaned when left, sorted and
// emptied after a question.
class TestColorSizeWindow : public QObject {
    Q_OBJECT

private:
    // Members are destroyed in reverse order of declaration, so the window goes before the
    // connection and host it was built with, and the store goes last.
    struct Session {
        TestStore store{SqlDialect::Sqlite};
        std::unique_ptr<FakeFileWindowHost> host;
        std::unique_ptr<DatabaseConnection> direct;
        std::unique_ptr<TfrmColorSize> window;

        // messagesInstead, when given, replaces the host's scripted messages, as
        // oneWarningPerLongName does with real modal boxes.
        bool start(Messages *messages = nullptr) {
            host = std::make_unique<FakeFileWindowHost>(store.settings(), store.folder());
            host->messagesInstead = messages;
            direct = std::make_unique<DatabaseConnection>(QStringLiteral("CoTestSize"),
                                                          DatabaseAlias::QuorApp, store.settings());
            // T1 is seeded before the window exists so the window loads it; it has two attributes
            // and two sizes, each with a code.
            QSqlQuery(direct->database())
                .exec("INSERT INTO MAS_COLORSIZE (M_CODE, M_DESC, M_ROW, M_COLOR_CODE, M_COLUMN, "
                      "M_SIZE_CODE) VALUES ('T1', 'Shirts', 'Red\r\nBlue\r\n', 'R\r\nB\r\n', "
                      "'M\r\nS\r\n', '2\r\n1\r\n')");
            window = std::make_unique<TfrmColorSize>(*host);
            // True only if the window's table can move to T1.
            return window->table().locate({"M_CODE"}, {"T1"});
        }
        // Reads a column straight from the database, bypassing the window, so it shows only what
        // was posted; it is empty when T1 is missing.
        QString stored(const QString &column) {
            QSqlQuery query(direct->database());
            query.exec(
                QStringLiteral("SELECT %1 FROM MAS_COLORSIZE WHERE M_CODE = 'T1'").arg(column));
            return query.next() ? query.value(0).toString() : QString();
        }
        QPlainTextEdit *memo(const QString &field) {
            // Null when the widget mapped to the field is not a QPlainTextEdit.
            return qobject_cast<QPlainTextEdit *>(window->mapper().widgetFor(field));
        }
    };

private slots:
    // Typed names wait for the user's post, cleaned; names cleaned in a record not being edited
    // are posted at once.
    void leavingAListCleansTheNames() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.store);
        QVERIFY(s.start());
        s.window->showEditPage();
        s.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.window.get()));
        QPlainTextEdit *sizes = s.memo(MAS_COLORSIZE::M_COLUMN);
        QVERIFY(sizes);
        sizes->setFocus();
        // Adds one over-long name and a blank line; the focus moves away next, which is what
        // triggers the cleaning.
        sizes->setPlainText("M\n\nExtraLarge1\n");
        s.memo(MAS_COLORSIZE::M_ROW)->setFocus();
        QCOMPARE(s.host->scripted.texts(),
                 QStringList{AttributeSizeNames::kTooLong + "\r\n\r\nExtraLarge1 To ExtraLarge"});
        Table &templates = s.window->table();
        QCOMPARE(AttributeSizeNames::lines(templates.text("M_COLUMN")),
                 (QStringList{"M", "ExtraLarge"}));
        // The record typed into stays in edit, and the cleaned names wait for this post.
        QVERIFY(templates.isEditing());
        QVERIFY(templates.post());

        QSqlQuery(s.direct->database())
            .exec("UPDATE MAS_COLORSIZE SET M_ROW = 'Red\r\n\r\n \r\nBlue\r\n'");
        templates.refresh();
        sizes->setFocus();
        // Leaving the sizes list also cleans M_ROW, and because the record was not being edited,
        // the result is already in the database.
        s.memo(MAS_COLORSIZE::M_SIZE_CODE)->setFocus();
        QCOMPARE(AttributeSizeNames::lines(s.stored("M_ROW")), (QStringList{"Red", "Blue"}));
        QVERIFY(!templates.isEditing());
    }

    // Two over-long names typed into the shown window: one real warning box for each, one at a
    // time, although each box takes the focus from the list just entered.
    void oneWarningPerLongName() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.store);
        ModalMessages modal;
        QVERIFY(s.start(&modal));
        s.window->showEditPage();
        s.window->show();
        // Needs an active window because real modal boxes are shown and must take the focus.
        QVERIFY(QTest::qWaitForWindowActive(s.window.get()));
        QPlainTextEdit *sizes = s.memo(MAS_COLORSIZE::M_COLUMN);
        QTest::mouseClick(sizes->viewport(), Qt::LeftButton);
        // Ctrl+End puts the cursor after the stored "M\r\nS\r\n", so the names typed go on new
        // lines.
        QTest::keyClick(sizes, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(sizes, "ExtraLarge1");
        QTest::keyClick(sizes, Qt::Key_Return);
        QTest::keyClicks(sizes, "ExtraLarge22");
        QPlainTextEdit *attributes = s.memo(MAS_COLORSIZE::M_ROW);
        QTest::mouseClick(attributes->viewport(), Qt::LeftButton);
        // QTRY_COMPARE keeps the event loop running until no modal box is left.
        QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
        const QString warning = AttributeSizeNames::kTooLong + "\r\n\r\n";
        // The boxes warn from the last name up, the same order as in the plain cleaning test.
        QCOMPARE(modal.texts(), (QStringList{warning + "ExtraLarge22 To ExtraLarge",
                                             warning + "ExtraLarge1 To ExtraLarge"}));
        // Though each box takes the focus from the list, no second box opens while one is shown.
        QCOMPARE(modal.mostShownAtOnce(), 1);
        QCOMPARE(AttributeSizeNames::lines(s.window->table().text(MAS_COLORSIZE::M_COLUMN)),
                 (QStringList{"M", "S", "ExtraLarge", "ExtraLarge"}));
    }

    // The first template of an empty table keeps the same rules while it is inserted.
    void firstTemplateIsCleanedToo() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        FakeFileWindowHost host(store.settings(), store.folder());
        TfrmColorSize window(host);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Starts from an empty table, so this insert is the first template.
        QVERIFY(window.table().isEmpty());
        QTest::mouseClick(window.navigator().button(FileNavigator::Command::Insert),
                          Qt::LeftButton);
        QVERIFY(window.table().state() == Table::State::Insert);
        auto *names =
            qobject_cast<QPlainTextEdit *>(window.mapper().widgetFor(MAS_COLORSIZE::M_ROW));
        QTest::mouseClick(names->viewport(), Qt::LeftButton);
        QTest::keyClicks(names, "AnotherLongName");
        // Three returns leave two blank lines between the two names, and the cleaning removes
        // both.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(names, Qt::Key_Return);
        QTest::keyClicks(names, "Grey");
        window.mapper().widgetFor(MAS_COLORSIZE::M_COLUMN)->setFocus();
        QCOMPARE(host.scripted.texts(), QStringList{AttributeSizeNames::kTooLong +
                                                    "\r\n\r\nAnotherLongName To AnotherLon"});
        QCOMPARE(AttributeSizeNames::lines(window.table().text(MAS_COLORSIZE::M_ROW)),
                 (QStringList{"AnotherLon", "Grey"}));
        // Cleaning the list does not post the record being inserted.
        QVERIFY(window.table().state() == Table::State::Insert);
    }

    // The window's listing prints every name kept in the memo columns, one under the other, each
    // whole in its box and above the next template (the host fails on any text a box cuts).
    void listingPrintsTheNames() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        PrintingHost host(store.settings(), store.folder());
        TfrmColorSize window(host);
        // Rows are inserted on the window's own connection and loaded with refresh() before
        // printing.
        QSqlQuery insert(window.file().connection().database());
        QVERIFY(insert.exec("INSERT INTO MAS_COLORSIZE (M_CODE, M_DESC, M_ROW, M_COLUMN) VALUES "
                            "('JEANS', 'Denim', 'Indigo\r\nNavy\r\nGrey\r\n', "
                            "'W28\r\n30\r\n32\r\n')"));
        QVERIFY(insert.exec("INSERT INTO MAS_COLORSIZE (M_CODE, M_DESC, M_ROW, M_COLUMN) VALUES "
                            "('TEES', 'Cotton', 'White\r\n', 'S\r\n')"));
        window.table().refresh();
        window.show();
        WindowWalk::click(window, FileNavigator::Command::Print);
        // Attribute and size names alternate line by line, Indigo with W28 and so on, and each
        // template's names come before the next template's code. firstOutOfOrder returns the first
        // text not found after the one before it, and is empty when all are in order.
        const QString missing =
            firstOutOfOrder(host.printedText, {"JEANS", "Denim", "Indigo", "W28", "Navy", "30",
                                               "Grey", "32", "TEES", "Cotton", "White", "S"});
        QVERIFY2(missing.isEmpty(), qPrintable(missing + " out of order in\n" + host.printedText));
    }

    void sortAndEraseKeepTheCodes_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("sizes");
        QTest::newRow("sort, Yes") << "sortSizes" << true << QStringList{"M", "S"};
        QTest::newRow("sort, No") << "sortSizes" << false << QStringList{"M", "S"};
        QTest::newRow("erase, Yes") << "eraseSizes" << true << QStringList{};
        QTest::newRow("erase, No") << "eraseSizes" << false << QStringList{"M", "S"};
    }
    void sortAndEraseKeepTheCodes() {
        QFETCH(QString, button);
        QFETCH(bool, yes);
        QFETCH(QStringList, sizes);
        Session s;
        QUORVEL_REQUIRE_STORE(s.store);
        QVERIFY(s.start());
        // The answer is scripted before the click, so the question the button raises gets it.
        s.host->scripted.answer(yes);
        if (button == u"sortSizes") {
            // Stored unsorted first, so No shows the order kept.
            QSqlQuery(s.direct->database())
                .exec("UPDATE MAS_COLORSIZE SET M_COLUMN = 'S\r\nM\r\n'");
            s.window->table().refresh();
            if (!yes)
                sizes = QStringList{"S", "M"};
        }
        s.window->findChild<QPushButton *>(button)->click();
        QCOMPARE(AttributeSizeNames::lines(s.stored("M_COLUMN")), sizes);
        // The size codes stay as stored; neither sorting nor erasing touches them.
        QCOMPARE(s.stored("M_SIZE_CODE"), QStringLiteral("2\r\n1\r\n"));
        // Whatever the answer, the record is not left in edit.
        QVERIFY(!s.window->table().isEditing());
    }

    // "Sort All Attributes" puts the names in alphabetical order: case does not count, and an
    // accented letter sorts beside its plain one.
    void sortIsAlphabetical() {
        // A fixed UK English default gives a known collation. The old default is restored before
        // the checks, so a failing compare cannot leave it changed.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        Session s;
        QUORVEL_REQUIRE_STORE(s.store);
        QVERIFY(s.start());
        QSqlQuery update(s.direct->database());
        // The value is bound rather than written into the SQL, so the accented É needs no quoting.
        update.prepare("UPDATE MAS_COLORSIZE SET M_ROW = ?");
        update.addBindValue(QStringLiteral("red\r\nBlue\r\nVeryLongCo\r\ngreen\r\n\u00c9cru\r\n"));
        QVERIFY(update.exec());
        s.window->table().refresh();
        s.window->showEditPage();
        s.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.window.get()));
        s.host->scripted.answer(true);
        QTest::mouseClick(s.window->findChild<QPushButton *>("sortAttributes"), Qt::LeftButton);
        QLocale::setDefault(before);
        // The sort asks a single question, the save question, answered yes above.
        QCOMPARE(s.host->scripted.texts(), QStringList{ColorSizeRules::kSaveQuestion});
        QCOMPARE(AttributeSizeNames::lines(s.stored("M_ROW")),
                 (QStringList{"Blue", QStringLiteral("\u00c9cru"), "green", "red", "VeryLongCo"}));
        // The colour codes keep their stored order.
        QCOMPARE(s.stored("M_COLOR_CODE"), QStringLiteral("R\r\nB\r\n"));
    }

    void editPageFits() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.store);
        QVERIFY(s.start());
        // editPageMisfit gives an empty string when the Edit page fits, otherwise text naming what
        // does not.
        const QString misfit = editPageMisfit(*s.window);
        QVERIFY2(misfit.isEmpty(), qPrintable(misfit));
    }
};

// QTEST_MAIN provides main() with the QApplication that the widgets and focus handling need.
QTEST_MAIN(TestColorSizeWindow)
#include "tst_colorsizewindow.moc"
