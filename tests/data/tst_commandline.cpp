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

#include <sys/stat.h>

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

    bool exec(const QString &sql, const QVariantList &values = {}) const {
        const DatabaseConnection connection(QStringLiteral("CoFixtureDB"), DatabaseAlias::QuorApp,
                                            DatabaseSettings::installed(m_home.path()));
        QSqlQuery query(connection.database());
        query.prepare(sql);
        for (const QVariant &value : values)
            query.addBindValue(value);
        return query.exec();
    }

    // The access bits as stat reports them.
    static int modeOf(const QString &path) {
        struct stat status {};
        return ::stat(QFile::encodeName(path).constData(), &status) == 0
                   ? int(status.st_mode & 0777)
                   : -1;
    }

    int count(const QString &sql) const {
        const DatabaseConnection connection(QStringLiteral("CoCountDB"), DatabaseAlias::QuorApp,
                                            DatabaseSettings::installed(m_home.path()));
        QSqlQuery query(connection.database());
        return query.exec(sql) && query.next() ? query.value(0).toInt() : -1;
    }

    // A user of its own group holding the rights given, linked to the brands given.
    void addUser(const QString &code, const QStringList &rights, const QStringList &brands = {}) {
        QVERIFY(exec("INSERT INTO MAS_USERGROUP (M_CODE, M_DESC, M_SUPPLIER) VALUES (?, ?, 'F')",
                     {code, code}));
        for (const QString &right : rights)
            QVERIFY(exec("INSERT INTO MAS_USERGROUPACCESS (M_CODE, M_ACCESS) VALUES (?, ?)",
                         {code, right}));
        QVERIFY(exec("INSERT INTO MAS_USER (M_CODE, M_DESC, M_PASSWORD, M_USERGROUP, M_ACTIVE, "
                     "M_LINK) VALUES (?, ?, '', ?, 'T', ?)",
                     {code, code, code, brands.isEmpty() ? 0 : 1}));
        for (const QString &brand : brands)
            QVERIFY(exec("INSERT INTO MAS_USER_LINK (M_USER, M_LINK, M_CODE) VALUES (?, 1, ?)",
                         {code, brand}));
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
        // The service log-on works on every store, so the file shows it and init says so.
        const IniFile registerIni(m_home.filePath(QStringLiteral("Register.ini")));
        QCOMPARE(registerIni.value("SERVICE", "LOGON_CODE"), QStringLiteral("WREN"));
        QCOMPARE(registerIni.value("SERVICE", "LOGON_PASSWORD"), QStringLiteral("MARLOW"));
        QCOMPARE(registerIni.value("SERVICE", "LOGON_GROUP"), QStringLiteral("ZKWQMV"));
        QVERIFY2(init.out.contains(QStringLiteral("The service log-on WREN is enabled")),
                 qPrintable(init.out));
        QVERIFY(!init.out.contains(QStringLiteral("MARLOW")));
    }

    // The databases hold the password hashes: no other user of the machine may read them, nor
    // SQLite's -wal and -shm files made when a command opens them.
    void theStoreIsPrivateToItsOwner() {
        const Run stamps = run({QStringLiteral("stamps")});
        QCOMPARE(stamps.exitCode, 0);
        // Held open and written, so SQLite's -wal and -shm files exist while they are looked at.
        const DatabaseConnection open(QStringLiteral("CoOpenDB"), DatabaseAlias::QuorApp,
                                      DatabaseSettings::installed(m_home.path()));
        QVERIFY(QSqlQuery(open.database()).exec("DELETE FROM MAS_USER_LINK WHERE M_USER = 'NONE'"));
        const QDir data(m_home.filePath(QStringLiteral("Data")));
        QCOMPARE(modeOf(data.path()), 0700);
        const QFileInfoList files = data.entryInfoList(QDir::Files);
        QVERIFY(files.size() >= 5);
        QVERIFY(data.exists(QStringLiteral("QuorApp.db-wal")));
        for (const QFileInfo &file : files) {
            QVERIFY2(modeOf(file.filePath()) == 0600, qPrintable(file.fileName()));
        }
    }

    // --user is not asked for a password, but must hold the rights the action needs.
    void theCommandUserNeedsTheRights() {
        addUser(QStringLiteral("RO1"), {QStringLiteral("STOCKX")});
        const QString file = m_home.filePath(QStringLiteral("items.txt"));
        QFile text(file);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("RO00001|Read only item\r\n");
        text.close();
        const int items = count("SELECT COUNT(*) FROM MAS_STOCK");
        for (const QString command : {"import-text", "import-sheet"}) {
            const Run refused = run({command, file, QStringLiteral("--user"), "RO1"});
            QCOMPARE(refused.exitCode, 2);
            QVERIFY2(refused.err.contains(QStringLiteral("CHGMAS")), qPrintable(refused.err));
        }
        QCOMPARE(count("SELECT COUNT(*) FROM MAS_STOCK"), items);
        const Run listing =
            run({QStringLiteral("report"), QStringLiteral("Store Type"), QStringLiteral("--format"),
                 QStringLiteral("csv"), QStringLiteral("--out"), m_home.filePath("types.csv"),
                 QStringLiteral("--user"), QStringLiteral("RO1")});
        QCOMPARE(listing.exitCode, 2);
        QVERIFY2(listing.err.contains(QStringLiteral("STORET")), qPrintable(listing.err));
    }

    // --user is refused whatever refuses the user at log-on, with the log-on's own words.
    void theCommandUserIsRefusedWhereTheLogOnIs_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("supplier group")
            << "SUPU"
            << "UPDATE MAS_USERGROUP SET M_SUPPLIER = 'T' WHERE M_CODE = ?"
            << "Supplier Is Not Allow To Entry This Section !";
        QTest::newRow("not active") << "OFFU"
                                    << "UPDATE MAS_USER SET M_ACTIVE = 'F' WHERE M_CODE = ?"
                                    << "User Not Active !";
        // Two hours from now for one hour: never now, whatever the time of day.
        QTest::newRow("outside the hours")
            << "HRSU"
            << "UPDATE MAS_USER SET M_DATEFROM = ?, M_DATETO = ? WHERE M_CODE = ?"
            << "User was not allow to entry this section (TIME).";
    }
    void theCommandUserIsRefusedWhereTheLogOnIs() {
        QFETCH(QString, user);
        QFETCH(QString, change);
        QFETCH(QString, refusal);
        addUser(user, {QStringLiteral("STOCKX"), QStringLiteral("CHGMAS")});
        QVariantList values{user};
        if (change.contains("M_DATEFROM")) {
            const QDateTime now = QDateTime::currentDateTime();
            values = {QDateTime(now.date(), now.time().addSecs(2 * 3600)),
                      QDateTime(now.date(), now.time().addSecs(3 * 3600)), user};
        }
        QVERIFY(exec(change, values));
        const QString out = m_home.filePath(user + QStringLiteral(".csv"));
        const Run listing = run({QStringLiteral("report"), QStringLiteral("Stock"),
                                 QStringLiteral("--format"), QStringLiteral("csv"),
                                 QStringLiteral("--out"), out, QStringLiteral("--user"), user});
        QCOMPARE(listing.exitCode, 2);
        QVERIFY2(listing.err.contains(refusal), qPrintable(listing.err));
        QVERIFY(!QFile::exists(out));
    }

    // A price level that does not exist is a wrong request: no file is written.
    void exportEslRefusesAnUnknownLevel() {
        const Run refused =
            run({QStringLiteral("export-esl"), QStringLiteral("--level"), QStringLiteral("NOPE")});
        QCOMPARE(refused.exitCode, 2);
        QVERIFY2(refused.err.contains(QStringLiteral("Price Level NOPE Not Found !")),
                 qPrintable(refused.err));
        QVERIFY2(!refused.out.contains(QStringLiteral("lines")), qPrintable(refused.out));
    }

    // The path printed is the file written: a name with folders of its own is written, and
    // shown, in the folder the settings give.
    void exportEslPrintsTheFileWritten() {
        QVERIFY(exec("INSERT INTO MAS_PRICELEVEL (M_CODE, M_DESC) VALUES ('LV9', 'Level 9')"));
        QFile ini(m_home.filePath(QStringLiteral("ESLSetup.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(
            "[FILE]\r\nLOC_POS=" + QFile::encodeName(m_home.filePath("Log/../Log")) +
            "\r\nPOS_PREFIX=../../evil_\r\nPOS_TYPE=txt\r\n[POS]\r\nSEL_FIELD_0=M_PLUCODE\r\n");
        ini.close();
        QVERIFY(exec("INSERT INTO MAS_STOCK (M_PLUCODE, M_LINKCODE, M_PLULINKID, M_DESC, M_TYPE, "
                     "M_CS_ROW, M_CS_COL, M_ACTIVE) VALUES ('EZ1', 'EZ1', 'EZ1-EZ1', 'Tagged', "
                     "'NM', 0, 0, 'T')"));
        QVERIFY(exec("INSERT INTO MAS_STOCK_SHELFTAG (S_SHELFCODE, S_PLUCODE, S_LINKCODE, "
                     "S_PLULINKID) VALUES ('A1', 'EZ1', 'EZ1', 'EZ1-EZ1')"));
        const Run exported = run({QStringLiteral("export-esl"), QStringLiteral("--level"),
                                  QStringLiteral("LV9"), QStringLiteral("--pos-only")});
        QVERIFY2(exported.exitCode == 0, qPrintable(exported.err));
        const QString written = QDir::cleanPath(m_home.filePath(QStringLiteral("Log/evil_.txt")));
        QCOMPARE(exported.out, written + QStringLiteral("\t1 lines\n"));
        QVERIFY(QFile::exists(written));
    }

    // A sheet with nothing under its headings imports nothing and says so.
    void importSheetStopsWithoutRows() {
        const QString file = m_home.filePath(QStringLiteral("headings.csv"));
        QFile csv(file);
        QVERIFY(csv.open(QIODevice::WriteOnly));
        csv.write("PLU,Description,Barcode\r\n");
        csv.close();
        const Run imported = run({QStringLiteral("import-sheet"), file});
        QCOMPARE(imported.exitCode, 1);
        QVERIFY2(imported.err.contains(QStringLiteral("no row under the headings")),
                 qPrintable(imported.err));
        QVERIFY2(!imported.out.contains(QStringLiteral("Import Done!")), qPrintable(imported.out));
    }

    // A brand-linked user's stock listing holds that brand's items only.
    void aLinkedUsersListingHoldsItsItemsOnly() {
        addUser(QStringLiteral("LNK"), {QStringLiteral("STOCKX")}, {QStringLiteral("BA")});
        for (const auto &[plu, brand] : {std::pair{"LA0001", "BA"}, std::pair{"LB0001", "BB"}})
            QVERIFY(exec("INSERT INTO MAS_STOCK (M_PLUCODE, M_LINKCODE, M_PLULINKID, M_DESC, "
                         "M_TYPE, M_CS_ROW, M_CS_COL, M_ACTIVE, M_BRAND) VALUES (?, ?, ?, ?, "
                         "'NM', 0, 0, 'T', ?)",
                         {plu, plu, QString(plu) + "-" + plu, QString("Item ") + plu, brand}));
        // The items' price history too: every listing that shows items.
        for (const QString document : {"Stock", "Change Price Log"}) {
            const QString out = m_home.filePath(document + QStringLiteral(".csv"));
            const Run listing = run({QStringLiteral("report"), document, QStringLiteral("--format"),
                                     QStringLiteral("csv"), QStringLiteral("--out"), out,
                                     QStringLiteral("--user"), QStringLiteral("LNK")});
            QVERIFY2(listing.exitCode == 0, qPrintable(listing.err));
            QFile csv(out);
            QVERIFY(csv.open(QIODevice::ReadOnly));
            const QString rows = QString::fromUtf8(csv.readAll());
            QVERIFY2(rows.contains(QStringLiteral("LA0001")), qPrintable(document + rows));
            QVERIFY2(!rows.contains(QStringLiteral("LB0001")), qPrintable(document + rows));
        }
    }

    // The layout the tool installs for a listing, and the listing it writes, are their owner's
    // alone like every other file of the store.
    void listingFilesArePrivateToTheirOwner() {
        const QString out = m_home.filePath(QStringLiteral("brands.html"));
        const Run listing =
            run({QStringLiteral("report"), QStringLiteral("Brand"), QStringLiteral("--format"),
                 QStringLiteral("html"), QStringLiteral("--out"), out});
        QVERIFY2(listing.exitCode == 0, qPrintable(listing.err));
        QCOMPARE(modeOf(m_home.filePath(QStringLiteral("Reports/Listing/Brand.qrl"))), 0600);
        QCOMPARE(modeOf(m_home.filePath(QStringLiteral("Reports/Listing"))), 0700);
        QCOMPARE(modeOf(out), 0600);
    }

    // Every column of a listing's data file has a heading of its own, the title the listing
    // prints over it, the price rows' tax code beside the item's.
    void listingColumnsHaveHeadingsOfTheirOwn() {
        const QString out = m_home.filePath(QStringLiteral("priced.csv"));
        const Run listing =
            run({QStringLiteral("report"), QStringLiteral("Stock With Price"),
                 QStringLiteral("--format"), QStringLiteral("csv"), QStringLiteral("--out"), out});
        QVERIFY2(listing.exitCode == 0, qPrintable(listing.err));
        QFile csv(out);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QStringList headings = QString::fromUtf8(csv.readLine()).trimmed().split(u',');
        QVERIFY2(headings.contains(QStringLiteral("TAX")), qPrintable(headings.join(u',')));
        QVERIFY2(headings.contains(QStringLiteral("PRICES.TAX")), qPrintable(headings.join(u',')));
        QCOMPARE(QSet<QString>(headings.begin(), headings.end()).size(), headings.size());
    }

    // "User By Group" prints each group's code, description and other description before its
    // users, as the user window's print does.
    void reportUserByGroupNamesTheGroups() {
        QVERIFY(exec("INSERT INTO MAS_USERGROUP (M_CODE, M_DESC, M_ODESC) VALUES ('CASHR', "
                     "'Front Cashiers', 'Kasir Depan')"));
        QVERIFY(exec("INSERT INTO MAS_USER (M_CODE, M_DESC, M_USERGROUP) VALUES ('U2', "
                     "'Ursula Two', 'CASHR')"));
        const QString file = m_home.filePath(QStringLiteral("bygroup.csv"));
        const Run listing =
            run({QStringLiteral("report"), QStringLiteral("User By Group"),
                 QStringLiteral("--format"), QStringLiteral("csv"), QStringLiteral("--out"), file});
        QVERIFY2(listing.exitCode == 0, qPrintable(listing.err));
        QFile csv(file);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(csv.readAll());
        QVERIFY2(text.contains(QStringLiteral("CASHR,Front Cashiers,Kasir Depan,U2,Ursula Two")),
                 qPrintable(text));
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
