/*
 * These tests run ListingLayouts and reportIni against a scratch folder. A document's built-in
 * layout file sits at index 0, the layouts added after it are numbered files, and their names,
 * count and default are kept in Report.ini under the document's name. init runs before every slot
 * and empties the folder and the scripted messages, so each slot starts with no Report.ini and no
 * layout files. ScriptedMessages records what would be shown and supplies the answer to questions.
 * Most slots install the built-in layout first, because adding a layout copies it.
 */
#include "core/IniFile.h"
#include "core/ScriptedMessages.h"
#include "data/report/ListingDocument.h"
#include "data/report/ListingLayouts.h"
#include "data/report/ListingSettings.h"
#include "shell/WindowCatalogue.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestListingLayouts : public QObject {
    Q_OBJECT

private slots:
    void init();
    void reportIniModes_data();
    void reportIniModes();
    void noReportIniShowsOnlyTheDefault();
    void addingCopiesTheDefault();
    void addingKeepsAnExistingFile();
    void addingWithoutDefaultWritesNothing();
    void renaming();
    void settingTheDefault_data();
    void settingTheDefault();
    void installedDefaultIsNeverOverwritten();
    void miscDocumentsLiveInTheMiscFolder();

private:
    QString reportIniValue(const QString &key) const;
    QByteArray fileBytes(const QString &path) const;
    void writeFile(const QString &path, const QByteArray &bytes);

    // The folder is created once for the whole test object; init empties it before each slot
    // rather than making a new one.
    QTemporaryDir m_dir;
    ListingSettings m_settings;
    ScriptedMessages m_messages;
    // This refers to the window catalogue's entry for the Store Type listing, which the slots use
    // unless they build their own document.
    const ListingDocument &m_storeType =
        *WindowCatalogue::listingDocument(QStringLiteral("Store Type"));
};

void TestListingLayouts::init() {
    QVERIFY(m_dir.isValid());
    // Removing and recreating the folder keeps its path, so the settings set below point to the
    // same place in every slot.
    QDir(m_dir.path()).removeRecursively();
    QDir().mkpath(m_dir.path());
    m_settings.programFolder = m_dir.path();
    m_settings.listingFolder = m_dir.filePath(QStringLiteral("Reports/Listing"));
    m_settings.miscFolder = m_dir.filePath(QStringLiteral("Reports/Misc"));
    m_messages.clear();
}

// A report printed outside the listings keeps its layouts in the MISC folder, its built-in
// layout among the Misc resources, and its extra layouts in Report.ini as a listing does.
void TestListingLayouts::miscDocumentsLiveInTheMiscFolder() {
    // This document is built here with its folder set to Misc, rather than taken from the
    // catalogue.
    ListingDocument history{QStringLiteral("Change Price Log"), QStringLiteral("Change Price Log"),
                            QStringLiteral("MAS_STOCK")};
    history.folder = ListingFolder::Misc;
    QCOMPARE(history.builtInLayout(), QStringLiteral(":/reports/Misc/Change Price Log.qrl"));
    const ListingLayouts layouts(m_settings, history);
    QCOMPARE(layouts.filePath(0),
             m_dir.filePath(QStringLiteral("Reports/Misc/Change Price Log.qrl")));
    writeFile(layouts.filePath(0), "a price history layout");
    // add copies the existing first layout into the next number, so the bytes written just before
    // must reappear in "Change Price Log 1.qrl".
    QCOMPARE(layouts.add(QStringLiteral("Short"), m_messages), 1);
    QCOMPARE(fileBytes(m_dir.filePath(QStringLiteral("Reports/Misc/Change Price Log 1.qrl"))),
             QByteArray("a price history layout"));
}

QString TestListingLayouts::reportIniValue(const QString &key) const {
    return IniFile(m_dir.filePath(QStringLiteral("Report.ini")))
        .value(QStringLiteral("Store Type"), key, QStringLiteral("<none>"));
}

QByteArray TestListingLayouts::fileBytes(const QString &path) const {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestListingLayouts::writeFile(const QString &path, const QByteArray &bytes) {
    // Parent folders are made first, because the layout folders under Reports are not created by
    // init.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void TestListingLayouts::reportIniModes_data() {
    QTest::addColumn<ReportIniMode>("mode");
    QTest::addColumn<QString>("expected");
    // Both read modes create Report.ini if it is missing. For an absent key, R gives an empty
    // string and RC gives 0.
    QTest::newRow("R") << ReportIniMode::Read << QString();
    QTest::newRow("RC") << ReportIniMode::ReadCount << QStringLiteral("0");
}

void TestListingLayouts::reportIniModes() {
    QFETCH(ReportIniMode, mode);
    QFETCH(QString, expected);
    const QString folder = m_dir.path();
    QCOMPARE(reportIni(folder, QStringLiteral("Brand"), QStringLiteral("1"), mode), expected);
    QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("Report.ini"))));

    QString errorText;
    QCOMPARE(reportIni(folder, QStringLiteral("Brand"), QStringLiteral("1"), ReportIniMode::Write,
                       QStringLiteral("Wide"), &errorText),
             QStringLiteral("Wide"));
    QVERIFY(errorText.isEmpty());
    // The section is written as "Brand" and read as "brand", so section names must match without
    // regard to case.
    QCOMPARE(reportIni(folder, QStringLiteral("brand"), QStringLiteral("1"), mode),
             QStringLiteral("Wide"));
}

void TestListingLayouts::noReportIniShowsOnlyTheDefault() {
    const ListingLayouts layouts(m_settings, m_storeType);
    // Without Report.ini there is only the built-in layout at index 0, and just listing the names
    // leaves an empty Report.ini behind.
    QCOMPARE(layouts.names(), QStringList{QStringLiteral("Default Format")});
    QCOMPARE(layouts.defaultIndex(), 0);
    QCOMPARE(fileBytes(m_dir.filePath(QStringLiteral("Report.ini"))), QByteArray());
    QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("Report.ini"))));
}

void TestListingLayouts::addingCopiesTheDefault() {
    const ListingLayouts layouts(m_settings, m_storeType);
    QVERIFY(layouts.installBuiltIn(m_messages));
    const QString defaultFile = m_dir.filePath(QStringLiteral("Reports/Listing/Store Type.qrl"));
    QCOMPARE(layouts.filePath(0), defaultFile);

    // The first added layout gets number 1 and a file named after the document with " 1", holding
    // a copy of the default's bytes. REPORT_COUNT and key 1 are written to Report.ini, and no
    // message is shown.
    QCOMPARE(layouts.add(QStringLiteral("Wide"), m_messages), 1);
    const QString copy = m_dir.filePath(QStringLiteral("Reports/Listing/Store Type 1.qrl"));
    QCOMPARE(layouts.filePath(1), copy);
    QCOMPARE(fileBytes(copy), fileBytes(defaultFile));
    QCOMPARE(reportIniValue(QStringLiteral("REPORT_COUNT")), QStringLiteral("1"));
    QCOMPARE(reportIniValue(QStringLiteral("1")), QStringLiteral("Wide"));
    QCOMPARE(layouts.names(),
             QStringList({QStringLiteral("Default Format"), QStringLiteral("Wide")}));
    QVERIFY(m_messages.entries().isEmpty());
}

void TestListingLayouts::addingKeepsAnExistingFile() {
    const ListingLayouts layouts(m_settings, m_storeType);
    QVERIFY(layouts.installBuiltIn(m_messages));
    QCOMPARE(layouts.add(QStringLiteral("Wide"), m_messages), 1);
    const QString second = m_dir.filePath(QStringLiteral("Reports/Listing/Store Type 2.qrl"));
    // A file already sitting under the next number is left as it is. add still takes number 2 and
    // records it, and only tells, as information, that the existing file will be used.
    writeFile(second, "an older layout");

    QCOMPARE(layouts.add(QStringLiteral("Narrow"), m_messages), 2);
    QCOMPARE(fileBytes(second), QByteArray("an older layout"));
    QCOMPARE(m_messages.entries().size(), 1);
    QCOMPARE(m_messages.entries().first().kind, ScriptedMessages::Kind::Information);
    QCOMPARE(m_messages.entries().first().text,
             QStringLiteral("Report Exists ! \r\nThe existing report will be use.\r\n") + second);
    QCOMPARE(reportIniValue(QStringLiteral("REPORT_COUNT")), QStringLiteral("2"));
    QCOMPARE(reportIniValue(QStringLiteral("2")), QStringLiteral("Narrow"));
}

void TestListingLayouts::addingWithoutDefaultWritesNothing() {
    const ListingLayouts layouts(m_settings, m_storeType); // nothing installed
    // With no default file to copy, add returns -1 and shows an error naming the missing file. It
    // writes neither Report.ini keys nor a layout file.
    QCOMPARE(layouts.add(QStringLiteral("Wide"), m_messages), -1);
    QCOMPARE(m_messages.entries().size(), 1);
    QCOMPARE(m_messages.entries().first().kind, ScriptedMessages::Kind::Error);
    QCOMPARE(
        m_messages.entries().first().text,
        QStringLiteral("Default Report Not Exists !\r\nNo additional report to be create.\r\n") +
            layouts.filePath(0));
    QCOMPARE(reportIniValue(QStringLiteral("REPORT_COUNT")), QStringLiteral("<none>"));
    QVERIFY(!QFile::exists(layouts.filePath(1)));
}

void TestListingLayouts::renaming() {
    const ListingLayouts layouts(m_settings, m_storeType);
    QVERIFY(layouts.installBuiltIn(m_messages));
    QCOMPARE(layouts.add(QStringLiteral("Wide"), m_messages), 1);

    // The default at index 0 cannot be renamed: mayRename refuses with a message, and rename
    // returns false and leaves the name unchanged. An added layout is renamed in Report.ini
    // without changing the count.
    QVERIFY(!layouts.mayRename(0, m_messages));
    QCOMPARE(m_messages.texts(),
             QStringList{QStringLiteral("Default Report Not Allow To Rename !")});
    QVERIFY(!layouts.rename(0, QStringLiteral("Plain"), m_messages));
    QCOMPARE(layouts.names().first(), QStringLiteral("Default Format"));

    QVERIFY(layouts.rename(1, QStringLiteral("Landscape"), m_messages));
    QCOMPARE(reportIniValue(QStringLiteral("1")), QStringLiteral("Landscape"));
    QCOMPARE(reportIniValue(QStringLiteral("REPORT_COUNT")), QStringLiteral("1"));
}

void TestListingLayouts::settingTheDefault_data() {
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("written");
    QTest::newRow("yes") << true << QStringLiteral("1");
    QTest::newRow("no") << false << QStringLiteral("<none>");
}

void TestListingLayouts::settingTheDefault() {
    QFETCH(bool, yes);
    QFETCH(QString, written);
    const ListingLayouts layouts(m_settings, m_storeType);
    QVERIFY(layouts.installBuiltIn(m_messages));
    QCOMPARE(layouts.add(QStringLiteral("Wide"), m_messages), 1);

    // The scripted answer to the yes/no question decides the outcome. Yes writes DEFAULT_REPORT as
    // the layout's number and moves defaultIndex to it; no writes nothing and leaves the index at
    // 0.
    m_messages.answer(yes);
    QCOMPARE(layouts.makeDefault(1, m_messages), yes);
    QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Wide Set As Default Report ?")});
    QCOMPARE(reportIniValue(QStringLiteral("DEFAULT_REPORT")), written);
    QCOMPARE(layouts.defaultIndex(), yes ? 1 : 0);
}

void TestListingLayouts::installedDefaultIsNeverOverwritten() {
    const ListingLayouts layouts(m_settings, m_storeType);
    // With a layout file already at the default path, installBuiltIn succeeds without writing the
    // built-in copy over it.
    writeFile(layouts.filePath(0), "the installation's own layout");
    QVERIFY(layouts.installBuiltIn(m_messages));
    QCOMPARE(fileBytes(layouts.filePath(0)), QByteArray("the installation's own layout"));
}

QTEST_MAIN(TestListingLayouts)
#include "tst_listinglayouts.moc"
