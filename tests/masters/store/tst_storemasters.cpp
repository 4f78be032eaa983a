/*
 * Exercises the shared master-file maintenance rules without a window, using the region and
 * store-type definitions from StoreMasters. Each test builds a TestStore for one SQL dialect and
 * seeds rows directly with SQL through addRows. It then opens a MasterFile whose environment comes
 * from a Session holding scripted messages and an editable rights set. Assertions read the Table
 * state, the texts recorded by ScriptedMessages and the MAS_DATE_UPDATE stamps listed by
 * stampedFiles. Data-driven tests repeat across the dialects from TestStore::addDialectRows, or
 * the ones built in trimmingSearchMatches_data.
 */
#include "core/ScriptedMessages.h"
#include "data/DatabaseConnection.h"
#include "data/master/MasterFile.h"
#include "data/master/TrimmingSearch.h"
#include "masters/store/StoreMasters.h"
#include "support/TestStore.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

// The maintenance window's shared rules, driven headless on the store-type and region files.
class TestStoreMasters : public QObject {
    Q_OBJECT

private:
    // Holds the message sink and rights set that a MasterFile consults, so it must outlive any
    // file built from it: environment hands out the address of messages and a lambda capturing
    // this.
    struct Session {
        ScriptedMessages messages;
        // Starts with both change and delete rights. Because the lambda reads this set each time
        // it is called, a test can change rights after opening the file, and
        // deleteNeedsTheDeleteRight relies on that.
        QSet<QString> rights{MasterFile::kChangeRight, MasterFile::kDeleteRight};

        // Builds the environment as user name, rights predicate, message sink and the store's
        // connection settings, in that order.
        MasterFileEnvironment environment(const TestStore &store) {
            return {QStringLiteral("ADMIN"),
                    [this](const QString &code) { return rights.contains(code); }, &messages,
                    store.settings()};
        }
    };

    // Each inner list must hold exactly three values, because the statement binds code,
    // description and other description per exec. Rows go through a separate connection named
    // CoFixture before the file is opened.
    static void addRows(const TestStore &store, const QString &table,
                        const QList<QStringList> &rows) {
        DatabaseConnection connection(QStringLiteral("CoFixture"), DatabaseAlias::QuorSys,
                                      store.settings());
        QSqlQuery query(connection.database());
        query.prepare(
            QStringLiteral("INSERT INTO %1 (M_CODE, M_DESC, M_ODESC) VALUES (?, ?, ?)").arg(table));
        for (const QStringList &row : rows) {
            for (const QString &value : row)
                query.addBindValue(value);
            // A failing QVERIFY2 here returns only from this helper, so the remaining rows are
            // skipped while the calling test goes on to fail on its own later checks.
            QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
        }
    }

    // Reads through the file's own connection, so it sees the stamps written by the file's posts.
    // Tests compare the names with short master names such as REGION or STORET.
    static QStringList stampedFiles(const MasterFile &file) {
        QSqlQuery query(file.connection().database());
        query.exec(QStringLiteral("SELECT M_FILE FROM MAS_DATE_UPDATE WHERE M_UPDATE IS NOT NULL"));
        QStringList files;
        while (query.next())
            files.append(query.value(0).toString());
        return files;
    }

private slots:
    void regionCopyPastesDescriptions_data() { TestStore::addDialectRows(); }
    // Copy takes the current record's descriptions. Paste into a browsing table then starts an
    // insert that carries them, with the code left null.
    void regionCopyPastesDescriptions() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        addRows(store, QStringLiteral("MAS_REGION"), {{"NORTH", "Northern", "Utara"}});
        Session session;
        MasterFile file(StoreMasters::region(), session.environment(store));
        QVERIFY(file.open());
        Table &table = file.table();

        QVERIFY(!file.hasCopy());
        file.copyRecord();
        QVERIFY(file.hasCopy());
        QVERIFY(file.pasteRecord());
        QCOMPARE(table.state(), Table::State::Insert);
        QCOMPARE(table.text("M_DESC"), QStringLiteral("Northern"));
        QCOMPARE(table.text("M_ODESC"), QStringLiteral("Utara"));
        QVERIFY(table.value("M_CODE").isNull());

        QVERIFY(!table.post()); // the code is required
        // The failed post leaves the insert open, so the code can be supplied and posted again
        // without pasting anew.
        QCOMPARE(session.messages.texts(), QStringList{"Field 'M_CODE' must have a value."});
        QCOMPARE(table.state(), Table::State::Insert);
        // The spaces around the code are trimmed on post, so "  SOUTH " is stored and read back as
        // SOUTH.
        table.setValue("M_CODE", "  SOUTH ");
        QVERIFY(table.post());
        QCOMPARE(table.text("M_CODE"), QStringLiteral("SOUTH"));
        // Only the region master is stamped by this first successful post.
        QCOMPARE(stampedFiles(file), QStringList{"REGION"});

        // A record already being edited receives the values instead of a new one.
        QVERIFY(table.edit());
        table.setValue("M_DESC", "Southern");
        // Pasting into the edited record overwrites M_DESC, turning Southern back into Northern,
        // and keeps the code SOUTH.
        QVERIFY(file.pasteRecord());
        QCOMPARE(table.state(), Table::State::Edit);
        QCOMPARE(table.text("M_CODE"), QStringLiteral("SOUTH"));
        QCOMPARE(table.text("M_DESC"), QStringLiteral("Northern"));
    }

    // The store-type master reports success for paste but starts no insert: the table keeps
    // browsing its one row and no message is raised.
    void storeTypePasteDoesNothing() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        addRows(store, QStringLiteral("MAS_STORETYPE"), {{"HYP", "Hypermarket", ""}});
        Session session;
        MasterFile file(StoreMasters::storeType(), session.environment(store));
        QVERIFY(file.open());
        file.copyRecord();
        QVERIFY(file.hasCopy()); // copy still enables paste
        QVERIFY(file.pasteRecord());
        QCOMPARE(file.table().state(), Table::State::Browse);
        QCOMPARE(file.table().recordCount(), 1);
        QVERIFY(session.messages.entries().isEmpty());
    }

    void duplicateCodeKeepsTheRecordBeingInserted_data() { TestStore::addDialectRows(); }
    // A second insert with an existing code is refused with exactly one error. The pending row
    // keeps its typed values, so the user can correct the code instead of retyping everything.
    void duplicateCodeKeepsTheRecordBeingInserted() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        Session session;
        MasterFile file(StoreMasters::storeType(), session.environment(store));
        QVERIFY(file.open());
        Table &table = file.table();
        table.insert();
        table.setValue("M_CODE", "HYP");
        QVERIFY(table.post());
        QCOMPARE(stampedFiles(file), QStringList{"STORET"}); // the first save creates the stamp

        table.insert();
        table.setValue("M_CODE", "HYP");
        table.setValue("M_DESC", "Second");
        // Posting fails on the duplicate HYP, but the insert is not cancelled.
        QVERIFY(!table.post());
        QCOMPARE(session.messages.entries().size(), 1);
        QCOMPARE(session.messages.entries().first().kind, ScriptedMessages::Kind::Error);
        QCOMPARE(session.messages.texts().first(),
                 QStringLiteral("Found !\r\nCode already exist."));
        QCOMPARE(table.state(), Table::State::Insert);
        QCOMPARE(table.text("M_DESC"), QStringLiteral("Second"));
    }

    // A code found with TrimmingSearch is located in the file while the file is sorted by
    // description. The cursor lands on that row and the sort order survives the locate.
    void sortedByDescriptionTheSearchStillFindsTheCode() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        addRows(store, QStringLiteral("MAS_STORETYPE"),
                {{"A1", "Supermarket", ""}, {"B1", "Hypermarket", ""}, {"C1", "Kiosk", ""}});
        Session session;
        MasterFile file(StoreMasters::storeType(), session.environment(store));
        QVERIFY(file.open());
        // M_ODESC is refused as a sort column for this file, while M_DESC is accepted.
        QVERIFY(!file.sortBy("M_ODESC"));
        QVERIFY(file.sortBy("M_DESC"));

        TrimmingSearch search(file.connection().database(), file.connection().dialect(),
                              "MAS_STORETYPE", StoreMasters::storeType().lookupColumns);
        QVERIFY(search.setColumn("M_DESC"));
        search.setMatch(TrimmingSearch::Match::Begin);
        // A begin match on "Ki" returns only Kiosk, code C1, of the three seeded descriptions.
        search.setText("Ki");
        QCOMPARE(search.table().recordCount(), 1);
        QVERIFY(file.locateCode(search.table().value("M_CODE")));
        QCOMPARE(file.table().text("M_CODE"), QStringLiteral("C1"));
        QCOMPARE(file.sortColumn(), QStringLiteral("M_DESC"));
        QVERIFY(file.table().next()); // still walking in description order: Kiosk, Supermarket
        QCOMPARE(file.table().text("M_CODE"), QStringLiteral("A1"));
    }

    // SQLite rows are always built; Postgres rows are added only when a Postgres server is
    // available. Each row is named with the engine followed by the case.
    void trimmingSearchMatches_data() {
        QTest::addColumn<SqlDialect>("dialect");
        QTest::addColumn<int>("match");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("codes");
        const auto exact = int(TrimmingSearch::Match::Exact);
        const auto begin = int(TrimmingSearch::Match::Begin);
        const auto partial = int(TrimmingSearch::Match::Partial);
        QList<SqlDialect> dialects{SqlDialect::Sqlite};
        if (TestStore::postgresAvailable())
            dialects.append(SqlDialect::Postgres);
        for (SqlDialect dialect : dialects) {
            const char *engine = dialect == SqlDialect::Sqlite ? "sqlite" : "postgres";
            // Adds a row and streams the dialect first, returning the QTestData so each case can
            // chain its match, text and expected codes.
            const auto row = [&](const char *name) -> QTestData & {
                return QTest::addRow("%s %s", engine, name) << dialect;
            };
            row("exact") << exact << QStringLiteral("AB1") << QStringList{"AB1"};
            row("exact is whole") << exact << QStringLiteral("AB") << QStringList{};
            // "A" matches A%1, A_2 and AB1 but not XAB. The next rows check that a typed % or _ is
            // taken literally rather than as a LIKE wildcard.
            row("begin") << begin << QStringLiteral("A") << QStringList{"A%1", "A_2", "AB1"};
            row("percent is literal") << begin << QStringLiteral("A%") << QStringList{"A%1"};
            row("underscore is literal") << begin << QStringLiteral("A_") << QStringList{"A_2"};
            row("backslash is literal") << partial << QStringLiteral("\\") << QStringList{"C\\1"};
            row("case counts") << begin << QStringLiteral("a") << QStringList{};
            row("partial") << partial << QStringLiteral("B") << QStringList{"AB1", "XAB"};
            // An empty partial search returns all five seeded codes.
            row("nothing typed") << partial << QStringLiteral("")
                                 << QStringList{"A%1", "A_2", "AB1", "C\\1", "XAB"};
        }
    }
    // Seeds five region codes containing %, _ and a backslash, then compares the codes returned
    // for each match mode. Both lists are sorted first, so the row order of the result does not
    // matter.
    void trimmingSearchMatches() {
        QFETCH(SqlDialect, dialect);
        QFETCH(int, match);
        QFETCH(QString, text);
        QFETCH(QStringList, codes);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        addRows(
            store, QStringLiteral("MAS_REGION"),
            {{"A%1", "", ""}, {"AB1", "", ""}, {"A_2", "", ""}, {"XAB", "", ""}, {"C\\1", "", ""}});
        DatabaseConnection connection(QStringLiteral("CoRegionDB"), DatabaseAlias::QuorSys,
                                      store.settings());
        TrimmingSearch search(connection.database(), connection.dialect(), "MAS_REGION",
                              StoreMasters::region().lookupColumns);
        // The match mode is stored as int in the data table and cast back to the enum here.
        search.setMatch(TrimmingSearch::Match(match));
        search.setText(text);
        QStringList found;
        // Walks the result from its first row. An empty result skips the loop entirely, leaving
        // found empty.
        for (bool more = !search.table().isEmpty(); more; more = search.table().next())
            found.append(search.table().text("M_CODE"));
        found.sort();
        codes.sort();
        QCOMPARE(found, codes);
    }

    // The confirmation is asked before the right is checked. Without the delete right, a yes
    // answer still ends in an error with a Cancel button, and no row is removed.
    void deleteNeedsTheDeleteRight() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        addRows(store, QStringLiteral("MAS_REGION"), {{"NORTH", "", ""}});
        Session session;
        session.rights.remove(MasterFile::kDeleteRight);
        MasterFile file(StoreMasters::region(), session.environment(store));
        QVERIFY(file.open());

        // Scripts a yes reply for the confirmation question.
        session.messages.answer(true);
        QVERIFY(!file.deleteRecord());
        QCOMPARE(session.messages.entries().size(), 2);
        QCOMPARE(session.messages.texts().first(), QStringLiteral("Delete record?"));
        const ScriptedMessages::Entry refusal = session.messages.entries().last();
        QCOMPARE(refusal.kind, ScriptedMessages::Kind::Error);
        QCOMPARE(refusal.text,
                 QStringLiteral("Delete Denied !\r\n\r\nUser Not Allow To Delete Record"));
        QCOMPARE(refusal.button, Messages::Button::Cancel);
        QCOMPARE(file.table().recordCount(), 1);

        // Restoring the right on the live session takes effect in the already open file, because
        // the rights lambda reads the set on every check.
        session.rights.insert(MasterFile::kDeleteRight);
        session.messages.clear();
        session.messages.answer(false);
        // A no answer keeps the row, and deleteRecord reports false.
        QVERIFY(!file.deleteRecord());
        QCOMPARE(file.table().recordCount(), 1);
        session.messages.answer(true);
        QVERIFY(file.deleteRecord());
        QCOMPARE(file.table().recordCount(), 0);
        QCOMPARE(session.messages.texts(), (QStringList{"Delete record?", "Delete record?"}));
        QVERIFY(stampedFiles(file).isEmpty()); // deletes do not stamp
    }

    // With no rights the file opens read-only. Edit is refused without any message, while paste
    // reports the read-only dataset and leaves the table browsing.
    void withoutChangeRightTheFileIsReadOnly() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        addRows(store, QStringLiteral("MAS_REGION"), {{"NORTH", "Northern", ""}});
        Session session;
        session.rights.clear();
        MasterFile file(StoreMasters::region(), session.environment(store));
        QVERIFY(file.open());
        QVERIFY(file.isReadOnly());
        QVERIFY(!file.table().edit());
        file.copyRecord();
        QVERIFY(!file.pasteRecord());
        QCOMPARE(session.messages.texts(), QStringList{"Cannot modify a read-only dataset."});
        QCOMPARE(file.table().state(), Table::State::Browse);
    }
};

QTEST_GUILESS_MAIN(TestStoreMasters)
#include "tst_storemasters.moc"
