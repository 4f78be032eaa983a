#include "core/IniFile.h"
#include "core/PasswordHash.h"
#include "data/DatabaseConnection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// The command-line tool as a script uses it: passwords through standard input, listings as
// the installation configured them.
class TestCommandLine : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_home;

    struct Run {
        int exitCode = -1;
        QString out;
        QString err;
    };

    static QString tool() {
        return QDir(QCoreApplication::applicationDirPath())
            .filePath(QStringLiteral("../quorvel-office-cli"));
    }

    Run run(const QStringList &arguments, const QByteArray &input = {}) const {
        QProcess process;
        process.start(tool(), QStringList(arguments) << QStringLiteral("--home") << m_home.path());
        process.write(input);
        process.closeWriteChannel();
        Run result;
        if (!process.waitForFinished(120000))
            return result;
        result.exitCode = process.exitCode();
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    }

    QString storedAdminPassword() const {
        const DatabaseConnection connection(QStringLiteral("CoCheckDB"), DatabaseAlias::QuorApp,
                                            DatabaseSettings::installed(m_home.path()));
        QSqlQuery query(connection.database());
        if (!query.exec(QStringLiteral("SELECT M_PASSWORD FROM MAS_USER WHERE M_CODE = 'ADMIN'")) ||
            !query.next())
            return {};
        return query.value(0).toString();
    }

private slots:
    void initTestCase() {
        QVERIFY2(QFileInfo::exists(tool()), "Build quorvel-office-cli first.");
        QVERIFY(m_home.isValid());
    }

    // The password comes through a pipe, never the command line; the settings made are listed.
    void initReadsThePasswordFromStandardInput() {
        const Run init =
            run({QStringLiteral("init"), QStringLiteral("--demo"), QStringLiteral("--items"),
                 QStringLiteral("0"), QStringLiteral("--admin-password-stdin")},
                "piped secret\n");
        QVERIFY2(init.exitCode == 0, qPrintable(init.err));
        QVERIFY2(init.out.contains(
                     QStringLiteral("Register.ini: set [DATABASE] DEFAULT_SERVER to \"Q\".")),
                 qPrintable(init.out));
        QVERIFY2(init.out.contains(
                     QStringLiteral("Register.ini: set [STORE] DEFAULT_STORE to \"S001\".")),
                 qPrintable(init.out));
        QVERIFY(PasswordHash::verify(storedAdminPassword(), QStringLiteral("PIPED SECRET")));
    }

    // Without a layout named, the document's default of Report.ini is printed, with the user
    // label of the user named (ADMIN unless another is).
    void reportUsesTheDefaultLayoutAndUser() {
        const Run first =
            run({QStringLiteral("report"), QStringLiteral("Store Type"), QStringLiteral("--format"),
                 QStringLiteral("html"), QStringLiteral("--out"), m_home.filePath("default.html")});
        QVERIFY2(first.exitCode == 0, qPrintable(first.err));
        const QString listing = m_home.filePath(QStringLiteral("Reports/Listing/"));
        QFile defaultLayout(listing + QStringLiteral("Store Type.qrl"));
        QVERIFY(defaultLayout.open(QIODevice::ReadOnly));
        QFile extraLayout(listing + QStringLiteral("Store Type 1.qrl"));
        QVERIFY(extraLayout.open(QIODevice::WriteOnly));
        // Its heading shows the user label where the default shows the company.
        extraLayout.write(defaultLayout.readAll()
                              .replace("Store Type Listing", "Types by Region")
                              .replace("\"companyLine\"", "\"userLabel\""));
        extraLayout.close();
        IniFile reportIni(m_home.filePath(QStringLiteral("Report.ini")));
        reportIni.setValue(QStringLiteral("Store Type"), QStringLiteral("REPORT_COUNT"), "1");
        reportIni.setValue(QStringLiteral("Store Type"), QStringLiteral("1"), "By Region");
        reportIni.setValue(QStringLiteral("Store Type"), QStringLiteral("DEFAULT_REPORT"), "1");
        QVERIFY(reportIni.save());

        const QString out = m_home.filePath(QStringLiteral("listing.html"));
        const Run report =
            run({QStringLiteral("report"), QStringLiteral("Store Type"), QStringLiteral("--format"),
                 QStringLiteral("html"), QStringLiteral("--out"), out});
        QVERIFY2(report.exitCode == 0, qPrintable(report.err));
        QFile html(out);
        QVERIFY(html.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(html.readAll());
        QVERIFY2(text.contains(QStringLiteral("Types by Region")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("* [ ADMIN ] Administrator *")), qPrintable(text));

        const Run unknownUser =
            run({QStringLiteral("report"), QStringLiteral("Store Type"), QStringLiteral("--format"),
                 QStringLiteral("html"), QStringLiteral("--out"), out, QStringLiteral("--user"),
                 QStringLiteral("NOBODY")});
        QCOMPARE(unknownUser.exitCode, 1);
        QVERIFY2(unknownUser.err.contains(QStringLiteral("NOBODY")), qPrintable(unknownUser.err));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
