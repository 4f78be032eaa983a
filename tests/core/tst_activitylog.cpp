/*
 * Checks the activity log: the fixed-width layout of one line, the dated path of each day's file,
 * that lines are written only while logging is switched on, and that an unwritable folder is
 * reported through the message sink instead of failing the caller. ActivityLog keeps settings set
 * by configure(), which writeActivityLog and settings() then read, so one test's configuration
 * would carry into the next unless it is reset.
 */
#include "core/ActivityLog.h"
#include "core/ScriptedMessages.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestActivityLog : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test function; empty settings and no message sink keep one test's
    // configuration from reaching the next.
    void cleanup() { ActivityLog::configure({}, nullptr); }

    void lineFormat_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("expected");
        // Exactly 44 characters. The window row shows the caption field is 45 wide, so this
        // caption gets a single padding dot before the ' : ' separator.
        const QString caption44 = QString(44, 'C');
        // The user is padded with dots to six characters ('ADMIN' becomes 'ADMIN.') and the
        // caption with dots. The action is padded with blanks to ten characters inside braces, and
        // the key follows '# '.
        QTest::newRow("program")
            << "#1  "
            << "ADMIN"
            << "Quorvel POS Office v7.75"
            << "Login"
            << "09:05:07 [ADMIN.] Quorvel POS Office v7.75....................."
               " : {Login     } # KEY";
        QTest::newRow("window, 44-character caption gains one dot")
            << "#2  "
            << "CASHIER1" << caption44 << "Activate"
            << "09:05:07 [CASHIER1] " + caption44 + ". : {Activate  } # KEY";
        // Kind '#3  ' cuts the caption to 42 characters and adds ' ->', filling the same 45
        // columns. 'PostAndMore!' (12 characters) is cut to its first ten, and 'AB' is padded to
        // 'AB....'.
        QTest::newRow("record, caption cut to 42, action cut to 10")
            << "#3  "
            << "AB" << QString(50, 'X') << "PostAndMore!"
            << "09:05:07 [AB....] " + QString(42, 'X') + " -> : {PostAndMor} # KEY";
        // Kind '#0  ' gives an empty line; the other arguments here play no part.
        QTest::newRow("blank line") << "#0  "
                                    << "ADMIN"
                                    << "Main"
                                    << "Close"
                                    << "";
    }
    void lineFormat() {
        QFETCH(QString, kind);
        QFETCH(QString, user);
        QFETCH(QString, caption);
        QFETCH(QString, action);
        QFETCH(QString, expected);
        // The time is passed in, so the expected text does not depend on the clock.
        QCOMPARE(ActivityLog::formatLine(kind, user, caption, "KEY", action, QTime(9, 5, 7)),
                 expected);
    }

    void fileByDate() {
        // The second field, the log root, is empty here, so the path falls back to the first field
        // plus '/Log'. The extension is used as given, without change.
        ActivityLog::Settings settings{"/opt/quorvel", {}, "000", true};
        QCOMPARE(ActivityLog::filePathFor(settings, QDate(2026, 3, 5)),
                 QStringLiteral("/opt/quorvel/Log/QydPos/2026/03/QydPos-20260305.000"));
        // Once a log root is set, it replaces '<first field>/Log', as the second path shows.
        settings.logRoot = "/var/log/chain";
        settings.extension = "LOG";
        QCOMPARE(ActivityLog::filePathFor(settings, QDate(2026, 12, 31)),
                 QStringLiteral("/var/log/chain/QydPos/2026/12/QydPos-20261231.LOG"));
    }

    void writesOnlyWhenSwitchedOn() {
        QTemporaryDir dir;
        // With enabled false, writeActivityLog still returns true but creates no file.
        ActivityLog::Settings settings{dir.path(), {}, "000", false};
        ActivityLog::configure(settings, nullptr);
        QVERIFY(writeActivityLog(QStringLiteral("#1  "), "ADMIN", "Main", {}, "Login"));
        const QString file = ActivityLog::filePathFor(settings, QDate::currentDate());
        QVERIFY(!QFile::exists(file));

        settings.enabled = true;
        ActivityLog::configure(settings, nullptr);
        QVERIFY(writeActivityLog(QStringLiteral("#1  "), "ADMIN", "Main", {}, "Login"));
        QVERIFY(writeActivityLog(QStringLiteral("#0  "), "ADMIN", "Main", {}, "Close"));
        QFile log(file);
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = log.readAll().split('\n');
        QCOMPARE(lines.size(), 3); // the line, the blank line, and the end after it
        // No key was passed, so the line ends right after '# '.
        QVERIFY(lines.at(0).contains("[ADMIN.] Main....") &&
                lines.at(0).endsWith("{Login     } # "));
        QVERIFY(lines.at(1).isEmpty());
    }

    // The work being logged is done already: a log that cannot be written is reported, not fatal.
    void unwritableFolderIsReported() {
        // A plain file is used as the log root, so the dated folders beneath it cannot be created.
        QTemporaryDir dir;
        QFile blocker(dir.filePath("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        ScriptedMessages messages;
        ActivityLog::configure({dir.path(), blocker.fileName(), "000", true}, &messages);
        QVERIFY(!writeActivityLog(QStringLiteral("#3  "), "ADMIN", "Brand", "B01", "Post"));
        // Exactly one message is expected. It names the folder that could not be created, computed
        // from the same settings and today's date.
        QCOMPARE(messages.texts(),
                 QStringList{"Cannot create " + ActivityLog::folderFor(ActivityLog::settings(),
                                                                       QDate::currentDate())});
    }
};

QTEST_GUILESS_MAIN(TestActivityLog)
#include "tst_activitylog.moc"
