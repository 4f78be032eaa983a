/*
 * Checks that InstallationRows::install fills a fresh store with the menu tree, the offered rights
 * and the administrator. It also checks that running it again adds only what is missing, and that
 * a failed run leaves the store empty. Each test opens a TestStore, connects to it through
 * DatabaseConnection under the QuorSys alias, runs install and reads the rows back. The column
 * helper turns the first column of any result into strings, so codes, descriptions and even
 * COUNT(*) results are compared as text lists. Most tests run once for each dialect row that
 * TestStore::addDialectRows supplies.
 */
#include "core/PasswordHash.h"
#include "data/DatabaseConnection.h"
#include "setup/InstallationRows.h"
#include "support/TestStore.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

// The rows a fresh store gets from the installer: the menu tree, the offered rights and the
// administrator who holds them.
class TestInstallationRows : public QObject {
    Q_OBJECT

private:
    // Binds the values by position in list order, runs the statement and collects column 0 of
    // every row as text; for example, a COUNT(*) comes back as {"25"}. A failed exec is only
    // warned about and gives an empty list, so the caller's QCOMPARE is what reports the failure.
    static QStringList column(QSqlDatabase db, const QString &sql,
                              const QVariantList &values = {}) {
        QSqlQuery query(db);
        query.prepare(sql);
        for (const QVariant &value : values)
            query.addBindValue(value);
        if (!query.exec())
            qWarning() << query.lastError().text();
        QStringList result;
        while (query.next())
            result << query.value(0).toString();
        return result;
    }

private slots:
    // Supplies the dialect rows fetched below, so the menu checks run once per engine.
    void menuTreeIsBuilt_data() { TestStore::addDialectRows(); }
    void menuTreeIsBuilt() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoInstallDB"), DatabaseAlias::QuorSys,
                                      store.settings());
        QSqlDatabase db = connection.database();
        // An empty hash installs the menus and rights without the administrator user, as
        // secondRunAddsOnlyWhatIsMissing shows through adminUserExists.
        const InstallationRowsResult result = InstallationRows::install(db, QString());
        QVERIFY2(result.ok, qPrintable(result.errorText));

        QCOMPARE(
            column(db, QStringLiteral("SELECT M_DESC FROM MAS_FILETYPE1 WHERE M_CODE = ?"), {"FM"}),
            QStringList{"File Maintenance"});
        // Ordering by M_SEQ makes this comparison check the order of the File Maintenance sections
        // as well as their names.
        QCOMPARE(column(db,
                        QStringLiteral(
                            "SELECT M_DESC FROM MAS_FILETYPE2 WHERE M_TYPE1 = ? ORDER BY M_SEQ"),
                        {"FM"}),
                 (QStringList{"Store Setup", "Terminal Setting", "Security Level",
                              "POS Maintenance", "Data Entry"}));
        // The same sections, read as codes in the same M_SEQ order, so sections.first() below is
        // the code of Store Setup.
        const QStringList sections = column(
            db, QStringLiteral("SELECT M_CODE FROM MAS_FILETYPE2 WHERE M_TYPE1 = ? ORDER BY M_SEQ"),
            {"FM"});
        // A section code longer than two characters fails here, and the message names the
        // offending code.
        for (const QString &section : sections)
            QVERIFY2(section.size() <= 2, qPrintable(section));

        // Reads the Store Setup entries in sequence order, collecting each M_NCODE while also
        // checking the Store Type entry's own code and image number.
        QSqlQuery entries(db);
        entries.prepare(QStringLiteral("SELECT M_CODE, M_DESC, M_NCODE, M_IMAGE FROM MAS_FILETYPE3 "
                                       "WHERE M_TYPE2 = ? ORDER BY M_SEQ"));
        entries.addBindValue(sections.first());
        QVERIFY(entries.exec());
        QStringList storeSetup;
        while (entries.next()) {
            storeSetup << entries.value(2).toString();
            if (entries.value(1).toString() == QLatin1String("Store Type")) {
                QCOMPARE(entries.value(0).toString(), QStringLiteral("STORET"));
                QCOMPARE(entries.value(3).toInt(), 3);
            }
        }
        // Store Setup holds exactly these three entries, in this order.
        QCOMPARE(storeSetup, (QStringList{"REGION", "STORET", "STOREX"}));

        // Every entry can be granted, and the rights editor shows it in the entry's own section.
        QCOMPARE(column(db,
                        QStringLiteral("SELECT e.M_NCODE FROM MAS_FILETYPE3 e WHERE NOT EXISTS "
                                       "(SELECT 1 FROM MAS_FILEACCESS a WHERE a.M_CODE = e.M_NCODE "
                                       "AND a.M_TYPE1 = ? AND a.M_TYPE2 = e.M_TYPE2)"),
                        {"FM"}),
                 QStringList());
        // The whole menu holds 25 entries across all sections; adding or removing one changes this
        // count.
        QCOMPARE(column(db, QStringLiteral("SELECT COUNT(*) FROM MAS_FILETYPE3")),
                 QStringList{"25"});
        // A section node must never open a window.
        QCOMPARE(
            column(db, QStringLiteral("SELECT s.M_CODE FROM MAS_FILETYPE2 s JOIN MAS_FILETYPE3 e "
                                      "ON e.M_IMAGE = s.M_IMAGE")),
            QStringList());
    }

    // Supplies the dialect rows for the administrator checks.
    void adminHoldsEveryRight_data() { TestStore::addDialectRows(); }
    void adminHoldsEveryRight() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoInstallDB"), DatabaseAlias::QuorSys,
                                      store.settings());
        QSqlDatabase db = connection.database();
        // The plain password is kept here so the stored hash can be verified against it below.
        const QString password = QStringLiteral("SECRET");
        const InstallationRowsResult result =
            InstallationRows::install(db, PasswordHash::hash(password));
        QVERIFY2(result.ok, qPrintable(result.errorText));

        // Total number of offered rights across every page and section.
        QCOMPARE(column(db, QStringLiteral("SELECT COUNT(*) FROM MAS_FILEACCESS")),
                 QStringList{"306"});
        // The description is compared exactly, trailing space included.
        QCOMPARE(column(db, QStringLiteral("SELECT M_DESC FROM MAS_FILEACCESS WHERE M_CODE = ?"),
                        {"NOTDEB"}),
                 QStringList{"Not Allow To Search Debtor "});
        // ACCTLI is the one right without a section.
        QCOMPARE(
            column(db, QStringLiteral("SELECT M_CODE FROM MAS_FILEACCESS WHERE M_TYPE2 IS NULL")),
            QStringList{"ACCTLI"});
        // Only the rights that take something away are withheld from the administrator.
        QCOMPARE(column(db,
                        QStringLiteral("SELECT f.M_CODE FROM MAS_FILEACCESS f WHERE NOT EXISTS "
                                       "(SELECT 1 FROM MAS_USERGROUPACCESS a WHERE a.M_CODE = ? "
                                       "AND a.M_ACCESS = f.M_CODE AND a.M_ACCESSDESC = f.M_DESC) "
                                       "ORDER BY f.M_CODE"),
                        {"ADMIN"}),
                 (QStringList{"NOTDEB", "NOTMEM"}));

        // Reads the administrator directly, because the checks below need its group, its active
        // flag, its hash and both date columns.
        QSqlQuery user(db);
        QVERIFY(user.exec(
            QStringLiteral("SELECT M_USERGROUP, M_ACTIVE, M_DESC, M_PASSWORD, M_DATEFROM, "
                           "M_DATETO FROM MAS_USER WHERE M_CODE = 'ADMIN'")));
        QVERIFY(user.next());
        QCOMPARE(user.value(0).toString(), QStringLiteral("ADMIN"));
        QCOMPARE(user.value(1).toString(), QStringLiteral("T"));
        QCOMPARE(user.value(2).toString(), QStringLiteral("Administrator"));
        // The stored hash must accept SECRET and reject any other word, so it has to be the hash
        // passed to install.
        QVERIFY(PasswordHash::verify(user.value(3).toString(), password));
        QVERIFY(!PasswordHash::verify(user.value(3).toString(), QStringLiteral("OTHER")));
        // Both ends of the validity range are left null.
        QVERIFY(user.value(4).isNull());
        QVERIFY(user.value(5).isNull());
        // The group the administrator belongs to is created too, under the same code.
        QCOMPARE(
            column(db, QStringLiteral("SELECT M_DESC FROM MAS_USERGROUP WHERE M_CODE = 'ADMIN'")),
            QStringList{"Administrator"});
    }

    // Rights that guard no window take their places among the windows' own.
    void rightsShowInTheirPlaces_data() {
        // page and subPage are matched against M_TYPE1 and M_TYPE2; codes lists the expected
        // rights in M_SEQ order.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("subPage");
        QTest::addColumn<QStringList>("codes");
        // Data entry has 21 rights, and their order is part of the check.
        QTest::newRow("data entry")
            << "FM"
            << "DE"
            << QStringList{"PRICEL", "SUPPLI", "BRANDX", "CATEGO", "GROUPX", "DEPART", "SIZEXX",
                           "MEASUR", "STOCKX", "STKINF", "STKPRI", "STKSUP", "STKPWP", "STKBAL",
                           "DELCPL", "CHGPRI", "CHGCST", "PROMON", "TAXSYS", "SURVEY", "VOCHER"};
        // Both of the rights withheld from the administrator sit in this section.
        QTest::newRow("main office others")
            << "FM"
            << "OT" << QStringList{"CHGMAS", "DELMAS", "NOTMEM", "NOTDEB"};
        QTest::newRow("shared by all") << "AS"
                                       << "MS" << QStringList{"OTOOLS"};
        QTest::newRow("stock program") << "SI"
                                       << "PP" << QStringList{"MONTHP", "YEARPR"};
    }
    void rightsShowInTheirPlaces() {
        QFETCH(QString, page);
        QFETCH(QString, subPage);
        QFETCH(QStringList, codes);
        // Placement does not depend on the engine, so only SQLite is used here.
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoInstallDB"), DatabaseAlias::QuorSys,
                                      store.settings());
        QSqlDatabase db = connection.database();
        const InstallationRowsResult result = InstallationRows::install(db, QString());
        QVERIFY2(result.ok, qPrintable(result.errorText));
        QCOMPARE(column(db,
                        QStringLiteral("SELECT M_CODE FROM MAS_FILEACCESS WHERE M_TYPE1 = ? AND "
                                       "M_TYPE2 = ? ORDER BY M_SEQ"),
                        {page, subPage}),
                 codes);
        // Builds "1" up to the number of codes, so the sequence must start at 1 and have no gaps.
        // With four codes, for example, M_SEQ must read "1", "2", "3", "4".
        QStringList sequence;
        for (int seq = 1; seq <= codes.size(); ++seq)
            sequence << QString::number(seq);
        QCOMPARE(column(db,
                        QStringLiteral("SELECT M_SEQ FROM MAS_FILEACCESS WHERE M_TYPE1 = ? AND "
                                       "M_TYPE2 = ? ORDER BY M_SEQ"),
                        {page, subPage}),
                 sequence);
    }

    // Supplies the dialect rows for the rerun checks.
    void secondRunAddsOnlyWhatIsMissing_data() { TestStore::addDialectRows(); }
    void secondRunAddsOnlyWhatIsMissing() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoInstallDB"), DatabaseAlias::QuorSys,
                                      store.settings());
        QSqlDatabase db = connection.database();

        // The first run, without a hash, adds the menus and rights but no user.
        const InstallationRowsResult withoutUser = InstallationRows::install(db, QString());
        QVERIFY2(withoutUser.ok, qPrintable(withoutUser.errorText));
        QVERIFY(withoutUser.rowsAdded > 0);
        QVERIFY(!InstallationRows::adminUserExists(db));

        const QString hash = PasswordHash::hash(QStringLiteral("FIRST"));
        // Exactly one row is added now, so the group and its grants must already exist from the
        // first run; only the user is new.
        const InstallationRowsResult withUser = InstallationRows::install(db, hash);
        QVERIFY2(withUser.ok, qPrintable(withUser.errorText));
        QCOMPARE(withUser.rowsAdded, 1);
        QVERIFY(InstallationRows::adminUserExists(db));

        // A right the administrators took away stays away.
        QSqlQuery revoke(db);
        // Removes one grant, to show below that a rerun does not restore it.
        QVERIFY(revoke.exec(QStringLiteral(
            "DELETE FROM MAS_USERGROUPACCESS WHERE M_CODE = 'ADMIN' AND M_ACCESS = 'DELMAS'")));

        // An existing administrator keeps the password it has.
        const InstallationRowsResult again =
            InstallationRows::install(db, PasswordHash::hash(QStringLiteral("SECOND")));
        QVERIFY2(again.ok, qPrintable(again.errorText));
        // Nothing is added: neither the deleted DELMAS grant nor a second administrator.
        QCOMPARE(again.rowsAdded, 0);
        // The query has no filter, so this also checks that MAS_USER holds a single row, still
        // carrying the FIRST hash.
        QCOMPARE(column(db, QStringLiteral("SELECT M_PASSWORD FROM MAS_USER")), QStringList{hash});
    }

    // Supplies the dialect rows for the failure check.
    void failureLeavesStoreUntouched_data() { TestStore::addDialectRows(); }
    void failureLeavesStoreUntouched() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoInstallDB"), DatabaseAlias::QuorSys,
                                      store.settings());
        QSqlDatabase db = connection.database();
        QSqlQuery query(db);
        // Without MAS_USER, the step that writes the administrator cannot succeed.
        QVERIFY2(query.exec(QStringLiteral("DROP TABLE MAS_USER")),
                 qPrintable(query.lastError().text()));

        const InstallationRowsResult result =
            InstallationRows::install(db, PasswordHash::hash(QStringLiteral("SECRET")));
        // A failed run reports itself through ok, a non-empty errorText and a count of zero.
        QVERIFY(!result.ok);
        QVERIFY(!result.errorText.isEmpty());
        QCOMPARE(result.rowsAdded, 0);
        // Neither the menu nor the grants remain, so rows written earlier in the same run are not
        // left behind.
        QCOMPARE(column(db, QStringLiteral("SELECT COUNT(*) FROM MAS_FILETYPE1")),
                 QStringList{"0"});
        QCOMPARE(column(db, QStringLiteral("SELECT COUNT(*) FROM MAS_USERGROUPACCESS")),
                 QStringList{"0"});
    }
};

// QTEST_GUILESS_MAIN runs the tests without a GUI application object; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestInstallationRows)
#include "tst_installationrows.moc"
