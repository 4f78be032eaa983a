/*
 * Checks the rules that manage the default codes of the four classification files and what a user
 * linked to some codes may see, for Brand, Category, Group and Department. Each test builds a test
 * store, a MasterSession whose rights and messages the file uses, and a MasterFile opened through
 * the session's environment. It then hands that file to ClassificationRules with the default codes
 * read from Setup.ini, or given directly, and with the linked codes. The private helpers read and
 * write the table with plain SQL on the file's own connection, so the rows they see ignore any
 * link scope the file applies. Stamps in MAS_DATE_UPDATE show whether the rules wrote anything.
 */
#include "core/IniFile.h"
#include "data/DatabaseConnection.h"
#include "data/master/MasterFile.h"
#include "data/master/MasterSession.h"
#include "data/master/TrimmingSearch.h"
#include "masters/classification/ClassificationMasters.h"
#include "masters/classification/ClassificationRules.h"
#include "support/TestStore.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

// Registers Classification with Qt's meta type system so it can be a QTest data column and be read
// back with QFETCH.
Q_DECLARE_METATYPE(Classification)

// The four classification files, one design over four tables: their default codes and what a
// linked user sees.
class TestClassificationRules : public QObject {
    Q_OBJECT

private:
    // Supplies one data row per classification, named after its enum value, for tests that need no
    // other column.
    static void addClassificationRows() {
        QTest::addColumn<Classification>("classification");
        QTest::newRow("Brand") << Classification::Brand;
        QTest::newRow("Category") << Classification::Category;
        QTest::newRow("Group") << Classification::Group;
        QTest::newRow("Department") << Classification::Department;
    }

    static QString tableOf(Classification classification) {
        return ClassificationWindows::window(classification).table;
    }

    // Inserts the codes straight into the file's table, bypassing the rules, and gives each the
    // description "<code> description" with M_ODESC left unset. A failed insert fails the test and
    // stops the remaining inserts.
    static void addCodes(const MasterFile &file, const QStringList &codes) {
        QSqlQuery query(file.connection().database());
        query.prepare(QStringLiteral("INSERT INTO %1 (M_CODE, M_DESC) VALUES (?, ?)")
                          .arg(file.definition().tableName));
        for (const QString &code : codes) {
            query.addBindValue(code);
            query.addBindValue(code + QStringLiteral(" description"));
            QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
        }
    }

    // Every row of the file's table, whatever the window shows: "code=description".
    static QStringList storedRows(const MasterFile &file) {
        QSqlQuery query(file.connection().database());
        query.exec(QStringLiteral("SELECT M_CODE, M_DESC, M_ODESC FROM %1 ORDER BY M_CODE")
                       .arg(file.definition().tableName));
        QStringList rows;
        // Each entry reads "M_CODE=M_DESC/M_ODESC", ordered by code. A row made by addCodes shows
        // an empty part after the slash, as in "-=- description/".
        while (query.next())
            rows.append(query.value(0).toString() + '=' + query.value(1).toString() + '/' +
                        query.value(2).toString());
        return rows;
    }

    // Lists the M_FILE of every MAS_DATE_UPDATE row whose M_UPDATE is set, that is, every file the
    // rules stamped.
    static QStringList stampedFiles(const MasterFile &file) {
        QSqlQuery query(file.connection().database());
        query.exec(QStringLiteral("SELECT M_FILE FROM MAS_DATE_UPDATE WHERE M_UPDATE IS NOT NULL"));
        QStringList files;
        while (query.next())
            files.append(query.value(0).toString());
        return files;
    }

private slots:
    // With the right to change, opening an empty list creates its two default codes, stamped;
    // without it nothing is created.
    void defaultCodesCreatedWithTheChangeRight_data() {
        // Each classification gets two SQLite rows, one with the change right and one without it,
        // both named by the window caption.
        QTest::addColumn<Classification>("classification");
        QTest::addColumn<SqlDialect>("dialect");
        QTest::addColumn<bool>("mayChange");
        for (Classification classification : ClassificationWindows::kAll) {
            const QString name = ClassificationWindows::window(classification).caption;
            QTest::newRow(qPrintable(name)) << classification << SqlDialect::Sqlite << true;
            QTest::newRow(qPrintable(name + ", no CHGMAS"))
                << classification << SqlDialect::Sqlite << false;
        }
        // Only Brand is run on PostgreSQL, and only when a server can be reached.
        if (TestStore::postgresAvailable())
            QTest::newRow("Brand, postgresql")
                << Classification::Brand << SqlDialect::Postgres << true;
    }
    void defaultCodesCreatedWithTheChangeRight() {
        QFETCH(Classification, classification);
        QFETCH(SqlDialect, dialect);
        QFETCH(bool, mayChange);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        MasterSession session;
        // The right is removed before session.environment() is taken for the file, so the file is
        // built without it.
        if (!mayChange)
            session.rights.remove(MasterFile::kChangeRight);
        MasterFile file(ClassificationMasters::file(classification), session.environment(store));
        QVERIFY(file.open());
        // Nothing is written to Setup.ini here, so the defaults read from it lead to the codes "-"
        // and "-NPLU" checked below.
        const IniFile setup(QDir(store.folder()).filePath(QStringLiteral("Setup.ini")));
        ClassificationRules rules(file, ClassificationRules::readDefaults(setup, classification),
                                  {});
        rules.createDefaultRows();
        // Calling it twice must neither duplicate the two rows nor raise a message.
        rules.createDefaultRows(); // a second opening finds them
        // Lacking the change right is not reported either: the rules simply create nothing.
        QVERIFY(session.messages.entries().isEmpty());
        if (!mayChange) {
            QVERIFY(storedRows(file).isEmpty());
            return;
        }
        // Both default rows carry M_DESC and M_ODESC, and "-NPLU" is described as "NPLU".
        QCOMPARE(storedRows(file), (QStringList{"-=-/-", "-NPLU=NPLU/NPLU"}));
        // With no linked codes the file's own view holds the same two rows as the raw table.
        QCOMPARE(file.table().recordCount(), 2);
        // Exactly one stamp is expected, under the window's file code.
        QCOMPARE(stampedFiles(file),
                 QStringList{ClassificationWindows::window(classification).fileCode});
    }

    // The codes Setup.ini names are the protected ones: another default code takes the place
    // of "-", which may then go.
    void configuredDefaultCodesCannotBeDeleted_data() { addClassificationRows(); }
    void configuredDefaultCodesCannotBeDeleted() {
        QFETCH(Classification, classification);
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        IniFile setup(QDir(store.folder()).filePath(QStringLiteral("Setup.ini")));
        // Names the key after the upper-cased caption, e.g. DEFAULT_BRAND for Brand, and sets it
        // to GEN.
        setup.setValue(QStringLiteral("GENERAL"),
                       QStringLiteral("DEFAULT_") +
                           ClassificationWindows::window(classification).caption.toUpper(),
                       QStringLiteral("GEN"));
        setup.setValue(QStringLiteral("GENERAL"), QStringLiteral("DEFAULT_NPLU_LINKAGE"),
                       QStringLiteral("NOPLU"));
        MasterSession session;
        MasterFile file(ClassificationMasters::file(classification), session.environment(store));
        QVERIFY(file.open());
        // "-" is added before the rules run, so it exists only as an ordinary row.
        addCodes(file, {QStringLiteral("-")});
        ClassificationRules rules(file, ClassificationRules::readDefaults(setup, classification),
                                  {});
        rules.createDefaultRows();
        // The configured codes are created instead of "-" and "-NPLU". NOPLU takes the description
        // NPLU, not its own code, while "-" keeps the text addCodes gave it.
        QCOMPARE(storedRows(file),
                 (QStringList{"-=- description/", "GEN=GEN/GEN", "NOPLU=NPLU/NPLU"}));

        Table &table = file.table();
        // Each protected code must be refused with the default-linkage message. The messages are
        // cleared after each pass, so the comparison only sees that one refusal.
        for (const QString &code : {QStringLiteral("GEN"), QStringLiteral("NOPLU")}) {
            QVERIFY(file.locateCode(code));
            QVERIFY(!table.remove());
            QCOMPARE(
                session.messages.texts(),
                QStringList{QStringLiteral("Delete Denied !\r\nDefault Linkage Cannot Delete.")});
            session.messages.clear();
        }
        // "-" is no longer a default, so it can be deleted like any other row.
        QVERIFY(file.locateCode(QStringLiteral("-")));
        QVERIFY(table.remove());
        QCOMPARE(storedRows(file), (QStringList{"GEN=GEN/GEN", "NOPLU=NPLU/NPLU"}));

        // Without the right to delete, that refusal comes first.
        session.rights.remove(MasterFile::kDeleteRight);
        // The right is removed after the file was opened, yet the refusal below still sees it
        // missing.
        QVERIFY(file.locateCode(QStringLiteral("GEN")));
        QVERIFY(!table.remove());
        // Only the rights message is expected: the default-linkage check is not reached.
        QCOMPARE(
            session.messages.texts(),
            QStringList{QStringLiteral("Delete Denied !\r\n\r\nUser Not Allow To Delete Record")});
    }

    // A user linked to some codes of a classification sees those codes only; the default codes
    // are still looked for in the whole table.
    void linkedUserSeesHisCodes_data() {
        // SQLite always runs; PostgreSQL runs only when a server is reachable.
        QTest::addColumn<SqlDialect>("dialect");
        QTest::newRow("sqlite") << SqlDialect::Sqlite;
        if (TestStore::postgresAvailable())
            QTest::newRow("postgresql") << SqlDialect::Postgres;
    }
    void linkedUserSeesHisCodes() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        MasterSession session;
        MasterFile file(ClassificationMasters::file(Classification::Category),
                        session.environment(store));
        QVERIFY(file.open());
        // Both default codes already exist among the five rows, alongside the three ordinary ones.
        addCodes(file, {"-", "-NPLU", "FOOD", "TOYS", "WINE"});
        // The defaults are given directly, and only FOOD and WINE are linked to the user.
        ClassificationRules rules(file, {"-", "-NPLU"}, {"FOOD", "WINE"});
        rules.createDefaultRows();
        Table &table = file.table();
        // Only FOOD and WINE are visible. The hidden defaults and TOYS do not count.
        QCOMPARE(table.recordCount(), 2);
        QVERIFY(table.first());
        QCOMPARE(table.text("M_CODE"), QStringLiteral("FOOD"));
        // TOYS is in the table but outside the user's scope, so locating it fails.
        QVERIFY(!file.locateCode(QStringLiteral("TOYS")));
        QCOMPARE(storedRows(file).size(), 5);
        QVERIFY(stampedFiles(file).isEmpty());

        // The trimming search lists the same codes.
        TrimmingSearch search(file.connection().database(), file.connection().dialect(),
                              file.definition().tableName, file.definition().lookupColumns);
        search.setScope(file.scope());
        QCOMPARE(search.table().recordCount(), 2);
        // With Begin matching, "T" finds nothing because TOYS is out of scope, and "W" finds WINE
        // only.
        search.setMatch(TrimmingSearch::Match::Begin);
        for (const auto &[typed, found] : {std::pair{"T", 0}, std::pair{"W", 1}}) {
            search.setText(typed);
            QCOMPARE(search.table().recordCount(), found);
        }
    }
};

// Creates the application object and runs every private slot. The moc include is needed because
// the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(TestClassificationRules)
#include "tst_classificationrules.moc"
