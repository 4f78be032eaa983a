/*
 * These tests check that TrimmingSearch's partial match, which can answer from a per-column
 * trigram index kept up to date by database triggers, lists exactly the rows that a plain scan
 * built by TrimmingSearch::condition lists. Rows are written with raw SQL through writeItems, so
 * the index stays current only through the triggers the schema set up. The same cases run on
 * SQLite and, when a server can be reached, on PostgreSQL. Two SQLite-only slots cover an index
 * that cannot be read, where the search must fall back to the scan and keep the engine's error
 * text, and a store in the older single FTS5 table layout being set up again into per-column
 * indexes.
 */
#include "columns/MAS_STOCK.h"
#include "data/DatabaseConnection.h"
#include "data/SchemaInstaller.h"
#include "data/master/TrimmingSearch.h"
#include "support/TestStore.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {

// Items as a terminal or an import writes them: straight into the table, past the program's
// own saves, so only the database keeps the search index up to date. The last two rows are
// changed and removed again the same way.
const QList<QStringList> kItems{
    {"P01", "Splendid Tea", "A-701"},   {"P02", "SPLASH cola", "A-702"},
    {"P03", "Display stand", "B-703"},  {"P04", "50% off pack", "B-704"},
    {"P05", "500 pack", "C-705"},       {"P06", "a_b_c tool", "C-706"},
    {"P07", "axbxc tool", "D-707"},     {"P08", "Chef's knife", "D-708"},
    {"P09", "Say \"hi\" mug", "E-709"}, {"P10", "Äpfel juice", "E-710"},
    {"P11", "äpfel jam", "F-711"},      {"P12", "Café crème", "F-712"},
    {"P13", "CAFÉ NOIR", "G-713"},      {"P14", "back\\slash", "G-714"},
    {"P15", "日本語 tea", "H-715"},     {"P16", "Old name", "H-716"},
    {"P17", "Splurge", "J-717"}};

// Prepares the statement, binds the values by position in list order and runs it. At the first
// failure it logs the engine's error and returns false, so a caller's bare QVERIFY still leaves
// the reason in the log.
bool run(QSqlDatabase db, const QString &sql, const QVariantList &values = {}) {
    QSqlQuery query(db);
    if (!query.prepare(sql)) {
        qWarning() << query.lastError().text();
        return false;
    }
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        qWarning() << query.lastError().text();
        return false;
    }
    return true;
}

// Writes each item with its PLU code also used as link code and link id. It then renames P16 and
// deletes P17, so the triggers' update and delete paths both run. It stops at the first statement
// that fails.
bool writeItems(QSqlDatabase db) {
    for (const QStringList &item : kItems) {
        if (!run(db,
                 QStringLiteral("INSERT INTO MAS_STOCK (M_PLUCODE, M_LINKCODE, M_PLULINKID, "
                                "M_DESC, M_ALU) VALUES (?, ?, ?, ?, ?)"),
                 {item.at(0), item.at(0), item.at(0), item.at(1), item.at(2)}))
            return false;
    }
    return run(db, QStringLiteral("UPDATE MAS_STOCK SET M_DESC = ? WHERE M_PLUCODE = ?"),
               {QStringLiteral("Newsplit"), QStringLiteral("P16")}) &&
           run(db, QStringLiteral("DELETE FROM MAS_STOCK WHERE M_PLUCODE = ?"),
               {QStringLiteral("P17")});
}

// The PLU codes the search lists, in its order.
QStringList listed(TrimmingSearch &search) {
    // The loop starts only if first() succeeds and the result is not empty, and it ends at isEof
    // or when next() fails, so an empty search gives an empty list.
    QStringList codes;
    Table &table = search.table();
    for (bool more = table.first() && !table.isEmpty(); more && !table.isEof(); more = table.next())
        codes.append(table.value(MAS_STOCK::M_PLUCODE).toString());
    return codes;
}

// M_PLUCODE is offered although it has no index, which the "a column without index" case relies on
// to test the scan path.
QList<LookupColumn> searchColumns() {
    return {{MAS_STOCK::M_PLUCODE, QStringLiteral("Plu Code")},
            {MAS_STOCK::M_DESC, QStringLiteral("Description")},
            {MAS_STOCK::M_ALU, QStringLiteral("ALU")}};
}

} // namespace

// A partial match lists the same rows whether it reads the trigram index or scans the table:
// case-sensitive, with LIKE's wildcards, quotes, backslashes and letters beyond ASCII taken as
// typed, and texts too short for trigrams scanning.
class TestTrimmingSearch : public QObject {
    Q_OBJECT

private slots:
    void partialMatchListsTheRowsTheScanLists_data() {
        QTest::addColumn<SqlDialect>("dialect");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        struct Case {
            const char *name;
            QString column;
            QString text;
            QStringList expected;
        };
        // Expected codes follow kItems as written. The match is case-sensitive, so "spl" finds
        // Display and the renamed Newsplit but not Splendid or SPLASH. "%" and "_b_" are literal,
        // so axbxc (P07) is not found. "Splu" finds nothing because P17 was deleted, and "Old n"
        // finds nothing because P16 was renamed. "ea" and "本語" are two characters long, shorter
        // than a trigram.
        const QList<Case> cases{
            {"mixed case", MAS_STOCK::M_DESC, "Spl", {"P01"}},
            {"lower case", MAS_STOCK::M_DESC, "spl", {"P03", "P16"}},
            {"upper case", MAS_STOCK::M_DESC, "SPL", {"P02"}},
            {"percent", MAS_STOCK::M_DESC, "50%", {"P04"}},
            {"percent alone", MAS_STOCK::M_DESC, "%", {"P04"}},
            {"underscores", MAS_STOCK::M_DESC, "_b_", {"P06"}},
            {"single quote", MAS_STOCK::M_DESC, "f's k", {"P08"}},
            {"double quotes", MAS_STOCK::M_DESC, "\"hi\"", {"P09"}},
            {"backslash", MAS_STOCK::M_DESC, "k\\s", {"P14"}},
            {"umlaut upper", MAS_STOCK::M_DESC, "Äpf", {"P10"}},
            {"umlaut lower", MAS_STOCK::M_DESC, "äpf", {"P11"}},
            {"accent lower", MAS_STOCK::M_DESC, "afé", {"P12"}},
            {"accent upper", MAS_STOCK::M_DESC, "AFÉ", {"P13"}},
            {"CJK", MAS_STOCK::M_DESC, "日本語", {"P15"}},
            {"two CJK letters", MAS_STOCK::M_DESC, "本語", {"P15"}},
            {"two letters", MAS_STOCK::M_DESC, "ea", {"P01", "P15"}},
            {"whole word", MAS_STOCK::M_DESC, "tea", {"P15"}},
            {"removed row", MAS_STOCK::M_DESC, "Splu", {}},
            {"old text", MAS_STOCK::M_DESC, "Old n", {}},
            {"another column",
             MAS_STOCK::M_ALU,
             "-71",
             {"P10", "P11", "P12", "P13", "P14", "P15", "P16"}},
            {"a column without index",
             MAS_STOCK::M_PLUCODE,
             "P1",
             {"P10", "P11", "P12", "P13", "P14", "P15", "P16"}},
        };
        // PostgreSQL rows are added only when a server is available, so without one the table
        // holds the SQLite rows alone. The row names carry the dialect, so a failure shows which
        // engine it came from.
        for (const SqlDialect dialect : {SqlDialect::Sqlite, SqlDialect::Postgres}) {
            if (dialect == SqlDialect::Postgres && !TestStore::postgresAvailable())
                continue;
            for (const Case &each : cases)
                QTest::addRow("%s, %s", dialect == SqlDialect::Sqlite ? "SQLite" : "PostgreSQL",
                              each.name)
                    << dialect << each.column << each.text << each.expected;
        }
    }
    void partialMatchListsTheRowsTheScanLists() {
        QFETCH(SqlDialect, dialect);
        QFETCH(QString, column);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoSearchDB"), DatabaseAlias::QuorApp,
                                      store.settings());
        QVERIFY(connection.isOpen());
        QSqlDatabase db = connection.database();
        QVERIFY(writeItems(db));

        // The search uses the same connection the items were written through, so it sees them
        // without a commit on another connection.
        TrimmingSearch search(db, dialect, QStringLiteral("MAS_STOCK"), searchColumns());
        QVERIFY(search.setColumn(column));
        search.setMatch(TrimmingSearch::Match::Partial);
        search.setText(text);
        // Both lists are sorted before they are compared, so only the set of rows is tested here,
        // not the order the search lists them in.
        QStringList sortedByColumn = expected;
        const QStringList found = listed(search);
        std::sort(sortedByColumn.begin(), sortedByColumn.end());
        QStringList foundSorted = found;
        std::sort(foundSorted.begin(), foundSorted.end());
        QCOMPARE(foundSorted, sortedByColumn);

        // The scan, as the search ran before the index.
        const BoundSql scan =
            TrimmingSearch::condition(column, text, TrimmingSearch::Match::Partial);
        // condition gives the WHERE text with its placeholders and the values in placeholder
        // order. Binding them by position in that order runs the scan the search falls back to,
        // and its rows must equal the search's rows.
        QSqlQuery query(db);
        QVERIFY(
            query.prepare(QStringLiteral("SELECT M_PLUCODE FROM MAS_STOCK WHERE ") + scan.text));
        for (const QVariant &value : scan.values)
            query.addBindValue(value);
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
        QStringList scanned;
        while (query.next())
            scanned.append(query.value(0).toString());
        std::sort(scanned.begin(), scanned.end());
        QCOMPARE(foundSorted, scanned);
    }

    // An index that cannot be asked leaves the search to the scan, with the engine's text kept
    // for the dialog to tell.
    void unreadableIndexScansAndKeepsTheEngineText() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoBrokenDB"), DatabaseAlias::QuorApp,
                                      store.settings());
        QVERIFY(connection.isOpen());
        QSqlDatabase db = connection.database();
        QVERIFY(writeItems(db));
        TrimmingSearch search(db, SqlDialect::Sqlite, QStringLiteral("MAS_STOCK"), searchColumns());
        QVERIFY(search.setColumn(MAS_STOCK::M_DESC));
        search.setMatch(TrimmingSearch::Match::Partial);
        // The index table is renamed after setColumn, so the search meets the missing table only
        // when it queries. It must then answer from the scan and keep the error text.
        QVERIFY(
            run(db, QStringLiteral("ALTER TABLE MAS_STOCK_CONTAINS_M_DESC RENAME TO MOVED_AWAY")));
        // "pfel" is long enough for the index. The scan still finds both rows, upper and lower
        // case, because the text starts after the umlaut.
        search.setText(QStringLiteral("pfel"));
        QCOMPARE(listed(search), (QStringList{"P10", "P11"}));
        QVERIFY2(search.lastErrorText().contains(QStringLiteral("MAS_STOCK_CONTAINS_M_DESC")),
                 qPrintable(search.lastErrorText()));
        // "pf" is too short for trigrams, so the search scans without asking the index, and the
        // previous error text is cleared.
        search.setText(QStringLiteral("pf"));
        QCOMPARE(search.lastErrorText(), QString());
    }

    // A store made with the one index over all the columns (each saved text re-indexed them
    // all) gets an index per column when set up again, with the rows it already held, and
    // loses the old one.
    void storeSetUpAgainIndexesItsItemsPerColumn() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoSetUpDB"), DatabaseAlias::QuorApp,
                                      store.settings(), DatabaseConnection::Purpose::SetUp);
        QVERIFY(connection.isOpen());
        QSqlDatabase db = connection.database();
        // The old layout is made before the items are written, so its triggers index them. Install
        // must then carry those existing rows into the new per-column indexes.
        QVERIFY(makeOldLayout(db));
        QVERIFY(writeItems(db));

        const SchemaInstallResult result = SchemaInstaller::install(connection);
        QVERIFY2(result.ok, qPrintable(result.errorText));
        // Six indexes are created on this first install; the second install below creates none.
        QCOMPARE(result.indexesCreated, 6);
        // None of the old FTS5 table, its _data shadow table or its three triggers may remain.
        QCOMPARE(objectsNamed(db, {"MAS_STOCK_CONTAINS", "MAS_STOCK_CONTAINS_data",
                                   "MAS_STOCK_CONTAINS_INSERT", "MAS_STOCK_CONTAINS_UPDATE",
                                   "MAS_STOCK_CONTAINS_DELETE"}),
                 0);
        // objectsNamed counts the matches, so 4 means that all four sampled new tables and
        // triggers exist.
        QCOMPARE(objectsNamed(db, {"MAS_STOCK_CONTAINS_M_DESC", "MAS_STOCK_CONTAINS_M_DESC_UPDATE",
                                   "MAS_STOCK_CONTAINS_M_ALU", "MAS_STOCK_CONTAINS_M_ALU_INSERT"}),
                 4);
        TrimmingSearch search(db, SqlDialect::Sqlite, QStringLiteral("MAS_STOCK"), searchColumns());
        QVERIFY(search.setColumn(MAS_STOCK::M_DESC));
        search.setMatch(TrimmingSearch::Match::Partial);
        search.setText(QStringLiteral("pfel"));
        QCOMPARE(listed(search), (QStringList{"P10", "P11"}));
        // The index answers: emptied, it finds nothing, although the rows are still there.
        QVERIFY(run(db, QStringLiteral("INSERT INTO MAS_STOCK_CONTAINS_M_DESC "
                                       "(MAS_STOCK_CONTAINS_M_DESC) VALUES ('delete-all')")));
        search.setText(QStringLiteral("pfe"));
        QCOMPARE(listed(search), QStringList());
        // Setting the store up again fills the index anew (the mend after a VACUUM renumbered
        // the rows it points at).
        const SchemaInstallResult again = SchemaInstaller::install(connection);
        QVERIFY2(again.ok, qPrintable(again.errorText));
        // The second install creates no index but refills the existing ones, so the two rows and
        // the renamed P16 are found again.
        QCOMPARE(again.indexesCreated, 0);
        search.setText(QStringLiteral("pfel"));
        QCOMPARE(listed(search), (QStringList{"P10", "P11"}));
        search.setText(QStringLiteral("Newsp"));
        QCOMPARE(listed(search), (QStringList{"P16"}));
    }

private:
    // The earlier layout, as stores made before kept it: one FTS5 table over the six columns,
    // with positions, and three triggers.
    static bool makeOldLayout(QSqlDatabase db) {
        // For every column listed in MAS_STOCK's catalogue entry, drops the per-column triggers
        // and index table the test store already has, leaving room for the old layout.
        for (const QString &column :
             TableCatalogue::instance().table(QStringLiteral("MAS_STOCK"))->containsSearch) {
            for (const char *trigger : {"_INSERT", "_UPDATE", "_DELETE"})
                if (!run(db, QStringLiteral("DROP TRIGGER MAS_STOCK_CONTAINS_%1%2")
                                 .arg(column, QLatin1String(trigger))))
                    return false;
            if (!run(db, QStringLiteral("DROP TABLE MAS_STOCK_CONTAINS_") + column))
                return false;
        }
        // These are the six columns of the old single index, with new. and old. forms for the
        // trigger bodies.
        const QString list =
            QStringLiteral("M_PLUCODE, M_SHORTDESC, M_DESC, M_ODESC, M_BARCODE, M_ALU");
        const QString newValues = QStringLiteral(
            "new.M_PLUCODE, new.M_SHORTDESC, new.M_DESC, new.M_ODESC, new.M_BARCODE, new.M_ALU");
        const QString oldValues =
            QString(newValues).replace(QStringLiteral("new."), QStringLiteral("old."));
        // An insert adds the row's values under its rowid. Removal sends FTS5's 'delete' command
        // with the old values, which an external-content table needs because it cannot read the
        // old text itself.
        const QString add =
            QStringLiteral("INSERT INTO MAS_STOCK_CONTAINS (rowid, %1) VALUES (new.rowid, %2);")
                .arg(list, newValues);
        const QString drop = QStringLiteral("INSERT INTO MAS_STOCK_CONTAINS (MAS_STOCK_CONTAINS, "
                                            "rowid, %1) VALUES ('delete', old.rowid, %2);")
                                 .arg(list, oldValues);
        // The update trigger removes and re-adds all six columns whenever any of them changes,
        // which is how each saved text re-indexed every column in this layout.
        return run(db, QStringLiteral("CREATE VIRTUAL TABLE MAS_STOCK_CONTAINS USING fts5(%1, "
                                      "content='MAS_STOCK', tokenize='trigram')")
                           .arg(list)) &&
               run(db, QStringLiteral("CREATE TRIGGER MAS_STOCK_CONTAINS_INSERT AFTER INSERT ON "
                                      "MAS_STOCK BEGIN %1 END")
                           .arg(add)) &&
               run(db, QStringLiteral("CREATE TRIGGER MAS_STOCK_CONTAINS_DELETE AFTER DELETE ON "
                                      "MAS_STOCK BEGIN %1 END")
                           .arg(drop)) &&
               run(db, QStringLiteral("CREATE TRIGGER MAS_STOCK_CONTAINS_UPDATE AFTER UPDATE OF "
                                      "%1 ON MAS_STOCK BEGIN %2 %3 END")
                           .arg(list, drop, add));
    }

    // How many of the named tables and triggers the store holds.
    static int objectsNamed(QSqlDatabase db, const QStringList &names) {
        // A name missing from sqlite_master, or a query that fails, is simply not counted. The one
        // prepared statement is run again for each name with a new bound value.
        int found = 0;
        QSqlQuery query(db);
        query.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = ?"));
        for (const QString &name : names) {
            query.bindValue(0, name);
            if (query.exec() && query.next())
                ++found;
        }
        return found;
    }
};

QTEST_GUILESS_MAIN(TestTrimmingSearch)
#include "tst_trimmingsearch.moc"
