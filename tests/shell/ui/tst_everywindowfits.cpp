/*
 * Opens every registered window of the tree, and the main window's tool and dialog commands,
 * inside one logged-on main window on a 1366x768 screen, and fails a row for anything a clerk
 * cannot see. unseenOnEveryPage walks every tab page and scrolling area of a window or dialog.
 * watchDialogs polls for the modal dialog a command raises, measures it the same way and rejects
 * it so the command returns. openEveryDialogOf fires a window's commands one by one while that
 * watcher runs. initTestCase builds the demo store, frame and log-on that all rows share, so each
 * row clears the shared fault lists and closes its windows itself.
 */
#include "core/IniFile.h"
#include "core/Progress.h"
#include "core/ScriptedMessages.h"
#include "data/DatabaseConnection.h"
#include "data/ui/EditPageFit.h"
#include "data/ui/FileNavigator.h"
#include "data/ui/TfrmFileMain.h"
#include "setup/DemoData.h"
#include "shell/ShellStore.h"
#include "shell/WindowCatalogue.h"
#include "shell/ui/MasterWindows.h"
#include "shell/ui/TdlgLogOn.h"
#include "shell/ui/TfrmSystem.h"
#include "shell/ui/WindowRegistry.h"
#include "support/ModalWindow.h"
#include "support/ScreenMain.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// What a clerk cannot see of a window or dialog on any of its pages: every tab of every tab
// widget in turn, and a scroll area that has to scroll.
QStringList unseenOnEveryPage(QWidget &top) {
    QStringList unseen;
    QList<QTabWidget *> walked;
    // Recursive so that a tab widget found on a newly shown page is walked too. walked keeps each
    // tab widget to one walk, which ends the recursion and stops a parent's pages being cycled
    // again from inside one of its own pages.
    std::function<void()> walk = [&] {
        // Adds what unseenParts reports for the pages as they show right now.
        unseen += unseenParts(top);
        for (QScrollArea *scroll : top.findChildren<QScrollArea *>()) {
            // A scroll area counts only when it has content and a scroll bar showing. The message
            // sets the content's minimum size hint against the viewport, e.g. content wanting
            // 820x600 in an 800x560 viewport.
            if (scroll->isVisibleTo(&top) && scroll->widget() &&
                (scroll->horizontalScrollBar()->isVisible() ||
                 scroll->verticalScrollBar()->isVisible()))
                unseen.append(QStringLiteral("%1 has to scroll (%2x%3 in %4x%5)")
                                  .arg(scroll->widget()->objectName())
                                  .arg(scroll->widget()->minimumSizeHint().width())
                                  .arg(scroll->widget()->minimumSizeHint().height())
                                  .arg(scroll->viewport()->width())
                                  .arg(scroll->viewport()->height()));
        }
        for (QTabWidget *tabs : top.findChildren<QTabWidget *>()) {
            // A tab widget hidden on the current page is skipped here and walked later, from the
            // pass in which its page is shown.
            if (!tabs->isVisibleTo(&top) || walked.contains(tabs))
                continue;
            walked.append(tabs);
            // The page shown on entry is already covered by the pass that found this tab widget,
            // so only the other enabled and visible pages are switched to.
            const int shown = tabs->currentIndex();
            for (int page = 0; page < tabs->count(); ++page) {
                if (page == shown || !tabs->isTabEnabled(page) || !tabs->isTabVisible(page))
                    continue;
                tabs->setCurrentIndex(page);
                // Lets the newly shown page lay out before its geometry is read.
                QApplication::processEvents();
                walk();
            }
            // Puts back the page that was shown, leaving the window or dialog as it was found.
            tabs->setCurrentIndex(shown);
            QApplication::processEvents();
        }
    };
    walk();
    // A fault outside the tab widgets is found once per page walked; three pages give it three
    // times, and it is kept once here.
    unseen.removeDuplicates();
    return unseen;
}

// Qt's own boxes, which the program fills but does not lay out.
bool isQtDialog(const QWidget *dialog) {
    // These boxes are never measured, but the watcher still closes them.
    return qobject_cast<const QMessageBox *>(dialog) || qobject_cast<const QFileDialog *>(dialog) ||
           qobject_cast<const QInputDialog *>(dialog) ||
           qobject_cast<const QProgressDialog *>(dialog);
}

} // namespace

// Every window of the tree and every dialog its commands open, on a 1366x768 screen with the
// main window opened as the program opens it: nothing cut, nothing outside its parent, every
// grid with room for rows.
class TestEveryWindowFits : public QObject {
    Q_OBJECT

private:
    // Shared by every row; made once in initTestCase with the demo chain installed.
    std::unique_ptr<ShellStore> m_store;
    // The program folder, holding the Setup.ini and Register.ini that RunningConfig reads.
    QTemporaryDir m_folder;
    ScriptedMessages m_messages;
    std::unique_ptr<TfrmSystem> m_frame;
    QStringList m_dialogFaults; // what the dialog watcher found, by dialog
    // Dialog class names and button texts, written to the qInfo log of each row; they take no part
    // in the verdict.
    QStringList m_dialogsSeen;
    QStringList m_buttonsClicked;

    // Checks every modal dialog that opens while it runs, and closes it again.
    void watchDialogs(QTimer &watcher) {
        // Each tick runs inside the nested loop of whatever modal dialog a command opened, so the
        // dialog is measured while it shows. The connection ends when the caller's local timer is
        // destroyed.
        connect(&watcher, &QTimer::timeout, this, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            const QString name = QString::fromLatin1(modal->metaObject()->className());
            if (!isQtDialog(modal)) {
                m_dialogsSeen.append(name);
                const QRect frame = modal->frameGeometry();
                // frameGeometry takes in the title bar and border, and availableGeometry leaves
                // out the desktop's own panels, so the whole window must sit in the usable screen.
                if (!modal->screen()->availableGeometry().contains(frame))
                    m_dialogFaults.append(QStringLiteral("%1: %2x%3 at %4,%5 is off the screen")
                                              .arg(name)
                                              .arg(frame.width())
                                              .arg(frame.height())
                                              .arg(frame.x())
                                              .arg(frame.y()));
                // Each fault is prefixed with the dialog's class name, so the row's failure names
                // the dialog.
                for (const QString &fault : unseenOnEveryPage(*modal))
                    m_dialogFaults.append(name + QStringLiteral(": ") + fault);
            }
            // Rejecting ends the dialog's exec, so the command that opened it can return. A modal
            // widget that is no QDialog is closed instead. Qt's own boxes are answered the same
            // way.
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        });
        // The watcher looks every 50 ms, so a dialog that is shown and gone between two ticks is
        // never seen.
        watcher.start(50);
    }

    // The dialogs a window's own commands open: its menu entries past the navigator's
    // commands, its print and search buttons and the buttons on its edit page.
    void openEveryDialogOf(TfrmFileMain &window) {
        // A command may close or delete the window, so every step checks this guard first.
        QPointer<TfrmFileMain> alive(&window);
        // Entries are gathered before any is triggered, since a command may change the menus.
        // Separators, submenu holders and disabled entries are skipped.
        QList<QAction *> entries;
        // The navigator's commands stay out of the menu pass; Print and Search are pressed below
        // as buttons.
        const QList<QAction *> navigatorCommands = window.navigator().actions();
        for (QMenu *menu : window.menus()) {
            for (QAction *action : menu->actions()) {
                if (!action->isSeparator() && !action->menu() && action->isEnabled() &&
                    !navigatorCommands.contains(action))
                    entries.append(action);
            }
        }
        for (QAction *action : entries) {
            if (!alive)
                return;
            action->trigger();
            QApplication::processEvents();
        }
        for (const FileNavigator::Command command :
             {FileNavigator::Command::Print, FileNavigator::Command::Search}) {
            // Only a visible and enabled button is clicked; a button that is missing is passed
            // over.
            QToolButton *button = alive ? window.navigator().button(command) : nullptr;
            if (button && button->isVisible() && button->isEnabled())
                QTest::mouseClick(button, Qt::LeftButton);
        }
        // The buttons of the edit page that open a dialog; none that changes or leaves.
        static const QStringList changing{"Close", "Delete", "Erase",  "Clear",   "Remove",
                                          "Save",  "Reset",  "Tick",   "Un-tick", "Set As",
                                          "Sort",  "Post",   "Cancel", "Lock",    "Un Lock"};
        if (!alive)
            return;
        // Buttons are looked for only after the edit page is shown, since a button on a hidden
        // page fails isVisibleTo.
        window.showEditPage();
        QApplication::processEvents();
        // Held as QPointer because a click may delete other buttons; a deleted button is skipped.
        QList<QPointer<QPushButton>> buttons;
        for (QPushButton *button : window.findChildren<QPushButton *>())
            buttons.append(button);
        for (const QPointer<QPushButton> &button : buttons) {
            if (!alive || !button || !button->isVisibleTo(&window) || !button->isEnabled())
                continue;
            // Mnemonic ampersands are dropped and the words match by prefix. "&Save As" becomes
            // "Save As" and is skipped, while "Un Lock" needs its own entry because it does not
            // start with "Lock".
            const QString text = button->text().remove(u'&');
            if (std::any_of(changing.begin(), changing.end(),
                            [&text](const QString &word) { return text.startsWith(word); }))
                continue;
            m_buttonsClicked.append(text);
            button->click();
            QApplication::processEvents();
        }
    }

private slots:
    void initTestCase() {
        // Points QStandardPaths at its test locations, so the run leaves the user's own settings
        // alone.
        QStandardPaths::setTestModeEnabled(true);
        // Stops at once unless the screen has the size every row is judged on.
        QCOMPARE(QApplication::primaryScreen()->availableGeometry().size(), QSize(1366, 768));
        m_store = std::make_unique<ShellStore>();
        QUORVEL_REQUIRE_SHELL_STORE(*m_store);
        {
            // The demo chain, so that every command has a record to work on.
            DatabaseConnection connection(QStringLiteral("CoFitDemo"), DatabaseAlias::QuorSys,
                                          m_store->store().settings());
            NullProgress progress;
            const DemoDataResult demo = DemoData::install(connection, 30, progress);
            QVERIFY2(demo.ok, qPrintable(demo.errorText));
        }
        registerMasterWindows();
        // Setup.ini is written before RunningConfig reads it. Register.ini is read although
        // nothing here writes it.
        IniFile setup(m_folder.filePath("Setup.ini"));
        // "T" lists the attribute-and-size window in the tree, so it gets a row.
        setup.setValue("GENERAL", "ATTRIBUTE_SIZE", "T");
        setup.setValue("GENERAL", "LOAD_STOCK_GRID", "Y"); // an item for the stock tools
        QVERIFY(setup.save());
        ShellEnvironment environment;
        environment.programFolder = m_folder.path();
        environment.config = RunningConfig::read(IniFile(m_folder.filePath("Register.ini")),
                                                 IniFile(m_folder.filePath("Setup.ini")));
        environment.databaseSettings = m_store->store().settings();
        m_frame = std::make_unique<TfrmSystem>(environment, m_messages);
        QVERIFY2(m_frame->isReady(), qPrintable(m_frame->errorText()));
        // Registered before showPlaced, which raises the modal log-on. Enter after the code moves
        // on to the password, and Enter there logs on.
        whenShown<TdlgLogOn>([](TdlgLogOn *dialog) {
            auto *code = dialog->findChild<QLineEdit *>(QStringLiteral("edtCode"));
            auto *password = dialog->findChild<QLineEdit *>(QStringLiteral("edtPassword"));
            QTest::keyClicks(code, QStringLiteral("admin"));
            QTest::keyClick(code, Qt::Key_Return);
            QTest::keyClicks(password, QStringLiteral("admin"));
            QTest::keyClick(password, Qt::Key_Return);
        });
        m_frame->showPlaced();
        // Waits for the log-on to finish before any row opens a window.
        QVERIFY(QTest::qWaitFor([this] { return m_frame->logOnValues().isLoggedOn(); }));
        QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
    }

    void cleanupTestCase() {
        if (m_frame)
            m_frame->closeAllChildWindows();
        // The frame goes before the store it works on.
        m_frame.reset();
        m_store.reset();
    }

    void everyWindowFits_data() {
        QTest::addColumn<int>("windowNumber");
        for (const WindowDescriptor &window : WindowCatalogue::windows()) {
            // Rows only for catalogue windows that have a registered factory; an entry not built
            // yet gets no row.
            if (WindowRegistry::instance().window(window.number))
                QTest::newRow(qPrintable(window.caption)) << window.number;
        }
    }
    void everyWindowFits() {
        QFETCH(int, windowNumber);
        m_frame->openWindowByNumber(windowNumber);
        QMdiSubWindow *sub = m_frame->mdiArea()->activeSubWindow();
        QVERIFY(sub && sub->widget());
        QVERIFY(QTest::qWaitForWindowExposed(sub));
        QApplication::processEvents();
        // The window itself is measured before any of its commands runs.
        QStringList unseen = unseenOnEveryPage(*sub->widget());
        QTimer watcher;
        // These lists are members shared by all rows, so each row empties them first.
        m_dialogFaults.clear();
        m_dialogsSeen.clear();
        m_buttonsClicked.clear();
        watchDialogs(watcher);
        if (auto *window = qobject_cast<TfrmFileMain *>(sub->widget()))
            openEveryDialogOf(*window);
        watcher.stop();
        qInfo() << "dialogs" << m_dialogsSeen << "buttons" << m_buttonsClicked;
        QApplication::processEvents();
        unseen += m_dialogFaults;
        // Closing is checked before the verdict, so a row that fails still leaves no window open
        // for the next row.
        QVERIFY(m_frame->closeAllChildWindows());
        QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join(u'\n')));
    }

    // The main window's own commands that open a window or dialog: the tools and the dialogs.
    void everyCommandWindowFits_data() {
        QTest::addColumn<QString>("command");
        // Each text must equal the action's text exactly, mnemonic ampersand included.
        for (const char *command : {"Configure &Tools", "Tax Master Setup", "POS Tax Setup",
                                    "Locker Setup", "&Change Password", "&About..."})
            QTest::newRow(command) << QString::fromLatin1(command);
    }
    void everyCommandWindowFits() {
        QFETCH(QString, command);
        QAction *action = nullptr;
        // Searches every action of the frame; when two actions share a text, the last one found is
        // taken.
        for (QAction *each : m_frame->findChildren<QAction *>()) {
            if (each->text() == command)
                action = each;
        }
        QVERIFY(action);
        QTimer watcher;
        m_dialogFaults.clear();
        watchDialogs(watcher);
        action->trigger();
        QApplication::processEvents();
        watcher.stop();
        // Only the faults are cleared here; this test does not report m_dialogsSeen.
        QStringList unseen = m_dialogFaults;
        // A command may open an MDI window instead of a dialog. That window must lie wholly inside
        // the MDI area's viewport and is then walked like the tree's windows.
        if (QMdiSubWindow *sub = m_frame->mdiArea()->activeSubWindow()) {
            QVERIFY(QTest::qWaitForWindowExposed(sub));
            const QRect area = m_frame->mdiArea()->viewport()->rect();
            if (!area.contains(sub->geometry()))
                unseen.append(QStringLiteral("%1x%2 at %3,%4 is outside the area")
                                  .arg(sub->width())
                                  .arg(sub->height())
                                  .arg(sub->x())
                                  .arg(sub->y()));
            unseen += unseenOnEveryPage(*sub->widget());
        }
        // Unlike everyWindowFits, the result of closing is not checked here.
        m_frame->closeAllChildWindows();
        QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join(u'\n')));
    }
};

QUORVEL_TEST_MAIN_1366X768(TestEveryWindowFits)

#include "tst_everywindowfits.moc"
