/*
 * Exercises Table, a record cursor over one database table, together with TableModel, the grid
 * that pages rows out of it, and Transaction with its savepoints. Most tests run once per SQL
 * dialect, each with its own store and DatabaseConnection. They compare what the cursor or grid
 * returns with orders and counts read straight through SQL. Table moves between Browse, Insert and
 * Edit states, and handlers registered on it run around insert, post, cancel and delete and on
 * field changes; their results decide whether a step goes ahead. Posts, their handlers and nested
 * posts share the connection's transaction, which the tests check by counting rows afterwards.
 */
#include "data/DatabaseConnection.h"
#include "data/table/Table.h"
#include "data/table/TableModel.h"
#include "data/table/Transaction.h"
#include "support/TestStore.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

#include <cmath>
#include <memory>

// The dataset every window and rule module works through, on both engines.
class TestTable : public QObject {
    Q_OBJECT

private:
    // Brands with descriptions chosen so that empty (NULL) ones and equal ones must be ordered
    // by the tie-break; the connection stays open for the test.
    static void addBrands(QSqlDatabase db, int count) {
        QSqlQuery query(db);
        query.prepare(
            QStringLiteral("INSERT INTO MAS_BRAND (M_CODE, M_DESC, M_ODESC) VALUES (?, ?, ?)"));
        // Codes run B001 upwards, padded to three digits, so text order matches insertion order up
        // to 999 rows. Every seventh row has no description and the rest cycle through five. Every
        // third row has no other description. For example, i = 14 gives B014 with no description
        // and "Other 0", and i = 15 gives B015 with "Brand 0" and no other description.
        for (int i = 1; i <= count; ++i) {
            query.addBindValue(QStringLiteral("B%1").arg(i, 3, 10, QLatin1Char('0')));
            query.addBindValue(i % 7 == 0 ? QVariant()
                                          : QVariant(QStringLiteral("Brand %1").arg(i % 5)));
            query.addBindValue(i % 3 == 0 ? QVariant()
                                          : QVariant(QStringLiteral("Other %1").arg(i % 2)));
            QVERIFY(query.exec());
        }
    }
    static QStringList codesInOrder(QSqlDatabase db, SqlDialect dialect,
                                    const QStringList &order = {QStringLiteral("M_DESC")}) {
        QSqlQuery query(db);
        // The engine's own order of empty values is the order the table must follow.
        QStringList columns;
        // On SQLite, empty values sort first when ascending and the column goes in bare. On
        // PostgreSQL, NULLS LAST is written out.
        for (const QString &column : order)
            columns.append(dialect == SqlDialect::Sqlite ? column
                                                         : column + QStringLiteral(" NULLS LAST"));
        // M_CODE is appended as the last key, so rows equal in every listed column still come in
        // one fixed order.
        query.exec(QStringLiteral("SELECT M_CODE FROM MAS_BRAND ORDER BY %1, M_CODE")
                       .arg(columns.join(QLatin1String(", "))));
        QStringList codes;
        while (query.next())
            codes.append(query.value(0).toString());
        return codes;
    }

private slots:
    void walksAnOrderWithEmptyValues_data() {
        QTest::addColumn<SqlDialect>("dialect");
        QTest::addColumn<QStringList>("order");
        for (const auto &[name, dialect] :
             {std::pair{"sqlite", SqlDialect::Sqlite}, {"postgres", SqlDialect::Postgres}}) {
            // Each dialect gets a one-column order and a two-column order over the same 40 rows.
            QTest::addRow("%s", name) << dialect << QStringList{"M_DESC"};
            // Rows that share the first column are reached through the second.
            QTest::addRow("%s, two columns", name) << dialect << QStringList{"M_DESC", "M_ODESC"};
        }
    }
    void walksAnOrderWithEmptyValues() {
        QFETCH(SqlDialect, dialect);
        QFETCH(QStringList, order);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoBrandDB"), DatabaseAlias::QuorApp,
                                      store.settings());
        addBrands(connection.database(), 40);
        const QStringList expected = codesInOrder(connection.database(), dialect, order);

        // The table walks forward from its first row to the end, then back to the start, and is
        // then read through a grid from the last row upward. Each pass is checked against the
        // order computed in SQL.
        Table table(connection, QStringLiteral("MAS_BRAND"));
        table.setOrder(order);
        QVERIFY(table.open());
        // open leaves the cursor on the first row, so the list starts with that row before next is
        // called.
        QStringList forward{table.text("M_CODE")};
        while (table.next())
            forward.append(table.text("M_CODE"));
        QCOMPARE(forward, expected);
        // After the last next fails, the table reports end of data but still holds the last row,
        // which starts the backward walk.
        QVERIFY(table.isEof());

        QStringList backward{table.text("M_CODE")};
        while (table.prior())
            backward.prepend(table.text("M_CODE"));
        QCOMPARE(backward, expected);

        TableModel model(&table, {{QStringLiteral("M_CODE"), QStringLiteral("Code"), {}}});
        QCOMPARE(model.rowCount(), 40);
        // Reading the grid from row 39 down to 0 has to give the same order as the forward walk.
        QStringList fromEnd;
        for (int row = 39; row >= 0; --row)
            fromEnd.prepend(model.data(model.index(row, 0)).toString());
        QCOMPARE(fromEnd, expected);
        // moveTableTo puts the table's own cursor on grid row 17, and the grid then reports that
        // row as current.
        QVERIFY(model.moveTableTo(17));
        QCOMPARE(table.text("M_CODE"), expected.at(17));
        QCOMPARE(model.currentRow(), 17);
    }

    void modelPagesThroughAManyPageTable() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoBrandDB"), DatabaseAlias::QuorApp,
                                      store.settings());
        QSqlDatabase db = connection.database();
        // The 999 inserts run in one transaction and commit together.
        db.transaction();
        addBrands(db, 999);
        db.commit();
        const QStringList expected = codesInOrder(db, SqlDialect::Sqlite);
        Table table(connection, QStringLiteral("MAS_BRAND"));
        table.setOrder({QStringLiteral("M_DESC")});
        // The calculated column appends an exclamation mark to the code of whichever row is being
        // read.
        table.addCalculatedField("CODE_SHOWN",
                                 [](const RecordValues &row) { return row.text("M_CODE") + "!"; });
        table.open();
        TableModel model(&table, {{QStringLiteral("M_CODE"), QStringLiteral("Code"), {}},
                                  {QStringLiteral("CODE_SHOWN"), QStringLiteral("Shown"), {}}});
        // QTRY_VERIFY keeps running the event loop until the count arrives, up to its timeout.
        QTRY_VERIFY(model.isCounted());
        // A jump into the middle, then neighbours on both sides, then the end. A calculated
        // column is computed on every row, not only the current one.
        for (int row : {550, 549, 449, 650, 998, 0, 101}) {
            QCOMPARE(model.data(model.index(row, 0)).toString(), expected.at(row));
            QCOMPARE(model.data(model.index(row, 1)).toString(), expected.at(row) + u'!');
        }
        // The grid finds the table's row at either end and in the middle, read or not: at once
        // among the rows read around it, then at its place once the rows above are counted.
        TableModel fresh(&table, {{QStringLiteral("M_CODE"), QStringLiteral("Code"), {}}});
        QTRY_VERIFY(fresh.isCounted());
        for (int row : {998, 0, 500, 501, 997, 40}) {
            // locate moves the table's cursor to the row with this code, and placeOnCurrent
            // returns the grid row that shows it.
            QVERIFY(table.locate({QStringLiteral("M_CODE")}, {expected.at(row)}));
            const int placed = fresh.placeOnCurrent();
            QCOMPARE(fresh.data(fresh.index(placed, 0)).toString(), expected.at(row));
            // For row 0, the row above is index -1. That invalid index yields an empty string, and
            // expected.value(-1) is empty too, so the check still holds.
            QCOMPARE(fresh.data(fresh.index(placed - 1, 0)).toString(), expected.value(row - 1));
            QTRY_VERIFY(fresh.isCounted());
            QCOMPARE(fresh.rowCount(), 999);
            QCOMPARE(fresh.currentRow(), row);
            // Pages read by their place before the count and after it join without a gap.
            for (int other : {row - 130, row + 260, row - 1, 0, 998})
                QCOMPARE(fresh.data(fresh.index(other, 0)).toString(), expected.value(other));
        }
    }

    // The first rows show before the rows are counted; the count arrives from another
    // connection and the rest join below them, nothing shown moving. Inside a transaction the
    // count is made at once, on the connection that sees what the transaction wrote.
    void countedModelShowsTheFirstRowsBeforeTheCount_data() { TestStore::addDialectRows(); }
    void countedModelShowsTheFirstRowsBeforeTheCount() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoBrandDB"), DatabaseAlias::QuorApp,
                                      store.settings());
        QSqlDatabase db = connection.database();
        db.transaction();
        addBrands(db, 250);
        db.commit();
        const QStringList expected = codesInOrder(db, dialect);
        Table table(connection, QStringLiteral("MAS_BRAND"));
        table.setOrder({QStringLiteral("M_DESC")});
        QVERIFY(table.open());
        // The grid is built without waiting, so before its count arrives it reports exactly one
        // page of rows.
        TableModel model(&table, {{QStringLiteral("M_CODE"), QStringLiteral("Code"), {}}});
        QVERIFY(!model.isCounted());
        QCOMPARE(model.rowCount(), TableModel::kPageSize);
        const auto shown = [&model](int from, int to) {
            QStringList codes;
            for (int row = from; row < to; ++row)
                codes.append(model.data(model.index(row, 0)).toString());
            return codes;
        };
        QCOMPARE(shown(0, 40), expected.mid(0, 40));
        // The spies attach after the first page is read, so they see only what the arriving count
        // does.
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QTRY_VERIFY(model.isCounted());
        QCOMPARE(model.rowCount(), 250);
        // The count adds the remaining rows with one rowsInserted, from row kPageSize to row 249,
        // and no reset, so rows already shown do not move.
        QCOMPARE(reset.count(), 0);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(inserted.first().at(1).toInt(), TableModel::kPageSize);
        QCOMPARE(inserted.first().at(2).toInt(), 249);
        QCOMPARE(shown(0, 250), expected);

        // Inside the transaction, C001 is written but not committed. The filter drops B001 and
        // C001 takes its place, giving 250 - 1 + 1 = 250 rows, counted at once.
        Transaction transaction(db);
        QVERIFY(QSqlQuery(db).exec(
            QStringLiteral("INSERT INTO MAS_BRAND (M_CODE, M_DESC) VALUES ('C001', 'Zeta')")));
        table.setFilter({QStringLiteral("M_CODE <> ?"), {QStringLiteral("B001")}});
        QVERIFY(model.isCounted());
        QCOMPARE(model.rowCount(), 250);
        QVERIFY(shown(0, 250).contains(QStringLiteral("C001")));
        // Rolling back discards the uncommitted C001.
        transaction.rollback();
    }

    // A filter on an indexed column over many items: the grid lists the filter's rows in the
    // table's order however it reads them (forwards from the top, backwards from the end), and
    // the table's own first, next, last and prior walk the same rows. Matches are many ("DENSE")
    // or fewer than a page, spread over the whole table ("FEW").
    void filteredGridKeepsTheOrder_data() {
        QTest::addColumn<SqlDialect>("dialect");
        QTest::addColumn<QString>("brand");
        // Each brand is run on each dialect.
        for (const char *brand : {"DENSE", "FEW"}) {
            QTest::addRow("sqlite %s", brand) << SqlDialect::Sqlite << QString::fromLatin1(brand);
            QTest::addRow("postgres %s", brand)
                << SqlDialect::Postgres << QString::fromLatin1(brand);
        }
    }
    void filteredGridKeepsTheOrder() {
        QFETCH(SqlDialect, dialect);
        QFETCH(QString, brand);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoItemsDB"), DatabaseAlias::QuorApp,
                                      store.settings());
        QSqlDatabase db = connection.database();
        QStringList expected;
        db.transaction();
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral("INSERT INTO MAS_STOCK (M_PLUCODE, M_LINKCODE, M_PLULINKID, "
                                      "M_BRAND) VALUES (?, ?, ?, ?)"));
        // Written out of order, so the rowid order is not the PLU order.
        for (int i = 6000; i >= 1; --i) {
            // Codes run from P06000 down to P00001, padded to five digits so text order matches
            // number order. Every third code is DENSE, 2000 rows in all. Of the rest, those with i
            // % 97 == 5 are FEW, such as 5, 199 and 296, 41 rows in all.
            const QString plu = QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0'));
            const QString itemBrand = i % 3 == 0    ? QStringLiteral("DENSE")
                                      : i % 97 == 5 ? QStringLiteral("FEW")
                                                    : QStringLiteral("OTHER");
            insert.addBindValue(plu);
            insert.addBindValue(plu);
            insert.addBindValue(plu + u'-' + plu);
            insert.addBindValue(itemBrand);
            QVERIFY(insert.exec());
            // The loop runs downward, so prepending leaves expected in ascending code order.
            if (itemBrand == brand)
                expected.prepend(plu);
        }
        db.commit();
        Table table(connection, QStringLiteral("MAS_STOCK"));
        table.setOrder({QStringLiteral("M_PLUCODE")});
        QVERIFY(table.open());
        // This uncounted grid exists before the filter is set, so it has to follow the filter
        // change and read its pages on demand.
        TableModel forwards(&table, {{QStringLiteral("M_PLUCODE"), QString(), {}}}, nullptr,
                            TableModel::Rows::Uncounted);
        table.setFilter({QStringLiteral("M_BRAND = ?"), {brand}});
        // Setting the filter leaves the table on the first matching row.
        QCOMPARE(table.text(QStringLiteral("M_PLUCODE")), expected.first());
        QStringList shown;
        // Calling fetchMore until canFetchMore turns false reads every page of matches from the
        // top.
        while (forwards.canFetchMore({}))
            forwards.fetchMore({});
        for (int row = 0; row < forwards.rowCount(); ++row)
            shown.append(forwards.data(forwards.index(row, 0)).toString());
        QCOMPARE(shown, expected);

        // The table's own arrows walk the same rows.
        QStringList walked{table.text(QStringLiteral("M_PLUCODE"))};
        // Bounded, so a walk that turns back fails rather than runs on.
        while (walked.size() <= expected.size() && table.next())
            walked.append(table.text(QStringLiteral("M_PLUCODE")));
        QCOMPARE(walked, expected);
        // last moves to the final match, from which prior walks back to the first.
        QVERIFY(table.last());
        walked = {table.text(QStringLiteral("M_PLUCODE"))};
        while (walked.size() <= expected.size() && table.prior())
            walked.prepend(table.text(QStringLiteral("M_PLUCODE")));
        QCOMPARE(walked, expected);

        // A counted grid built after the filter reads the rows from the last one upward once its
        // count is in.
        TableModel backwards(&table, {{QStringLiteral("M_PLUCODE"), QString(), {}}});
        QTRY_VERIFY(backwards.isCounted());
        QCOMPARE(backwards.rowCount(), expected.size());
        shown.clear();
        for (int row = int(expected.size()) - 1; row >= 0; --row)
            shown.prepend(backwards.data(backwards.index(row, 0)).toString());
        QCOMPARE(shown, expected);
    }

    void uncountedModelReadsPagesOnDemandToTheEnd_data() {
        QTest::addColumn<SqlDialect>("dialect");
        QTest::addColumn<int>("brands");
        for (const auto &[name, dialect] :
             {std::pair{"sqlite", SqlDialect::Sqlite}, {"postgres", SqlDialect::Postgres}}) {
            // A partial last page of 250 rows and a single page of 40 rows run beside the
            // full-last-page case.
            QTest::addRow("%s, a short last page", name) << dialect << 250;
            // The last page is full: only reading past it shows that it was the last.
            QTest::addRow("%s, a full last page", name) << dialect << 200;
            QTest::addRow("%s, one page", name) << dialect << 40;
        }
    }
    void uncountedModelReadsPagesOnDemandToTheEnd() {
        QFETCH(SqlDialect, dialect);
        QFETCH(int, brands);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoBrandDB"), DatabaseAlias::QuorApp,
                                      store.settings());
        QSqlDatabase db = connection.database();
        db.transaction();
        addBrands(db, brands);
        db.commit();
        const QStringList expected = codesInOrder(db, dialect);
        Table table(connection, QStringLiteral("MAS_BRAND"));
        table.setOrder({QStringLiteral("M_DESC")});
        QVERIFY(table.open());
        TableModel model(&table, {{QStringLiteral("M_CODE"), QStringLiteral("Code"), {}}}, nullptr,
                         TableModel::Rows::Uncounted);
        // Before any fetch, an uncounted grid shows at most one page; 40 rows show all 40.
        QCOMPARE(model.rowCount(), qMin(brands, TableModel::kPageSize));
        while (model.canFetchMore({}))
            model.fetchMore({});
        QCOMPARE(model.rowCount(), brands);
        QStringList shown;
        for (int row = 0; row < model.rowCount(); ++row)
            shown.append(model.data(model.index(row, 0)).toString());
        QCOMPARE(shown, expected);

        // A new filter starts again from its first page.
        table.setFilter({QStringLiteral("M_CODE < ?"), {QStringLiteral("B011")}});
        // Codes below B011 are B001 to B010, ten rows that fit on the first page, so nothing is
        // left to fetch.
        QCOMPARE(model.rowCount(), 10);
        QVERIFY(!model.canFetchMore({}));
    }

    void insertPostCancelAndRefusal_data() { TestStore::addDialectRows(); }
    void insertPostCancelAndRefusal() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoRegionDB"), DatabaseAlias::QuorSys,
                                      store.settings());
        Table table(connection, QStringLiteral("MAS_REGION"));
        QStringList events;
        bool allowPost = false;
        // afterInsert fills M_ODESC in each new record, and beforePost decides by allowPost
        // whether the post goes ahead.
        table.onAfterInsert([&](Table &t) {
            events << "afterInsert";
            t.setValue("M_ODESC", "default");
        });
        table.onBeforePost([&](Table &) {
            events << "beforePost";
            return allowPost;
        });
        table.onPosted([&](Table &) { events << "afterPost"; });
        table.onAfterCancel([&](Table &) { events << "afterCancel"; });
        QVERIFY(table.open());
        QVERIFY(table.isEmpty());

        QVERIFY(table.insert());
        QVERIFY(table.setValue("M_CODE", "NORTH"));
        QVERIFY(!table.post()); // refused: the record stays being inserted
        QCOMPARE(table.state(), Table::State::Insert);
        // The refused record is not counted.
        QCOMPARE(table.recordCount(), 0);
        allowPost = true;
        QVERIFY(table.post());
        QCOMPARE(table.state(), Table::State::Browse);
        QCOMPARE(table.text("M_ODESC"), QStringLiteral("default"));
        // beforePost ran for both the refused and the accepted post, while afterInsert ran once
        // for the one insert so far.
        QCOMPARE(events, (QStringList{"afterInsert", "beforePost", "beforePost", "afterPost"}));

        QVERIFY(table.edit());
        table.setValue("M_DESC", "Northern");
        // Cancelling the edit puts back the stored record, which had no description.
        QVERIFY(table.cancel());
        QVERIFY(table.value("M_DESC").isNull());
        // A second insert followed by cancel returns the cursor to NORTH and fires afterCancel,
        // even though afterInsert ran again in between.
        QVERIFY(table.insert());
        QVERIFY(table.cancel());
        QCOMPARE(table.text("M_CODE"), QStringLiteral("NORTH")); // back where it was
        QCOMPARE(events.last(), QStringLiteral("afterCancel"));

        QVERIFY(table.edit());
        table.setValue("M_DESC", "Northern");
        QVERIFY(table.post());
        // A separate query confirms the edit reached the database, not only the cursor.
        QSqlQuery check(connection.database());
        check.exec("SELECT M_DESC FROM MAS_REGION WHERE M_CODE = 'NORTH'");
        QVERIFY(check.next());
        QCOMPARE(check.value(0).toString(), QStringLiteral("Northern"));
    }

    void postErrorsAreClassified_data() { TestStore::addDialectRows(); }
    void postErrorsAreClassified() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoStoreTypeDB"), DatabaseAlias::QuorSys,
                                      store.settings());
        Table table(connection, QStringLiteral("MAS_STORETYPE"));
        QList<DbErrorKind> reported;
        // The handler records the kind of each failed post.
        table.onPostError([&](Table &, DbErrorKind kind, const QString &) {
            reported.append(kind);
            return true;
        });
        table.open();
        table.insert();
        table.setValue("M_CODE", "HYP");
        QVERIFY(table.post());
        table.insert();
        table.setValue("M_CODE", "HYP");
        // Posting the same code a second time hits the key and is reported as a key violation.
        QVERIFY(!table.post());
        QCOMPARE(table.state(), Table::State::Insert); // the user can change the code
        // An empty string counts as a missing value, and the message names the field.
        table.setValue("M_CODE", "");
        QVERIFY(!table.post());
        QCOMPARE(table.lastErrorText(), QStringLiteral("Field 'M_CODE' must have a value."));
        QCOMPARE(reported, (QList<DbErrorKind>{DbErrorKind::KeyViolation,
                                               DbErrorKind::RequiredFieldMissing}));
        // With a new code, the same insert posts, leaving HYP and SUP.
        table.setValue("M_CODE", "SUP");
        QVERIFY(table.post());
        QCOMPARE(table.recordCount(), 2);
    }

    // A row another workstation changed or deleted meanwhile is not reported as saved.
    void rowGoneElsewhereFailsThePost_data() { TestStore::addDialectRows(); }
    void rowGoneElsewhereFailsThePost() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoStoreTypeDB"), DatabaseAlias::QuorSys,
                                      store.settings());
        // A second connection changes the store under the table, as another workstation would.
        DatabaseConnection other(QStringLiteral("CoOtherDB"), DatabaseAlias::QuorSys,
                                 store.settings());
        Table table(connection, QStringLiteral("MAS_STORETYPE"));
        bool followedUp = false;
        // The handler sets followedUp. The flag is reset after the first successful post so that
        // only later posts are seen.
        table.onAfterPost([&](Table &) { return followedUp = true; });
        table.open();
        QVERIFY(table.insert());
        table.setValue("M_CODE", "HYP");
        QVERIFY(table.post());
        followedUp = false;

        QVERIFY(table.edit());
        table.setValue("M_DESC", "Hypermarket");
        // Renaming every code underneath means the row the edit was read from no longer exists as
        // the table read it.
        QVERIFY(QSqlQuery(other.database()).exec("UPDATE MAS_STORETYPE SET M_CODE = 'HYQ'"));
        QVERIFY(!table.post());
        QCOMPARE(table.lastErrorText(),
                 QStringLiteral("Record changed or deleted by another user."));
        // The failed post keeps the record in Edit with the typed description, and afterPost does
        // not run.
        QCOMPARE(table.state(), Table::State::Edit);
        QCOMPARE(table.text("M_DESC"), QStringLiteral("Hypermarket"));
        QVERIFY(!followedUp);

        QVERIFY(table.cancel());
        // After the rows are deleted elsewhere, removing the stale current row fails with the same
        // message.
        QVERIFY(QSqlQuery(other.database()).exec("DELETE FROM MAS_STORETYPE"));
        QVERIFY(!table.remove());
        QCOMPARE(table.lastErrorText(),
                 QStringLiteral("Record changed or deleted by another user."));
    }

    // A failed after-post handler takes the row's own write with it.
    void failedAfterPostRollsBackThePost_data() { TestStore::addDialectRows(); }
    void failedAfterPostRollsBackThePost() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoStoreTypeDB"), DatabaseAlias::QuorSys,
                                      store.settings());
        Table table(connection, QStringLiteral("MAS_STORETYPE"));
        bool followUpWorks = false;
        int posted = 0;
        // afterPost writes a log row and then returns followUpWorks, so a false result fails the
        // post after the log insert has already run.
        table.onAfterPost([&](Table &t) {
            // Written on the same connection, in another database of the store.
            QSqlQuery query(t.database());
            return query.exec("INSERT INTO MAS_STOCK_LOG (M_PLULINKID) VALUES ('x')") &&
                   followUpWorks;
        });
        table.onPosted([&](Table &) { ++posted; });
        table.open();
        QVERIFY(table.insert());
        table.setValue("M_CODE", "HYP");
        // With followUpWorks false, both writes are rolled back: the record is not counted, the
        // log table stays empty and onPosted never fires.
        QVERIFY(!table.post());
        QCOMPARE(
            table.lastErrorText(),
            QStringLiteral("The record was not saved: what follows from it could not be written."));
        // The record stays in Insert with its code, so the same post can simply be tried again.
        QCOMPARE(table.state(), Table::State::Insert);
        QCOMPARE(table.text("M_CODE"), QStringLiteral("HYP"));
        QCOMPARE(table.recordCount(), 0);
        QSqlQuery count(connection.database());
        QVERIFY(count.exec("SELECT COUNT(*) FROM MAS_STOCK_LOG") && count.next());
        QCOMPARE(count.value(0).toInt(), 0);
        QCOMPARE(posted, 0);

        followUpWorks = true;
        // Once the follow-up succeeds, the retry posts one record and announces it once.
        QVERIFY(table.post());
        QCOMPARE(table.recordCount(), 1);
        QCOMPARE(posted, 1);
    }

    // A post that posts another record (a detail saving its master) carries it in its own
    // transaction: a failure of either takes both back. Inside a transaction the caller holds,
    // the post joins it and leaves the commit to the caller.
    void nestedPostJoinsTheOuterTransaction_data() { TestStore::addDialectRows(); }
    void nestedPostJoinsTheOuterTransaction() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoBrandDB"), DatabaseAlias::QuorApp,
                                      store.settings());
        Table brands(connection, QStringLiteral("MAS_BRAND"));
        Table groups(connection, QStringLiteral("MAS_GROUP"));
        bool groupFollowUpWorks = false;
        // groupFollowUpWorks decides the group's afterPost. The brand's afterPost inserts and
        // posts a group inside the brand's own post.
        groups.onAfterPost([&](Table &) { return groupFollowUpWorks; });
        int groupsAnnounced = 0;
        groups.onPosted([&](Table &) { ++groupsAnnounced; });
        brands.onAfterPost([&](Table &) {
            return groups.insert() && groups.setValue("M_CODE", "G1") && groups.post();
        });
        brands.open();
        groups.open();
        QVERIFY(brands.insert());
        brands.setValue("M_CODE", "B1");
        // The group's follow-up fails, so its post fails, the brand's afterPost returns false, and
        // neither row is kept.
        QVERIFY(!brands.post());
        QCOMPARE(brands.recordCount(), 0);
        QCOMPARE(groups.recordCount(), 0);
        // The group post was refused, so groups is still inserting and has to be cancelled before
        // the next try.
        QVERIFY(groups.cancel());

        groupFollowUpWorks = true;
        {
            // With the caller's transaction open, the brand post joins it instead of committing.
            // The group's onPosted waits for a commit that the rollback below never makes.
            Transaction callers(connection.database());
            QVERIFY(brands.post());
            QCOMPARE(groupsAnnounced, 0); // not before the caller's commit
            callers.rollback();
        }
        QCOMPARE(brands.recordCount(), 0);
        QCOMPARE(groups.recordCount(), 0);
        QCOMPARE(groupsAnnounced, 0);

        // groups is repositioned after the rollback. An empty table is accepted because first
        // fails on it.
        QVERIFY(groups.first() || groups.isEmpty());
        QVERIFY(brands.insert());
        brands.setValue("M_CODE", "B2");
        // With no caller transaction, the post commits by itself, so the group's announcement
        // arrives once.
        QVERIFY(brands.post());
        QCOMPARE(groupsAnnounced, 1);
        QCOMPARE(groups.recordCount(), 1);
    }

    // A failed post undone to its savepoint leaves the transaction going: the posts before it
    // commit, its own post-commit work never runs.
    void savepointUndoesOnlyItsPart_data() { TestStore::addDialectRows(); }
    void savepointUndoesOnlyItsPart() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoBrandDB"), DatabaseAlias::QuorApp,
                                      store.settings());
        Table brands(connection, QStringLiteral("MAS_BRAND"));
        int announced = 0;
        // The follow-up fails only for the code BAD.
        brands.onAfterPost([](Table &brand) { return brand.text("M_CODE") != u"BAD"; });
        brands.onPosted([&](Table &) { ++announced; });
        brands.open();
        Transaction batch(connection.database());
        for (const char *code : {"B1", "BAD", "B2"}) {
            // Each record gets its own savepoint inside the one batch transaction.
            Transaction::Savepoint part(connection.database());
            QVERIFY(part.isOpen());
            QVERIFY(brands.insert());
            brands.setValue("M_CODE", QLatin1String(code));
            if (brands.post()) {
                QVERIFY(part.release());
            } else {
                // Rolling back to the savepoint drops only BAD's insert. cancel takes the cursor
                // out of Insert so the next insert can start.
                part.rollback();
                QVERIFY(brands.cancel());
            }
        }
        QVERIFY(batch.commit());
        QCOMPARE(brands.recordCount(), 2);
        // B1 and B2 are committed and announced after the commit, while BAD's onPosted never ran.
        QCOMPARE(announced, 2);
    }

    // A window's handlers go with the window: closed, it is never called back.
    void destroyedOwnerDropsItsHandlers() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoRegionDB"), DatabaseAlias::QuorSys,
                                      store.settings());
        Table table(connection, QStringLiteral("MAS_REGION"));
        QStringList calls;
        auto window = std::make_unique<QObject>();
        // The guard and the field handler are tied to the window object, and the posted handler
        // has no owner.
        table.onBeforePost([&](Table &) { return calls << "window guard", true; }, window.get());
        table.onFieldChanged(
            "M_DESC", [&](Table &, const QString &) { calls << "window field"; }, window.get());
        table.onPosted([&](Table &) { calls << "module"; });
        table.open();
        QVERIFY(table.insert());
        table.setValue("M_CODE", "N");
        table.setValue("M_DESC", "North");
        QVERIFY(table.post());
        // setValue fires the field handler before post runs the guard, and the posted handler
        // comes last.
        QCOMPARE(calls, (QStringList{"window field", "window guard", "module"}));

        calls.clear();
        // Destroying the window removes its two handlers. The edit and post still work, and only
        // the module's handler hears them.
        window.reset();
        QVERIFY(table.edit());
        table.setValue("M_DESC", "Northern");
        QVERIFY(table.post());
        QCOMPARE(calls, QStringList{"module"});
    }

    // A number field takes numbers only: nothing else is stored as 0 or as "not a number".
    void numberFieldRefusesNonNumbers_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<double>("stored");
        // Each row gives the value to set, whether setValue accepts it, and the number left in the
        // field. A refused value leaves the 7.0 set first.
        QTest::newRow("text number") << QVariant("12.5") << true << 12.5;
        QTest::newRow("blanks around") << QVariant(" 3 ") << true << 3.0;
        QTest::newRow("number") << QVariant(4.25) << true << 4.25;
        QTest::newRow("letters") << QVariant("abc") << false << 7.0;
        QTest::newRow("comma") << QVariant("12,5") << false << 7.0;
        QTest::newRow("nan text") << QVariant("nan") << false << 7.0;
        QTest::newRow("inf text") << QVariant("inf") << false << 7.0;
        QTest::newRow("nan") << QVariant(std::nan("")) << false << 7.0;
        QTest::newRow("infinity") << QVariant(-HUGE_VAL) << false << 7.0;
    }
    void numberFieldRefusesNonNumbers() {
        QFETCH(QVariant, value);
        QFETCH(bool, accepted);
        QFETCH(double, stored);
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoStockDB"), DatabaseAlias::QuorApp,
                                      store.settings());
        Table prices(connection, QStringLiteral("MAS_STOCK_PRICE"));
        int changes = 0;
        prices.onFieldChanged("M_PRICE", [&](Table &, const QString &) { ++changes; });
        prices.open();
        QVERIFY(prices.insert());
        // 7.0 is set first and raises one change, and a refused value must leave it and raise
        // nothing more.
        QVERIFY(prices.setValue("M_PRICE", 7.0));
        QCOMPARE(prices.setValue("M_PRICE", value), accepted);
        QCOMPARE(prices.value("M_PRICE").toDouble(), stored);
        // For example, "12.5" is accepted with 2 changes and 12.5 stored, while "abc" is refused
        // with 1 change and 7.0 kept.
        QCOMPARE(changes, accepted ? 2 : 1);
        if (!accepted)
            QVERIFY2(prices.lastErrorText().contains(QStringLiteral("not a valid number")),
                     qPrintable(prices.lastErrorText()));
    }

    // A misspelt column is a fault in the code: refused at once, and the record cannot be
    // posted with the value silently dropped.
    void misspeltFieldIsRefusedAndNothingStored_data() { TestStore::addDialectRows(); }
    void misspeltFieldIsRefusedAndNothingStored() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoRegionDB"), DatabaseAlias::QuorSys,
                                      store.settings());
        Table table(connection, QStringLiteral("MAS_REGION"));
        // The calculated field below must still read by name even though it is not a stored
        // column.
        table.addCalculatedField("M_SHOWN",
                                 [](const RecordValues &t) { return t.text("M_CODE") + "!"; });
        QVERIFY(table.open());
        QVERIFY(table.insert());
        QVERIFY(table.setValue("M_CODE", "NORTH"));
        // ignoreMessage declares the exact warning that setValue emits for the unknown name, so
        // that warning is expected output.
        QTest::ignoreMessage(QtWarningMsg, "Table::setValue: table MAS_REGION has no field M_DECS");
        QVERIFY(!table.setValue("M_DECS", "Northern"));
        QCOMPARE(table.lastErrorText(), QStringLiteral("Field 'M_DECS' not found."));
        QTest::ignoreMessage(QtWarningMsg, "Table::value: table MAS_REGION has no field M_DECS");
        // An unknown name reads back as an invalid QVariant, not as a null value.
        QVERIFY(!table.value("M_DECS").isValid());
        QCOMPARE(table.text("M_SHOWN"), QStringLiteral("NORTH!")); // a calculated field is known

        // The refused name leaves the record unpostable: post repeats the same error and stays in
        // Insert, and the SQL count shows nothing written.
        QVERIFY(!table.post());
        QCOMPARE(table.lastErrorText(), QStringLiteral("Field 'M_DECS' not found."));
        QCOMPARE(table.state(), Table::State::Insert);
        QSqlQuery check(connection.database());
        QVERIFY(check.exec("SELECT COUNT(*) FROM MAS_REGION") && check.next());
        QCOMPARE(check.value(0).toInt(), 0);

        QVERIFY(table.cancel());
        QVERIFY(table.insert()); // the next record starts clean
        QVERIFY(table.setValue("M_CODE", "SOUTH"));
        // SOUTH posts, so the refused name set on NORTH did not carry over.
        QVERIFY(table.post());
    }

    void readOnlyRefusesChanges() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoRegionDB"), DatabaseAlias::QuorSys,
                                      store.settings());
        Table table(connection, QStringLiteral("MAS_REGION"));
        table.setReadOnly(true);
        table.open();
        // Insert is refused with its message, and the state stays Browse.
        QVERIFY(!table.insert());
        QCOMPARE(table.lastErrorText(), QStringLiteral("Cannot modify a read-only dataset."));
        QCOMPARE(table.state(), Table::State::Browse);
    }

    void fieldEventsAndSuspension() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoStockDB"), DatabaseAlias::QuorApp,
                                      store.settings());
        Table prices(connection, QStringLiteral("MAS_STOCK_PRICE"));
        int markupRuns = 0;
        // Price and markup write each other; suspension stops the echo.
        prices.onFieldChanged("M_PRICE", [&](Table &t, const QString &) {
            // The suspension silences change events for the listed field until it goes out of
            // scope at the end of this handler.
            Table::FieldEventSuspension quiet(t, {"M_MARKUP"});
            t.setValue("M_MARKUP", (t.number("M_PRICE") - 8.0) / 8.0 * 100.0);
        });
        prices.onFieldChanged("M_MARKUP", [&](Table &t, const QString &) {
            ++markupRuns;
            Table::FieldEventSuspension quiet(t, {"M_PRICE"});
            t.setValue("M_PRICE", 8.0 * (1.0 + t.number("M_MARKUP") / 100.0));
        });
        prices.onFieldValidate("M_QTY", [](Table &, const QString &, const QVariant &value) {
            return value.toDouble() >= 0;
        });
        prices.open();
        prices.insert();
        // A price of 10 gives a markup of (10 - 8) / 8 * 100 = 25. The markup handler does not run
        // because its field was suspended.
        QVERIFY(prices.setValue("M_PRICE", 10.0));
        QCOMPARE(prices.number("M_MARKUP"), 25.0);
        QCOMPARE(markupRuns, 0);
        // A markup of 50 gives a price of 8 * (1 + 50 / 100) = 12. Suspending the price stops the
        // price handler from writing the markup back.
        QVERIFY(prices.setValue("M_MARKUP", 50.0));
        QCOMPARE(prices.number("M_PRICE"), 12.0);
        QCOMPARE(markupRuns, 1);
        // The validator refuses -1, and the field stays null.
        QVERIFY(!prices.setValue("M_QTY", -1));
        QVERIFY(prices.value("M_QTY").isNull());
        // A blank string is accepted and stored as null.
        QVERIFY(prices.setValue("M_PRICE", QStringLiteral(" ")));
        QVERIFY(prices.value("M_PRICE").isNull());
    }

    void detailFollowsMaster_data() { TestStore::addDialectRows(); }
    void detailFollowsMaster() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoStockDB"), DatabaseAlias::QuorApp,
                                      store.settings());
        QSqlQuery query(connection.database());
        for (const char *plu : {"1001", "1002"})
            QVERIFY(query.exec(
                QStringLiteral("INSERT INTO MAS_STOCK (M_PLUCODE, M_LINKCODE, M_PLULINKID) "
                               "VALUES ('%1', '', '%1-')")
                    .arg(plu)));
        QVERIFY(query.exec(
            "INSERT INTO MAS_STOCK_BARCODE (M_PLULINKID, M_BARCODE) VALUES ('1002-', '955')"));

        Table items(connection, QStringLiteral("MAS_STOCK"));
        Table barcodes(connection, QStringLiteral("MAS_STOCK_BARCODE"));
        // barcodes follows items: its rows are those whose M_PLULINKID equals the master's current
        // M_PLULINKID.
        barcodes.setMaster(&items, {"M_PLULINKID"}, {"M_PLULINKID"});
        items.open();
        barcodes.open();
        // On the master's first row the detail shows nothing. After next, it shows the one barcode
        // stored under that row's link id.
        QVERIFY(barcodes.isEmpty());
        QVERIFY(items.next());
        QCOMPARE(barcodes.text("M_BARCODE"), QStringLiteral("955"));
        // A new detail record takes its link id from the master's current row.
        QVERIFY(barcodes.insert());
        QCOMPARE(barcodes.text("M_PLULINKID"), QStringLiteral("1002-"));
        barcodes.setValue("M_BARCODE", "956");
        QVERIFY(barcodes.post());
        QCOMPARE(barcodes.recordCount(), 2);
        // Back on the first master row, the detail holds no rows again.
        items.first();
        QCOMPARE(barcodes.recordCount(), 0);
    }

    void deleteRunsItsGuardsInOneTransaction_data() { TestStore::addDialectRows(); }
    void deleteRunsItsGuardsInOneTransaction() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoBrandDB"), DatabaseAlias::QuorApp,
                                      store.settings());
        addBrands(connection.database(), 3);
        Table table(connection, QStringLiteral("MAS_BRAND"));
        bool refuseAfterCascade = true;
        // A cascade written by a guard lives or dies with the row's own delete.
        table.onBeforeDelete([&](Table &t) {
            QSqlQuery cascade(t.database());
            cascade.exec("INSERT INTO MAS_STOCK_LOG (M_PLULINKID) VALUES ('cascade')");
            return !refuseAfterCascade;
        });
        table.open();
        // The guard wrote a log row and then refused. The delete and that row are both undone, so
        // three brands remain and the log is empty.
        QVERIFY(!table.remove());
        QCOMPARE(table.recordCount(), 3);
        QSqlQuery count(connection.database());
        count.exec("SELECT COUNT(*) FROM MAS_STOCK_LOG");
        QVERIFY(count.next());
        QCOMPARE(count.value(0).toInt(), 0);
        QVERIFY(table.lastErrorText().isEmpty()); // a refusal is not an engine error

        refuseAfterCascade = false;
        // When allowed, the delete and the guard's log row commit together: 2 brands and 1 log
        // row.
        QVERIFY(table.remove());
        QCOMPARE(table.recordCount(), 2);
        count.exec("SELECT COUNT(*) FROM MAS_STOCK_LOG");
        QVERIFY(count.next());
        QCOMPARE(count.value(0).toInt(), 1);
    }

    void insertGuardAndReadOnlyField() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoStockDB"), DatabaseAlias::QuorApp,
                                      store.settings());
        Table prices(connection, QStringLiteral("MAS_STOCK_PRICE"));
        bool allowInsert = false;
        prices.onBeforeInsert([&](Table &) { return allowInsert; });
        prices.setFieldReadOnly("M_TAX_AMT", true);
        prices.open();
        // The insert guard refuses while allowInsert is false, and the table stays in Browse.
        QVERIFY(!prices.insert());
        QCOMPARE(prices.state(), Table::State::Browse);
        allowInsert = true;
        QVERIFY(prices.insert());
        // Field names match here without regard to case.
        QVERIFY(prices.isFieldReadOnly("m_tax_amt"));
        QVERIFY(!prices.setValue("M_TAX_AMT", 1.5));
        // The suspension on the field lets code write a read-only field. It lasts until the end of
        // this function.
        Table::FieldEventSuspension rule(prices, {"M_TAX_AMT"});
        QVERIFY(prices.setValue("M_TAX_AMT", 1.5));
    }

    void detailKeepsItsRowWhileTheMasterIsSaved() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoStockDB"), DatabaseAlias::QuorApp,
                                      store.settings());
        QSqlQuery query(connection.database());
        QVERIFY(query.exec("INSERT INTO MAS_STOCK (M_PLUCODE, M_LINKCODE, M_PLULINKID) VALUES "
                           "('1001', '', '1001-')"));
        for (const char *barcode : {"951", "952", "953"})
            QVERIFY(query.exec(
                QStringLiteral(
                    "INSERT INTO MAS_STOCK_BARCODE (M_PLULINKID, M_BARCODE) VALUES ('1001-', '%1')")
                    .arg(barcode)));
        Table items(connection, QStringLiteral("MAS_STOCK"));
        Table barcodes(connection, QStringLiteral("MAS_STOCK_BARCODE"));
        barcodes.setMaster(&items, {"M_PLULINKID"}, {"M_PLULINKID"});
        items.open();
        barcodes.open();
        // After next, the detail sits on its second barcode.
        QVERIFY(barcodes.next());
        QCOMPARE(barcodes.text("M_BARCODE"), QStringLiteral("952"));
        QVERIFY(items.edit());
        items.setValue("M_DESC", "Milk");
        QVERIFY(items.post());
        // Editing and saving the master does not move the detail off that row.
        QCOMPARE(barcodes.text("M_BARCODE"), QStringLiteral("952"));
    }

    // The first row typed under a master that has none stays being typed while the master is
    // read again or saved under the same key, and goes in under it.
    void firstDetailRowStaysWhileTheMasterIsReadAgain() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoStockDB"), DatabaseAlias::QuorApp,
                                      store.settings());
        QSqlQuery query(connection.database());
        QVERIFY(query.exec("INSERT INTO MAS_STOCK (M_PLUCODE, M_LINKCODE, M_PLULINKID) VALUES "
                           "('1001', '', '1001-'), ('1002', '', '1002-')"));
        Table items(connection, QStringLiteral("MAS_STOCK"));
        Table barcodes(connection, QStringLiteral("MAS_STOCK_BARCODE"));
        barcodes.setMaster(&items, {"M_PLULINKID"}, {"M_PLULINKID"});
        items.open();
        barcodes.open();
        // The master moves to 1002, which has no barcodes yet.
        QVERIFY(items.next());
        QVERIFY(barcodes.isEmpty());
        QVERIFY(barcodes.insert());
        QVERIFY(barcodes.setValue("M_BARCODE", "9557"));
        // Reading the master again keeps the typed detail in Insert with its barcode.
        QVERIFY(items.refresh());
        QCOMPARE(barcodes.state(), Table::State::Insert);
        QCOMPARE(barcodes.text("M_BARCODE"), QStringLiteral("9557"));
        QVERIFY(items.edit());
        QVERIFY(items.setValue("M_DESC", "Cocoa"));
        QVERIFY(items.post());
        QCOMPARE(barcodes.state(), Table::State::Insert);
        // The detail posts under the master's link id, 1002-, which the query confirms.
        QVERIFY(barcodes.post());
        QVERIFY(query.exec("SELECT M_PLULINKID FROM MAS_STOCK_BARCODE WHERE M_BARCODE = '9557'"));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("1002-"));
    }

    void locateBookmarkDeleteAndRefresh_data() { TestStore::addDialectRows(); }
    void locateBookmarkDeleteAndRefresh() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoBrandDB"), DatabaseAlias::QuorApp,
                                      store.settings());
        addBrands(connection.database(), 10);
        Table table(connection, QStringLiteral("MAS_BRAND"));
        table.open();
        QVERIFY(table.locate({"M_CODE"}, {"B005"}));
        // key returns the current row's key values, a bookmark that gotoKey can return to after
        // the cursor moves.
        const QVariantList mark = table.key();
        table.last();
        QVERIFY(table.gotoKey(mark));
        QCOMPARE(table.text("M_CODE"), QStringLiteral("B005"));
        // Matching is exact: the lowercase code is not found, and the cursor stays on B005.
        QVERIFY(!table.locate({"M_CODE"}, {"b005"}));
        // Removing B005 leaves the cursor on the next row, B006.
        QVERIFY(table.remove());
        QCOMPARE(table.text("M_CODE"), QStringLiteral("B006"));
        QSqlQuery(connection.database()).exec("DELETE FROM MAS_BRAND WHERE M_CODE = 'B006'");
        // refresh rereads after B006 was deleted elsewhere and lands on B007, leaving 10 - 2 = 8
        // rows.
        QVERIFY(table.refresh());
        QCOMPARE(table.text("M_CODE"), QStringLiteral("B007"));
        QCOMPARE(table.recordCount(), 8);
    }
};

// Runs the tests with a core application and no GUI.
QTEST_GUILESS_MAIN(TestTable)
#include "tst_table.moc"
