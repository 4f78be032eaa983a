/*
 * Tests SiblingPrograms, the table of links to the chain's other programs with their captions and
 * file names. locate finds a link's file in a folder. isEnabled combines that file with the
 * application settings and a rights callback, differently for each link. arguments builds the
 * command line from the log-on values, and start launches the file found. Each case works in its
 * own temporary folder, so only the files touched there exist.
 */
#include "shell/LogOnValues.h"
#include "shell/SiblingPrograms.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The links to the chain's other programs: where their files are, when they are offered and
// what they are told.
class TestSiblingPrograms : public QObject {
    Q_OBJECT

private:
    // Finds a link by caption; qFatal ends the test program, so a caption absent from links()
    // stops the run instead of returning.
    static const SiblingPrograms::Link &link(const QString &caption) {
        for (const SiblingPrograms::Link &candidate : SiblingPrograms::links()) {
            if (candidate.caption == caption)
                return candidate;
        }
        qFatal("no link %s", qPrintable(caption));
    }

    static void touch(const QTemporaryDir &folder, const QString &name) {
        QFile file(folder.filePath(name));
        // Opening for writing creates an empty file, which is all locate and start need to find
        // it.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

private slots:
    void locate() {
        QTemporaryDir folder;
        touch(folder, "Wagtail");                         // installed without the extension
        touch(folder, "Heron.exe");                       // as named
        touch(folder, "GANNET");                          // upper-case extension dropped
        QVERIFY(QDir(folder.path()).mkdir("Siskin.exe")); // a folder is not a program
        // A request ending in ".exe" also finds a file saved without that extension.
        QCOMPARE(SiblingPrograms::locate(folder.path(), "Wagtail.exe"), folder.filePath("Wagtail"));
        QCOMPARE(SiblingPrograms::locate(folder.path(), "Heron.exe"), folder.filePath("Heron.exe"));
        // The extension is dropped whatever its case, while the rest of the name keeps its case.
        QCOMPARE(SiblingPrograms::locate(folder.path(), "GANNET.EXE"), folder.filePath("GANNET"));
        // Only files count, so the folder bearing exactly the asked name is not found.
        QCOMPARE(SiblingPrograms::locate(folder.path(), "Siskin.exe"), QString());
        QCOMPARE(SiblingPrograms::locate(folder.path(), "Curlew.exe"), QString());
    }

    void enabling_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("fileThere");
        QTest::addColumn<bool>("settingOn");
        QTest::addColumn<bool>("rightHeld");
        QTest::addColumn<bool>("enabled");
        // Stock Inventory is enabled with no file, setting or right.
        QTest::newRow("stock inventory always")
            << "Stock Inventory" << false << false << false << true;
        QTest::newRow("barcode with its file")
            << "Barcode Module" << true << false << false << true;
        QTest::newRow("barcode without") << "Barcode Module" << false << true << true << false;
        QTest::newRow("messager needs its setting")
            << "Mobile Messager" << true << false << true << false;
        QTest::newRow("messager with setting and file")
            << "Mobile Messager" << true << true << false << true;
        QTest::newRow("house keeper needs its file")
            << "House Keeper" << false << true << true << false;
        // With file and setting but no right, Accounting Link stays off; with the right and no
        // setting it is on, so its setting is not consulted.
        QTest::newRow("accounting needs ACCTLI")
            << "Accounting Link" << true << true << false << false;
        QTest::newRow("accounting with ACCTLI")
            << "Accounting Link" << true << false << true << true;
        // The survey link needs neither file nor setting, only its right.
        QTest::newRow("survey by right alone") << "Survey Module" << false << false << true << true;
        QTest::newRow("survey without SURVEY") << "Survey Module" << true << true << false << false;
    }
    void enabling() {
        QFETCH(QString, caption);
        QFETCH(bool, fileThere);
        QFETCH(bool, settingOn);
        QFETCH(bool, rightHeld);
        QFETCH(bool, enabled);
        const SiblingPrograms::Link &tested = link(caption);
        QTemporaryDir folder;
        if (fileThere)
            touch(folder, tested.fileName);
        ApplicationLinks settings;
        // One chained assignment sets all four program settings, so each case runs with every
        // setting on or every one off.
        settings.mobileMessager = settings.houseKeeping = settings.backupSystem =
            settings.pollingModule = settingOn;
        // The rights callback gives the same answer for any right code, so only the right each
        // link asks for matters.
        QCOMPARE(SiblingPrograms::isEnabled(tested, folder.path(), settings,
                                            [&](const QString &) { return rightHeld; }),
                 enabled);
    }

    void arguments_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("arguments");
        // The user code follows "-#U", and the two hours numbers follow "-#S" and "-#E" just as
        // given.
        QTest::newRow("stock inventory")
            << "Stock Inventory" << QStringList{"-#UCLERK", "-#S1810", "-#E2740"};
        QTest::newRow("accounting link")
            << "Accounting Link" << QStringList{"-#UCLERK", "-#S1810", "-#E2740"};
        QTest::newRow("time attendance") << "Time Attendance" << QStringList{"-#C"};
        // Backup System is started with no arguments at all.
        QTest::newRow("backup system") << "Backup System" << QStringList{};
    }
    void arguments() {
        QFETCH(QString, caption);
        QFETCH(QStringList, arguments);
        LogOnValues logOn;
        logOn.userCode = QStringLiteral("CLERK");
        logOn.hours = {1810, 2740};
        QCOMPARE(SiblingPrograms::arguments(link(caption), logOn), arguments);
    }

    void startRunsTheProgramWithoutAShell() {
        QTemporaryDir folder;
        const QString output = folder.filePath("arguments.txt");
        // The script must be the file locate finds for Time Attendance. printf writes each
        // argument on its own line, so the exact content shows how many arguments arrived and what
        // each holds; only %1 is a QString placeholder, and %s passes to printf unchanged.
        QFile script(folder.filePath("Curlew"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        // Written aside and renamed, so the test never reads a half-written file.
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.part' && mv '%1.part' "
                                    "'%1'\n")
                         .arg(output)
                         .toUtf8());
        script.close();
        // Without the owner's execute permission the script could not be started.
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        QVERIFY(SiblingPrograms::start(link("Time Attendance"), folder.path(), LogOnValues()));
        // The program runs on its own, so the test polls until the renamed file appears.
        QTRY_VERIFY(QFile::exists(output));
        QFile written(output);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("-#C\n"));
        // The folder holds no Barcode Module file, so start reports failure.
        QVERIFY(!SiblingPrograms::start(link("Barcode Module"), folder.path(), LogOnValues()));
    }
};

QTEST_GUILESS_MAIN(TestSiblingPrograms)
#include "tst_siblingprograms.moc"
