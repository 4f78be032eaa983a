/*
 * Exercises the promotion rules against a real store, on SQLite and on PostgreSQL. Each test
 * builds a PromotionFixture, starts it, and arranges items and headers. It then drives the header
 * master file, PromotionItemEntry, PromotionRangeInsert or the rules directly, and reads back
 * lines, stamps and price rows through the fixture's own connection. Stamps are compared as
 * stampOf strings, so '| L1 | L2' means an item held by nothing at either level. Some data
 * functions add PostgreSQL rows only when the store reports it available; others list both engines
 * outright.
 */
#include "columns/MAS_PROMOTION.h"
#include "columns/MAS_PROMOTION_GROUP.h"
#include "columns/MAS_PROMOTION_QTY_PRICE.h"
#include "core/Progress.h"
#include "data/table/Transaction.h"
#include "promotion/PromotionFixture.h"
#include "promotion/PromotionItemEntry.h"
#include "promotion/PromotionRangeInsert.h"
#include "promotion/PromotionTypes.h"
#include "support/StoppingProgress.h"

#include <QTest>

namespace H = MAS_PROMOTION;
namespace G = MAS_PROMOTION_GROUP;

// The promotion menu's rules on a real store: header checks and defaults, what a header's save
// and delete carry to its lines and items, lines by item and by range with their stamps, free
// items, quantity prices and stores.
class TestPromotionRules : public QObject {
    Q_OBJECT

private:
    // Adds one row per engine for each of the five listed types; PostgreSQL rows appear only when
    // the store reports it available.
    static void addDialectAndTypeRows() {
        QTest::addColumn<SqlDialect>("dialect");
        QTest::addColumn<QString>("type");
        for (const QString &type :
             {PromotionType::kWithinPromotion, PromotionType::kMultiBuy, PromotionType::kBuyXFreeY,
              PromotionType::kQuantityPricing, PromotionType::kQuantityDiscount}) {
            QTest::newRow(qPrintable(QStringLiteral("SQLite ") + type))
                << SqlDialect::Sqlite << type;
            if (TestStore::postgresAvailable())
                QTest::newRow(qPrintable(QStringLiteral("PostgreSQL ") + type))
                    << SqlDialect::Postgres << type;
        }
    }

    // A range bounded by item code only; as the tests use it, both ends count, so A1 to A3 covers
    // A1, A2 and A3, and Z1 to Z9 matches no item in these stores.
    static PromotionRange pluRange(const QString &from, const QString &to) {
        PromotionRange range;
        range.pluCode = PromotionRange::Bounds{from, to};
        return range;
    }

    // Returns one header's lines as 'seq plu mix-match remark'; an empty remark leaves a trailing
    // blank, as in '1 A1 M '.
    static QStringList lines(PromotionFixture &f, const QString &type, const QString &code) {
        return f.rows("SELECT M_SEQ, M_PLUCODE, M_MIX_MATCH, COALESCE(M_REMARK, '') FROM "
                      "MAS_PROMOTION_GROUP WHERE M_PROMTYPE = ? AND M_CODE = ? ORDER BY M_SEQ",
                      {type, code});
    }

private slots:
    void newHeaderDefaults_data() { TestStore::addDialectRows(); }
    void newHeaderDefaults() {
        QFETCH(SqlDialect, dialect);
        PromotionFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        Table &header = f.headers->table();
        // In browse the code can't be changed; insert unlocks it, and a successful post locks it
        // again.
        QVERIFY(header.isFieldReadOnly(H::M_CODE));
        QVERIFY(header.insert());
        QVERIFY(!header.isFieldReadOnly(H::M_CODE));
        // The test pins the defaults a new header gets for its first start time and second end
        // time, and expects the first start date at midnight.
        QCOMPARE(header.value(H::M_TIMEFROM).toDateTime(),
                 QDateTime(QDate(2005, 1, 1), QTime(9, 30)));
        QCOMPARE(header.value(H::M_TIMETO2).toDateTime(),
                 QDateTime(QDate(2005, 1, 1), QTime(23, 55)));
        QCOMPARE(header.value(H::M_DATEFROM).toDateTime().time(), QTime(0, 0));
        // The first date and time periods and all-stores start on; the second periods start off.
        QCOMPARE((QStringList{header.text(H::M_DATEACTIVE), header.text(H::M_TIMEACTIVE),
                              header.text(H::M_DATEACTIVE2), header.text(H::M_TIMEACTIVE2),
                              header.text(H::M_ALL_STORE)}),
                 (QStringList{"T", "T", "F", "F", "T"}));
        // M_ODESC copies the first description typed and then keeps it: typing Winter after Summer
        // leaves it Summer.
        header.setValue(H::M_DESC, QStringLiteral("Summer"));
        QCOMPARE(header.text(H::M_ODESC), QStringLiteral("Summer"));
        header.setValue(H::M_DESC, QStringLiteral("Winter"));
        QCOMPARE(header.text(H::M_ODESC), QStringLiteral("Summer"));
        header.setValue(H::M_PROMTYPE, QStringLiteral("PW"));
        header.setValue(H::M_CODE, QStringLiteral("P1"));
        header.setValue(H::M_LEVEL, QStringLiteral("L1"));
        QVERIFY(header.post());
        QVERIFY(header.isFieldReadOnly(H::M_CODE));
        // Posting fills M_UPDATE with a valid date-time.
        QVERIFY(f.scalar("SELECT M_UPDATE FROM MAS_PROMOTION").toDateTime().isValid());
    }

    void headerChecksInOrder_data() {
        QTest::addColumn<SqlDialect>("dialect");
        QTest::addColumn<QString>("level");
        QTest::addColumn<int>("firstEndShift");
        QTest::addColumn<int>("secondEndShift");
        QTest::addColumn<bool>("withStore");
        QTest::addColumn<QString>("message");
        struct Case {
            const char *name;
            QString level;
            int firstEnd;
            int secondEnd;
            bool store;
            QString message;
        };
        // Each case passes every check before its own, so the one message it expects shows the
        // order: a missing level is reported even with both periods reversed, the first period
        // comes before the second, and the store rows come last.
        const QList<Case> cases{
            {"no level, dates reversed",
             {},
             -1,
             -1,
             true,
             QStringLiteral("Error : Price Level Not Found")},
            {"first period reversed", "L1", -1, -1, true, PromotionRules::kDateOrder1},
            {"second period reversed", "L1", 0, -1, true, PromotionRules::kDateOrder2},
            {"stores with all stores", "L1", 0, 0, true,
             QStringLiteral("Error : Promotion Store Found!")},
            {"accepted", "L1", 0, 0, false, {}}};
        for (SqlDialect dialect : {SqlDialect::Sqlite, SqlDialect::Postgres}) {
            if (dialect == SqlDialect::Postgres && !TestStore::postgresAvailable())
                continue;
            for (const Case &c : cases)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(
                    dialect == SqlDialect::Sqlite ? "SQLite" : "PostgreSQL", c.name)))
                    << dialect << c.level << c.firstEnd << c.secondEnd << c.store << c.message;
        }
    }
    void headerChecksInOrder() {
        QFETCH(SqlDialect, dialect);
        QFETCH(QString, level);
        QFETCH(int, firstEndShift);
        QFETCH(int, secondEndShift);
        QFETCH(bool, withStore);
        QFETCH(QString, message);
        PromotionFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        // A store row for MB M1 exists before the header does; all-stores is on by default, so the
        // header is refused as a store conflict unless the case leaves the row out.
        if (withStore)
            f.exec("INSERT INTO MAS_PROMOTION_STORE (M_PROMTYPE, M_CODE, M_STORE) "
                   "VALUES ('MB', 'M1', 'S1')");
        Table &header = f.headers->table();
        QVERIFY(header.insert());
        header.setValue(H::M_PROMTYPE, QStringLiteral("MB"));
        header.setValue(H::M_CODE, QStringLiteral("M1"));
        header.setValue(H::M_LEVEL, level);
        // The end dates are shifted from the default start date, so -1 puts an end a day before
        // its start, while 0 makes them equal and passes.
        const QDateTime today = header.value(H::M_DATEFROM).toDateTime();
        header.setValue(H::M_DATETO, today.addDays(firstEndShift));
        header.setValue(H::M_DATETO2, today.addDays(secondEndShift));
        // Cleared so that only this post's messages are compared; an accepted post is expected to
        // say nothing.
        f.messages.clear();
        QCOMPARE(header.post(), message.isEmpty());
        QCOMPARE(f.messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    void secondPeriodNeedsTheFirst_data() { TestStore::addDialectRows(); }
    void secondPeriodNeedsTheFirst() {
        QFETCH(SqlDialect, dialect);
        PromotionFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        Table &header = f.headers->table();
        QVERIFY(header.insert());
        // Switching the first date period off also switches the second off, and the second can't
        // then be switched back on; the time periods follow the same rule.
        QVERIFY(header.setValue(H::M_DATEACTIVE2, QStringLiteral("T")));
        QVERIFY(header.setValue(H::M_DATEACTIVE, QStringLiteral("F")));
        QCOMPARE(header.text(H::M_DATEACTIVE2), QStringLiteral("F"));
        QVERIFY(!header.setValue(H::M_DATEACTIVE2, QStringLiteral("T")));
        QVERIFY(header.setValue(H::M_TIMEACTIVE, QStringLiteral("F")));
        QVERIFY(!header.setValue(H::M_TIMEACTIVE2, QStringLiteral("T")));
        // Each refused switch leaves one message, in the order of the refusals.
        QCOMPARE(f.messages.texts(),
                 (QStringList{PromotionRules::kDate1NotActive, PromotionRules::kTime1NotActive}));
    }

    // Every type: lines by item and by range, the stamps they take, a line's delete and the
    // header's delete releasing them.
    void promotionLifeCycle_data() { addDialectAndTypeRows(); }
    void promotionLifeCycle() {
        QFETCH(SqlDialect, dialect);
        QFETCH(QString, type);
        PromotionFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        for (const QString plu : {"A1", "A2", "A3", "A4"})
            f.addItem(plu);
        QVERIFY(f.addHeader(type, "X1"));
        // A line stamps the item itself and its price row at the header's level L1 and leaves L2
        // free, so for type MB this reads 'MB X1 | L1 MB X1 | L2'.
        const QString held = QStringLiteral("%1 X1 | L1 %1 X1 | L2").arg(type);

        PromotionItemEntry entry(*f.rules);
        const auto item = entry.choose("A1");
        QVERIFY(item);
        // choose reads the L1 price of 10.00 and no remark, since nothing holds A1 yet.
        QCOMPARE(item->price, 10.0);
        QVERIFY(item->remark.isEmpty());
        // An offer is given as percent, amount and price: 25 percent of 10 is 2.50 off, leaving
        // 7.50.
        QVERIFY2(entry.addLine(*item, 2, {{25, 2.5, 7.5}, {}}),
                 qPrintable(f.messages.texts().join('|')));
        QCOMPARE(f.stampOf("A1"), held);
        if (type == PromotionType::kWithinPromotion) {
            // For a within-promotion line, the offer is also written into the item's L1 price row.
            QCOMPARE(f.rows("SELECT M_DISCAMT, M_DISCPERC, M_DISCPRICE FROM MAS_STOCK_PRICE "
                            "WHERE M_PLULINKID = 'A1-A1' AND M_LEVEL = 'L1'"),
                     QStringList{"2.5 25 7.5"});
        }

        // At L1 A2 has no offer and is switched off; A3 has an offer of 2 off.
        f.exec("UPDATE MAS_STOCK_PRICE SET M_DISCAMT = 0, M_DATEACTIVE = 'F' WHERE M_PLULINKID = "
               "'A2-A2' AND M_LEVEL = 'L1'");
        f.exec("UPDATE MAS_STOCK_PRICE SET M_DISCAMT = 2, M_DISCPERC = 20, M_DISCPRICE = 8 WHERE "
               "M_PLULINKID = 'A3-A3' AND M_LEVEL = 'L1'");
        NullProgress progress;
        // Range insert works on the rules' own connection and current header; a last sequence of 1
        // makes the new lines start at 2.
        const auto outcome = PromotionRangeInsert(f.rules->lines().connection().database(),
                                                  f.messages, f.rules->current())
                                 .run(pluRange("A1", "A3"), false, 1, progress);
        QVERIFY2(outcome.completed, qPrintable(f.messages.texts().join('|')));
        // A1 already has a line, so of A1 to A3 only A2 and A3 are added, with mix-match F, while
        // the entry gave A1 mix-match M.
        QCOMPARE(outcome.inserted, 2);
        QCOMPARE(lines(f, type, "X1"), (QStringList{"1 A1 M ", "2 A2 F ", "3 A3 F "}));
        QCOMPARE(f.stampOf("A3"), held);
        // A4 lies outside the range and stays unheld.
        QCOMPARE(f.stampOf("A4"), QStringLiteral("| L1 | L2"));
        // The header's periods switch the rows on: an offer nobody gave is the price, not 0.00,
        // and each line shows the offers of its item's row.
        QCOMPARE(f.rows("SELECT M_PLUCODE, M_DATEACTIVE, M_DISCAMT, COALESCE(M_DISCPERC, 0), "
                        "M_DISCPRICE, COALESCE(M_DISCAMT2, 0), COALESCE(M_DISCPERC2, 0), "
                        "M_DISCPRICE2 FROM MAS_STOCK_PRICE WHERE M_LEVEL = 'L1' AND M_PLUCODE IN "
                        "('A2', 'A3') ORDER BY M_PLUCODE"),
                 (QStringList{"A2 T 0 0 10 0 0 10", "A3 T 2 20 8 0 0 10"}));
        // The lines read the same offers as their rows: A2 at 0 off with 10 as both offer prices,
        // A3 at 2 off, 20 percent and 8 in the first offer.
        QCOMPARE(f.rows("SELECT M_PLUCODE, M_PRICE, M_PROMDISCAMT, M_DISCPCT, M_DISCPRICE, "
                        "M_PROMDISCAMT2, M_DISCPCT2, M_DISCPRICE2 FROM MAS_PROMOTION_GROUP WHERE "
                        "M_SEQ > 1 ORDER BY M_SEQ"),
                 (QStringList{"A2 10 0 0 10 0 0 10", "A3 10 2 20 8 0 0 10"}));

        // Refreshed so the lines table sees the rows written by the range insert before A2's line
        // is located.
        f.rules->lines().table().refresh();
        QVERIFY(f.rules->lines().table().locate({G::M_PLUCODE}, {"A2"}));
        // Deleting the line releases A2, both the item and its price rows, and leaves two lines.
        QVERIFY(f.rules->deleteLine());
        QCOMPARE(f.stampOf("A2"), QStringLiteral("| L1 | L2"));
        QCOMPARE(f.count("MAS_PROMOTION_GROUP"), 2);

        // The confirmation the delete asks for is answered yes in advance.
        f.messages.answer(true);
        QVERIFY(f.headers->deleteRecord());
        QCOMPARE(f.count("MAS_PROMOTION_GROUP"), 0);
        QCOMPARE(f.count("MAS_PROMOTION"), 0);
        // Of the eight price rows, the four at L2 and A4's row at L1 keep their periods on, while
        // A1, A2 and A3 at L1 were switched off when released, which gives the 5 below.
        for (const QString plu : {"A1", "A3"})
            QCOMPARE(f.stampOf(plu), QStringLiteral("| L1 | L2"));
        // Released price rows at the level have their periods switched off; the others keep them.
        QCOMPARE(f.count("MAS_STOCK_PRICE", "M_DATEACTIVE = 'T'"), 5);
    }

    // An offer left empty gives no discount, in the line and in a PW item's price row.
    void emptyOfferGivesNoDiscount_data() { TestStore::addDialectRows(); }
    void emptyOfferGivesNoDiscount() {
        QFETCH(SqlDialect, dialect);
        PromotionFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        f.addItem("A1", 4.59);
        QVERIFY(f.addHeader("PW", "P1"));
        PromotionItemEntry entry(*f.rules);
        QVERIFY2(entry.addLine(*entry.choose("A1"), 1, {{}, {15, 0.69, 3.9}}),
                 qPrintable(f.messages.texts().join('|')));
        QCOMPARE(f.rows("SELECT M_PROMDISCAMT, M_DISCPCT, M_DISCPRICE, M_PROMDISCAMT2, M_DISCPCT2, "
                        "M_DISCPRICE2 FROM MAS_PROMOTION_GROUP"),
                 QStringList{"0 0 4.59 0.69 15 3.9"});
        QCOMPARE(f.rows("SELECT M_DISCAMT, M_DISCPERC, M_DISCPRICE, M_DISCAMT2, M_DISCPERC2, "
                        "M_DISCPRICE2 FROM MAS_STOCK_PRICE WHERE M_LEVEL = 'L1'"),
                 QStringList{"0 0 4.59 0.69 15 3.9"});
    }

    // No way of a promotion leaves a price row on sale at 0.00 that nobody typed: where its
    // periods switch a row on, or a row keeps them, an offer nobody gave is the row's price.
    void noOfferGivenSellsAtThePrice_data() {
        QTest::addColumn<SqlDialect>("dialect");
        QTest::addColumn<QString>("path");
        for (const auto &[dialect, engine] : {std::pair{SqlDialect::Sqlite, "SQLite"},
                                              std::pair{SqlDialect::Postgres, "PostgreSQL"}}) {
            for (const char *path : {"range insert", "header save", "Re-Check All", "Clear All"})
                QTest::addRow("%s: %s", engine, path) << dialect << QString::fromLatin1(path);
        }
    }
    void noOfferGivenSellsAtThePrice() {
        QFETCH(SqlDialect, dialect);
        QFETCH(QString, path);
        PromotionFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        f.addItem("A1", 10.0);
        // A1's rows start with no discount and their periods off, so whatever switches them on
        // must also fill in the offers.
        f.exec("UPDATE MAS_STOCK_PRICE SET M_DISCAMT = 0, M_DATEACTIVE = 'F'");
        QVERIFY(f.addHeader("PW", "P1"));
        // A line without offers, as range inserts made them, holding the item or remarked.
        const auto oldLine = [&f](const QString &remark) {
            // The line is written straight to the table with every offer field at 0, then the
            // lines table is refreshed so the rules see it.
            f.exec("INSERT INTO MAS_PROMOTION_GROUP (M_PROMTYPE, M_CODE, M_DESC, M_LEVEL, "
                   "M_PLUCODE, M_LINKCODE, M_PLULINKID, M_SEQ, M_QTY, M_PRICE, M_PROMDISCAMT, "
                   "M_DISCPCT, M_DISCPRICE, M_PROMDISCAMT2, M_DISCPCT2, M_DISCPRICE2, M_REMARK) "
                   "VALUES ('PW', 'P1', 'Promo P1', 'L1', 'A1', 'A1', 'A1-A1', 1, 1, 10, 0, 0, 0, "
                   "0, 0, 0, ?)",
                   {remark});
            f.rules->lines().table().refresh();
        };
        const auto stamped = [&f](const QString &active) {
            // Stamps the item and its L1 row as held by PW P1 with the given period state, as if
            // the line had been added earlier.
            f.exec("UPDATE MAS_STOCK SET M_PROMTYPE = 'PW', M_PROMCODE = 'P1'");
            f.exec("UPDATE MAS_STOCK_PRICE SET M_PROMTYPE = 'PW', M_PROMCODE = 'P1', "
                   "M_DATEACTIVE = ? WHERE M_LEVEL = 'L1'",
                   {active});
        };
        NullProgress progress;
        PromotionRangeInsert range(f.rules->lines().connection().database(), f.messages,
                                   f.rules->current());
        // A range insert over A1 alone adds the line itself, starting after sequence 0.
        if (path == u"range insert") {
            QVERIFY(range.run(pluRange("A1", "A1"), false, 0, progress).completed);
        } else if (path == u"header save") {
            // Header save: a renamed header is posted over an offerless line whose row period is
            // off.
            oldLine({});
            stamped(QStringLiteral("F"));
            QVERIFY(f.headers->table().edit());
            f.headers->table().setValue(H::M_DESC, QStringLiteral("Renamed"));
            QVERIFY(f.headers->table().post());
        } else if (path == u"Re-Check All") {
            // Re-Check All: the line's remark names MB GONE, which no header here has.
            oldLine(QStringLiteral("Plu Code Found in MB(GONE)"));
            QVERIFY(f.rules->recheckAll());
        } else {
            // Clear All over a range that matches nothing, with the row's period on.
            oldLine({});
            stamped(QStringLiteral("T"));
            QVERIFY(range.run(pluRange("Z1", "Z9"), true, 1, progress).completed);
        }
        // Every path is expected to run without a message and to end with L1 on, no discount, and
        // 10 as the price of both offers.
        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(f.rows("SELECT M_DATEACTIVE, M_DISCAMT, COALESCE(M_DISCPERC, 0), M_DISCPRICE, "
                        "COALESCE(M_DISCAMT2, 0), COALESCE(M_DISCPERC2, 0), M_DISCPRICE2 FROM "
                        "MAS_STOCK_PRICE WHERE M_LEVEL = 'L1'"),
                 QStringList{"T 0 0 10 0 0 10"});
    }

    // The item's own stamp stays with the promotion that took the item first, whatever the
    // level of a later one; price rows are stamped per level. Re-Check All puts back a stamp
    // that the first promotion let go of, or that was lost.
    void itemStampStaysWithTheFirstAcrossLevels_data() { TestStore::addDialectRows(); }
    void itemStampStaysWithTheFirstAcrossLevels() {
        QFETCH(SqlDialect, dialect);
        PromotionFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        f.addItem("A1");
        PromotionItemEntry entry(*f.rules);
        const auto addLine = [&](const QString &type, const QString &code) {
            QVERIFY(f.locateHeader(type, code));
            const auto item = entry.choose("A1");
            QVERIFY(item && item->remark.isEmpty());
            QVERIFY2(entry.addLine(*item, 1, {{20, 2, 8}, {}}),
                     qPrintable(f.messages.texts().join('|')));
        };
        const auto deleteLine = [&](const QString &type, const QString &code) {
            QVERIFY(f.locateHeader(type, code));
            f.rules->lines().table().refresh();
            QVERIFY(f.rules->lines().table().locate({G::M_PLUCODE}, {"A1"}));
            QVERIFY(f.rules->deleteLine());
        };
        const auto recheck = [&](const QString &type, const QString &code) {
            QVERIFY(f.locateHeader(type, code));
            QVERIFY2(f.rules->recheckAll(), qPrintable(f.messages.texts().join('|')));
        };
        // MB BUY2 works at L2 and PW P1 at L1, and MB takes A1 first, so the item's own stamp is
        // MB's while each price row carries the promotion of its own level.
        QVERIFY(f.addHeader("MB", "BUY2", "L2"));
        QVERIFY(f.addHeader("PW", "P1", "L1"));
        addLine("MB", "BUY2");
        addLine("PW", "P1");
        QCOMPARE(f.stampOf("A1"), QStringLiteral("MB BUY2 | L1 PW P1 | L2 MB BUY2"));

        // Deleting PW's line clears only the L1 row; the item stays with MB.
        deleteLine("PW", "P1");
        QCOMPARE(f.stampOf("A1"), QStringLiteral("MB BUY2 | L1 | L2 MB BUY2"));
        // The item stamp is wiped by hand; Re-Check All of each header puts MB's back, since MB
        // took the item first.
        f.exec("UPDATE MAS_STOCK SET M_PROMTYPE = '', M_PROMCODE = '', M_PROMDESC = ''");
        recheck("PW", "P1");
        recheck("MB", "BUY2");
        QCOMPARE(f.stampOf("A1"), QStringLiteral("MB BUY2 | L1 | L2 MB BUY2"));

        addLine("PW", "P1");
        // With MB's line gone, the item's own stamp is cleared even though PW still holds L1,
        // until Re-Check All of PW puts PW there.
        deleteLine("MB", "BUY2");
        QCOMPARE(f.stampOf("A1"), QStringLiteral("| L1 PW P1 | L2"));
        recheck("PW", "P1");
        QCOMPARE(f.stampOf("A1"), QStringLiteral("PW P1 | L1 PW P1 | L2"));
        QCOMPARE(f.messages.texts(), QStringList());
    }

    void itemHeldElsewhereKeepsItsStamps_data() { TestStore::addDialectRows(); }
    void itemHeldElsewhereKeepsItsStamps() {
        QFETCH(SqlDialect, dialect);
        PromotionFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        f.addItem("A1");
        QVERIFY(f.addHeader("MB", "FIRST"));
        PromotionItemEntry entry(*f.rules);
        QVERIFY(entry.addLine(*entry.choose("A1"), 1, {}));
        // Choosing A1 again under the same header flags a duplicate, and that line is refused with
        // one message.
        const auto again = entry.choose("A1");
        QVERIFY(again->duplicate);
        f.messages.clear();
        QVERIFY(!entry.addLine(*again, 1, {}));
        QCOMPARE(f.messages.texts(),
                 QStringList{QStringLiteral("Unable To Post : Promotion Item Duplicate Found")});

        QVERIFY(f.addHeader("PW", "SECOND"));
        // Under another header, A1 comes with its holder named in the remark and isn't a
        // duplicate; the line is accepted but stamps nothing, and the L1 row keeps its 1.5
        // discount.
        const auto other = entry.choose("A1");
        QCOMPARE(other->remark, QStringLiteral("Plu Code Found in MB(FIRST)"));
        QVERIFY(!other->duplicate);
        QVERIFY(entry.addLine(*other, 1, {{10, 1, 9}, {}}));
        QCOMPARE(f.stampOf("A1"), QStringLiteral("MB FIRST | L1 MB FIRST | L2"));
        QCOMPARE(f.scalar("SELECT M_DISCAMT FROM MAS_STOCK_PRICE WHERE M_LEVEL = 'L1'").toDouble(),
                 1.5);

        // Still held: "Re-Check All" leaves the remark; released: it takes the item over.
        QVERIFY2(f.rules->recheckAll(), qPrintable(f.messages.texts().join('|')));
        // While MB FIRST still holds A1, the remark stays.
        QCOMPARE(f.count("MAS_PROMOTION_GROUP", "M_REMARK <> ''"), 1);
        QVERIFY(f.locateHeader("MB", "FIRST"));
        f.messages.answer(true);
        QVERIFY(f.headers->deleteRecord());
        QVERIFY(f.locateHeader("PW", "SECOND"));
        // With MB FIRST deleted, Re-Check All clears the remark, stamps A1 for PW SECOND and
        // writes its 1 off into the L1 row.
        QVERIFY(f.rules->recheckAll());
        QCOMPARE(f.count("MAS_PROMOTION_GROUP", "M_REMARK <> ''"), 0);
        QCOMPARE(f.stampOf("A1"), QStringLiteral("PW SECOND | L1 PW SECOND | L2"));
        QCOMPARE(f.scalar("SELECT M_DISCAMT FROM MAS_STOCK_PRICE WHERE M_LEVEL = 'L1'").toDouble(),
                 1.0);
    }

    // Promotion A holds A1; promotion B, at the same level, names A1 in a line and holds A2.
    // Whatever B does to its lines, A1 keeps A's stamps and A's offers; only A2 is released.
    void otherPromotionNeverReleasesTheHolder_data() {
        QTest::addColumn<SqlDialect>("dialect");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("stampOfA2"); // afterwards
        const QString heldByB = QStringLiteral("PW SECOND | L1 PW SECOND | L2");
        const QString released = QStringLiteral("| L1 | L2");
        for (const auto &[dialect, engine] : {std::pair{SqlDialect::Sqlite, "SQLite"},
                                              std::pair{SqlDialect::Postgres, "PostgreSQL"}}) {
            QTest::addRow("%s: delete B's line of A1", engine)
                << dialect << "delete line" << heldByB;
            QTest::addRow("%s: delete B's header", engine)
                << dialect << "delete header" << released;
            QTest::addRow("%s: Clear All of B", engine) << dialect << "Clear All" << released;
            QTest::addRow("%s: Re-Check All of B", engine) << dialect << "Re-Check All" << heldByB;
        }
    }
    void otherPromotionNeverReleasesTheHolder() {
        QFETCH(SqlDialect, dialect);
        QFETCH(QString, action);
        QFETCH(QString, stampOfA2);
        PromotionFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        f.addItem("A1", 10.0);
        f.addItem("A2", 20.0);
        QVERIFY(f.addHeader("PW", "FIRST", "L1"));
        PromotionItemEntry entry(*f.rules);
        // A holds A1 at L1 with 20 percent off the 10.00 price.
        QVERIFY(entry.addLine(*entry.choose("A1"), 1, {{20, 2, 8}, {}}));
        const QString pricesOfA1 =
            "SELECT M_LEVEL, COALESCE(M_PROMTYPE, ''), COALESCE(M_PROMCODE, ''), "
            "COALESCE(M_DISCPERC, 0), M_DISCAMT, COALESCE(M_DISCPRICE, 0), M_DATEACTIVE "
            "FROM MAS_STOCK_PRICE WHERE M_PLULINKID = 'A1-A1' ORDER BY M_LEVEL";
        // A's offer at L1: 20 % off 10 is 2 off, 8; L2 keeps the 1.5 off it had.
        const QStringList heldByA{"L1 PW FIRST 20 2 8 T", "L2   0 1.5 0 T"};
        QCOMPARE(f.rows(pricesOfA1), heldByA);

        QVERIFY(f.addHeader("PW", "SECOND", "L1"));
        // B's choice of A1 names A as holder, so B's line for A1, at 50 percent off, stamps
        // nothing and its offer doesn't reach A1's row.
        const auto named = entry.choose("A1");
        QCOMPARE(named->remark, QStringLiteral("Plu Code Found in PW(FIRST)"));
        QVERIFY(entry.addLine(*named, 1, {{50, 5, 5}, {}}));
        // A2 is free, so B's line takes it over.
        QVERIFY(entry.addLine(*entry.choose("A2"), 2, {{10, 2, 18}, {}}));
        QCOMPARE(f.stampOf("A2"), QStringLiteral("PW SECOND | L1 PW SECOND | L2"));

        // Answered yes for the actions that ask for confirmation.
        f.messages.answer(true);
        // As the data rows expect, deleting B's line of A1 or running Re-Check All leaves A2 held
        // by B, while deleting B's header or running Clear All releases it.
        if (action == u"delete line") {
            f.rules->lines().table().refresh();
            QVERIFY(f.rules->lines().table().locate({G::M_PLUCODE}, {"A1"}));
            QVERIFY(f.rules->deleteLine());
        } else if (action == u"delete header") {
            QVERIFY(f.locateHeader("PW", "SECOND"));
            QVERIFY(f.headers->deleteRecord());
        } else if (action == u"Clear All") {
            NullProgress progress;
            // Clear All over a range that matches no item.
            QVERIFY(PromotionRangeInsert(f.rules->lines().connection().database(), f.messages,
                                         f.rules->current())
                        .run(pluRange("Z1", "Z9"), true, 2, progress)
                        .completed);
        } else {
            QVERIFY2(f.rules->recheckAll(), qPrintable(f.messages.texts().join('|')));
        }
        // Whatever B did, A1 keeps A's stamps, A's offers and A's one line.
        QCOMPARE(f.stampOf("A1"), QStringLiteral("PW FIRST | L1 PW FIRST | L2"));
        QCOMPARE(f.rows(pricesOfA1), heldByA);
        QCOMPARE(f.stampOf("A2"), stampOfA2);
        QCOMPARE(f.count("MAS_PROMOTION_GROUP", "M_CODE = 'FIRST'"), 1);
    }

    void rangeSkipsHeldItemsAndClearsAll_data() { TestStore::addDialectRows(); }
    void rangeSkipsHeldItemsAndClearsAll() {
        QFETCH(SqlDialect, dialect);
        PromotionFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        for (const QString plu : {"A1", "A2", "A3"})
            f.addItem(plu);
        // A4 is inactive and C1 is of brand B2, so a B1 brand range can reach only A1 to A4.
        f.addItem("A4", 10.0, "B1", "F");
        f.addItem("C1", 10.0, "B2");
        // MB OTHER holds A2 at L2 before QP Q1 exists; Q1 has status R.
        QVERIFY(f.addHeader("MB", "OTHER", "L2"));
        PromotionItemEntry entry(*f.rules);
        QVERIFY(entry.addLine(*entry.choose("A2"), 1, {}));
        QVERIFY(f.addHeader("QP", "Q1", "L1", "R"));

        const auto insert = [&f](const PromotionRange &range, bool clear, int last) {
            NullProgress progress;
            return PromotionRangeInsert(f.rules->lines().connection().database(), f.messages,
                                        f.rules->current())
                .run(range, clear, last, progress);
        };
        PromotionRange brand;
        brand.brand = PromotionRange::Bounds{"B1", "B1"};
        // Of brand B1, A2 is held by another promotion and A4 is inactive, so only A1 and A3 are
        // added; they are numbered 5 and 6, after last sequence 4, and take mix-match R.
        QCOMPARE(insert(brand, false, 4).inserted, 2);
        QCOMPARE(lines(f, "QP", "Q1"), (QStringList{"5 A1 R ", "6 A3 R "}));
        // A2 keeps MB's stamps, even though MB's level is L2 and Q1's is L1.
        QCOMPARE(f.stampOf("A2"), QStringLiteral("MB OTHER | L1 | L2 MB OTHER"));
        // The 4.555 unit cost from addItem is stored on the line as 4.56.
        QCOMPARE(
            f.scalar("SELECT M_COST FROM MAS_PROMOTION_GROUP WHERE M_PLUCODE = 'A1'").toDouble(),
            4.56);

        // Clear All stopped between its steps keeps the lines and their stamps.
        StoppingProgress stopped(2);
        // A run stopped by its progress reports not completed and keeps the lines and their
        // stamps.
        const auto kept = PromotionRangeInsert(f.rules->lines().connection().database(), f.messages,
                                               f.rules->current())
                              .run(pluRange("Z1", "Z9"), true, 6, stopped);
        QVERIFY(!kept.completed);
        QCOMPARE(lines(f, "QP", "Q1"), (QStringList{"5 A1 R ", "6 A3 R "}));
        QCOMPARE(f.stampOf("A1"), QStringLiteral("QP Q1 | L1 QP Q1 | L2"));

        // Clear All over ranges that match nothing: lines gone, items released.
        const auto cleared = insert(pluRange("Z1", "Z9"), true, 6);
        QVERIFY(cleared.completed);
        // A completed Clear All over no items leaves no lines and a last sequence of 0; A1 is
        // released and A2 is still MB's.
        QCOMPARE(cleared.lastSequence, 0);
        QCOMPARE(lines(f, "QP", "Q1"), QStringList());
        QCOMPARE(f.stampOf("A1"), QStringLiteral("| L1 | L2"));
        QCOMPARE(f.stampOf("A2"), QStringLiteral("MB OTHER | L1 | L2 MB OTHER"));
        QVERIFY(f.messages.texts().isEmpty());
    }

    // An item whose statements fail is told and skipped; nothing of it is kept.
    void rangeItemThatFailsIsSkipped_data() { TestStore::addDialectRows(); }
    void rangeItemThatFailsIsSkipped() {
        QFETCH(SqlDialect, dialect);
        PromotionFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        for (const QString plu : {"A1", "A2", "A3"})
            f.addItem(plu);
        // A trigger, written for each engine, aborts the update of A2's price row once it is
        // stamped for R1, so only A2's statements fail.
        if (dialect == SqlDialect::Sqlite) {
            f.exec("CREATE TRIGGER REFUSE_A2 BEFORE UPDATE ON MAS_STOCK_PRICE WHEN "
                   "NEW.M_PLULINKID = 'A2-A2' AND NEW.M_PROMCODE = 'R1' BEGIN "
                   "SELECT RAISE(ABORT, 'refused'); END");
        } else {
            f.exec("CREATE FUNCTION refuse_a2() RETURNS trigger AS $$ BEGIN IF NEW.M_PLULINKID = "
                   "'A2-A2' AND NEW.M_PROMCODE = 'R1' THEN RAISE EXCEPTION 'refused'; END IF; "
                   "RETURN NEW; END $$ LANGUAGE plpgsql");
            f.exec("CREATE TRIGGER refuse_a2 BEFORE UPDATE ON MAS_STOCK_PRICE FOR EACH ROW "
                   "EXECUTE FUNCTION refuse_a2()");
        }
        QVERIFY(f.addHeader("MB", "R1"));
        NullProgress progress;
        const auto outcome = PromotionRangeInsert(f.rules->lines().connection().database(),
                                                  f.messages, f.rules->current())
                                 .run(pluRange("A1", "A3"), false, 0, progress);
        QVERIFY(outcome.completed);
        QCOMPARE(outcome.inserted, 2);
        QCOMPARE(lines(f, "MB", "R1"), (QStringList{"1 A1 F ", "2 A3 F "}));
        QCOMPARE(f.stampOf("A2"), QStringLiteral("| L1 | L2"));
        QCOMPARE(f.messages.entries().size(), 1);
        QVERIFY(f.messages.texts().first().contains(QStringLiteral("refused")));
    }

    // A failure in the middle of a header's delete leaves everything as it was.
    // Another workstation deleted the promotion this one shows: a line added to it is refused,
    // and its item is not stamped as held by a promotion that is gone.
    void lineUnderAHeaderDeletedElsewhereIsRefused_data() { TestStore::addDialectRows(); }
    void lineUnderAHeaderDeletedElsewhereIsRefused() {
        QFETCH(SqlDialect, dialect);
        PromotionFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        f.addItem("A1");
        QVERIFY(f.addHeader(PromotionType::kBuyXFreeY, "B2G1"));
        // The unheld stamp is read before the header disappears, to compare against after the
        // refused line.
        const QString unheld = f.stampOf("A1");
        // The header is deleted through the fixture's connection, so the header master file still
        // shows the promotion.
        f.exec("DELETE FROM MAS_PROMOTION WHERE M_CODE = 'B2G1'");

        PromotionItemEntry entry(*f.rules);
        // The line is refused with the other-user message, no line is written, and A1's stamps are
        // unchanged.
        QVERIFY(!entry.addLine(*entry.choose("A1"), 2, {}));
        QVERIFY2(f.messages.texts().contains(
                     QStringLiteral("Record changed or deleted by another user.")),
                 qPrintable(f.messages.texts().join('|')));
        QCOMPARE(f.count("MAS_PROMOTION_GROUP"), 0);
        QCOMPARE(f.stampOf("A1"), unheld);
    }

    // Another workstation deleted the item picked here while no line held it yet: the line and
    // the free item for it are refused, and nothing is left naming an item that is gone.
    void itemsDeletedElsewhereGetNoLines_data() { TestStore::addDialectRows(); }
    void itemsDeletedElsewhereGetNoLines() {
        QFETCH(SqlDialect, dialect);
        PromotionFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        for (const QString plu : {"A1", "A2", "F1"})
            f.addItem(plu);
        QVERIFY(f.addHeader(PromotionType::kBuyXFreeY, "BUY2"));
        PromotionItemEntry entry(*f.rules);
        // A1 and F1 are chosen before they are deleted elsewhere, so the entry still holds their
        // choices.
        const auto line = entry.choose("A1");
        QVERIFY(entry.addLine(*entry.choose("A2"), 2, {}));
        const auto free = entry.choose("F1");
        QVERIFY(line && free);
        for (const char *gone : {"A1-A1", "F1-F1"}) {
            f.exec("DELETE FROM MAS_STOCK_PRICE WHERE M_PLULINKID = ?", {gone});
            f.exec("DELETE FROM MAS_STOCK WHERE M_PLULINKID = ?", {gone});
        }
        // Both the line for A1 and the free item F1 are refused with the not-found message, which
        // leaves only A2's line and no free item.
        QVERIFY(!entry.addLine(*line, 2, {}));
        QVERIFY(!entry.saveFreeItem(free, 1));
        QCOMPARE(f.messages.texts(), QStringList(2, PromotionItemEntry::kNotFound));
        QCOMPARE(f.rows("SELECT M_PLUCODE FROM MAS_PROMOTION_GROUP"), QStringList{"A2"});
        QCOMPARE(f.count("MAS_PROMOTION_ITEM"), 0);
    }

    // A line's post holds its item until it commits (PostgreSQL), even an item another
    // promotion stamps: an item delete at another workstation, which takes the item's row
    // first, cannot have it meanwhile, and afterwards finds the line and refuses.
    void aLinePostHoldsItsItem() {
        // Runs on PostgreSQL only, since it needs row locks held across two connections.
        PromotionFixture f(SqlDialect::Postgres);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        f.addItem("A1");
        PromotionItemEntry entry(*f.rules);
        QVERIFY(f.addHeader("MB", "FIRST"));
        QVERIFY(entry.addLine(*entry.choose("A1"), 1, {}));
        QVERIFY(f.addHeader(PromotionType::kBuyXFreeY, "BUY2"));
        const auto held = entry.choose("A1");
        QVERIFY(!held->remark.isEmpty()); // so this line stamps nothing
        const QString takeItem =
            QStringLiteral("SELECT 1 FROM MAS_STOCK WHERE M_PLULINKID = 'A1-A1' FOR UPDATE NOWAIT");
        // The open transaction on the rules' connection keeps the line's post uncommitted.
        Transaction open(f.rules->lines().connection().database());
        QVERIFY(entry.addLine(*held, 2, {}));
        QSqlQuery other(f.direct->database());
        // NOWAIT makes the other connection fail at once while the line's post holds A1's stock
        // row, instead of waiting for it.
        const bool taken = other.exec(takeItem);
        // After the rollback the row lock is gone, so the same statement then succeeds.
        open.rollback();
        QVERIFY(!taken);
        QVERIFY2(other.exec(takeItem), qPrintable(other.lastError().text()));
    }

    void headerDeleteIsWholeOrNothing_data() { TestStore::addDialectRows(); }
    void headerDeleteIsWholeOrNothing() {
        QFETCH(SqlDialect, dialect);
        PromotionFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        f.addItem("A1");
        QVERIFY(f.addHeader("BX", "B1"));
        PromotionItemEntry entry(*f.rules);
        QVERIFY(entry.addLine(*entry.choose("A1"), 2, {}));
        // A1 is both the bought item and the free item of the same line here.
        QVERIFY(entry.saveFreeItem(entry.choose("A1"), 1));
        f.exec(
            "INSERT INTO MAS_PROMOTION_QTY_PRICE (M_CODE, M_LEVEL, M_QTY) VALUES ('B1', 'L1', 2)");
        f.exec("INSERT INTO MAS_PROMOTION_STORE (M_PROMTYPE, M_CODE, M_STORE) "
               "VALUES ('BX', 'B1', 'S1')");
        // The stores go last but one: a store table that cannot be written fails the delete there.
        f.exec("ALTER TABLE MAS_PROMOTION_STORE RENAME TO MAS_PROMOTION_STORE_AWAY");
        f.messages.answer(true);
        // The delete fails at the store step with an error message.
        QVERIFY(!f.headers->deleteRecord());
        QCOMPARE(f.messages.entries().last().kind, ScriptedMessages::Kind::Error);
        // The table is renamed back before counting, so the store count reads the real table.
        f.exec("ALTER TABLE MAS_PROMOTION_STORE_AWAY RENAME TO MAS_PROMOTION_STORE");
        // Every row survives the failed delete: header, line, free item, quantity price and store.
        // A1 keeps its stamps, and both its price rows keep their periods on.
        QCOMPARE(f.count("MAS_PROMOTION"), 1);
        QCOMPARE(f.count("MAS_PROMOTION_GROUP"), 1);
        QCOMPARE(f.count("MAS_PROMOTION_ITEM"), 1);
        QCOMPARE(f.count("MAS_PROMOTION_QTY_PRICE"), 1);
        QCOMPARE(f.count("MAS_PROMOTION_STORE"), 1);
        QCOMPARE(f.stampOf("A1"), QStringLiteral("BX B1 | L1 BX B1 | L2"));
        QCOMPARE(f.count("MAS_STOCK_PRICE", "M_DATEACTIVE = 'T'"), 2);
    }

    // Quantity prices are keyed by code alone: a promotion's delete leaves those another
    // quantity promotion of the same code still shows.
    void quantityPrices_data() { TestStore::addDialectRows(); }
    void quantityPrices() {
        namespace Q = MAS_PROMOTION_QTY_PRICE;
        QFETCH(SqlDialect, dialect);
        PromotionFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        Table &prices = f.rules->quantityPrices().table();
        const auto addRow = [&](double qty) {
            if (!prices.insert())
                return false;
            prices.setValue(Q::M_QTY, qty);
            return prices.post();
        };
        // A QD header Q1 at L1; its quantity price rows take their code and level from the current
        // header.
        QVERIFY(f.addHeader("QD", "Q1"));
        QVERIFY(prices.insert());
        // A row without a quantity is refused, and then cancelled.
        QVERIFY(!prices.post());
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Please Insert Your Quantity")});
        prices.cancel();
        QVERIFY(addRow(2));
        QCOMPARE(f.rows("SELECT M_CODE, M_LEVEL FROM MAS_PROMOTION_QTY_PRICE"),
                 QStringList{"Q1 L1"});
        // A second row for Q1 under QD is refused as a second discount. The QP Q1 header, of
        // status R, then finds Q1's row and refuses a pricing row too. Q2, of status C, takes two
        // rows.
        QVERIFY(!addRow(3));
        QVERIFY(f.addHeader("QP", "Q1", "L1", "R"));
        QVERIFY(!addRow(3));
        QVERIFY(f.addHeader("QP", "Q2", "L1", "C"));
        QVERIFY(addRow(2) && addRow(5));
        QCOMPARE(f.messages.texts(), (QStringList{QStringLiteral("Please Insert Your Quantity"),
                                                  QStringLiteral("Only One Discount Allow"),
                                                  QStringLiteral("Only One Pricing Allow")}));

        // Deleting QP Q1 leaves the Q1 row, which QD Q1 still shows; deleting QD Q1 then removes
        // it, and Q2's two rows stay.
        QVERIFY(f.locateHeader("QP", "Q1"));
        f.messages.answer(true);
        QVERIFY(f.headers->deleteRecord());
        QCOMPARE(f.count("MAS_PROMOTION_QTY_PRICE", "M_CODE = 'Q1'"), 1);
        QVERIFY(f.locateHeader("QD", "Q1"));
        f.messages.answer(true);
        QVERIFY(f.headers->deleteRecord());
        QCOMPARE(f.count("MAS_PROMOTION_QTY_PRICE", "M_CODE = 'Q1'"), 0);
        QCOMPARE(f.count("MAS_PROMOTION_QTY_PRICE", "M_CODE = 'Q2'"), 2);
    }

    // A free item belongs to its own line, one per line.
    void freeItemBelongsToItsLine_data() { TestStore::addDialectRows(); }
    void freeItemBelongsToItsLine() {
        QFETCH(SqlDialect, dialect);
        PromotionFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        for (const QString plu : {"A1", "A2", "F1"})
            f.addItem(plu);
        QVERIFY(f.addHeader("BX", "B1"));
        PromotionItemEntry entry(*f.rules);
        QVERIFY(entry.addLine(*entry.choose("A1"), 2, {}));
        QVERIFY(entry.addLine(*entry.choose("A2"), 3, {}));
        Table &lines = f.rules->lines().table();
        // The free item attaches to the current line, A2's at sequence 2.
        QVERIFY(lines.locate({G::M_PLUCODE}, {"A2"}));
        QVERIFY(entry.saveFreeItem(entry.choose("F1"), 1));
        // A second free item on the same line is refused.
        QVERIFY(!entry.saveFreeItem(entry.choose("A1"), 1));
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Only One Item Free Allow")});
        // The free row takes the line's sequence, quantity 1 and the item's short description.
        QCOMPARE(f.rows("SELECT M_SEQ, M_PLUCODE, M_QTY, M_ODESC FROM MAS_PROMOTION_ITEM"),
                 QStringList{"2 F1 1 It F1"});
        QVERIFY(lines.locate({G::M_PLUCODE}, {"A1"}));
        // With A1's line current, no free item shows, since F1 belongs to A2's line.
        QVERIFY(f.rules->freeItems().table().isEmpty());

        QVERIFY(lines.locate({G::M_PLUCODE}, {"A2"}));
        // Deleting A2's line removes its free item too.
        QVERIFY(f.rules->deleteLine());
        QCOMPARE(f.count("MAS_PROMOTION_ITEM"), 0);
    }

    void headerSaveCarriesPeriods_data() { TestStore::addDialectRows(); }
    void headerSaveCarriesPeriods() {
        QFETCH(SqlDialect, dialect);
        PromotionFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        f.addItem("A1");
        f.addItem("A2");
        QVERIFY(f.addHeader("PW", "P1"));
        PromotionItemEntry entry(*f.rules);
        QVERIFY(entry.addLine(*entry.choose("A1"), 1, {}));
        Table &header = f.headers->table();
        QVERIFY(header.edit());
        const QDateTime end(QDate(2031, 12, 31), QTime(0, 0));
        header.setValue(H::M_DATETO, end);
        header.setValue(H::M_DESC, QStringLiteral("Renamed"));
        // Posting the edit carries the end date and the new description to the header's lines.
        QVERIFY(header.post());
        QCOMPARE(f.scalar("SELECT M_DATETO FROM MAS_PROMOTION_GROUP").toDateTime(), end);
        QCOMPARE(f.scalar("SELECT M_DESC FROM MAS_PROMOTION_GROUP").toString(),
                 QStringLiteral("Renamed"));
        // The end date reaches the held item's price row at the header's level, A1 at L1; A2,
        // which is on no line, and the L2 rows keep theirs.
        QCOMPARE(f.rows("SELECT M_PLUCODE, M_LEVEL FROM MAS_STOCK_PRICE WHERE M_DATETO = ?", {end}),
                 QStringList{"A1 L1"});
    }

    void lineOffersFollowEachOther_data() { TestStore::addDialectRows(); }
    void lineOffersFollowEachOther() {
        QFETCH(SqlDialect, dialect);
        PromotionFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        f.addItem("A1", 10.0);
        f.addItem("A2", 0.0);
        QVERIFY(f.addHeader("MB", "M1"));
        PromotionItemEntry entry(*f.rules);
        QVERIFY(entry.addLine(*entry.choose("A1"), 1, {}));
        QVERIFY(entry.addLine(*entry.choose("A2"), 1, {}));
        Table &lines = f.rules->lines().table();
        // Typing 2 off derives the percent and price from the line's price: for A1 at 10.00 that
        // gives 20 percent and 8, while for A2 at 0.00 the percent stays 0 and the price becomes
        // -2.
        for (const auto &[plu, offer] :
             QList<std::pair<QString, QString>>{{"A1", "2 20 8"}, {"A2", "2 0 -2"}}) {
            QVERIFY(lines.locate({G::M_PLUCODE}, {plu}));
            QVERIFY(lines.edit());
            lines.setValue(G::M_PROMDISCAMT, 2.0);
            QCOMPARE(QStringLiteral("%1 %2 %3")
                         .arg(lines.number(G::M_PROMDISCAMT))
                         .arg(lines.number(G::M_DISCPCT))
                         .arg(lines.number(G::M_DISCPRICE)),
                     offer);
            QVERIFY(lines.post());
        }
    }

    void storesListedOnceWhenTheyExist_data() { TestStore::addDialectRows(); }
    void storesListedOnceWhenTheyExist() {
        QFETCH(SqlDialect, dialect);
        PromotionFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        QVERIFY(f.addHeader("MB", "M1"));
        // With all-stores on, no store may be added.
        QVERIFY(!f.rules->mayAddStore());
        Table &header = f.headers->table();
        QVERIFY(header.edit());
        // All-stores is turned off in the open edit; mayAddStore then says yes, and the test
        // expects the header back in browse afterwards.
        header.setValue(H::M_ALL_STORE, QStringLiteral("F"));
        QVERIFY(f.rules->mayAddStore());
        QCOMPARE(header.state(), Table::State::Browse);
        using Added = PromotionRules::StoreAddition;
        // The code is trimmed before it is looked up; a store already listed or an unknown one is
        // refused, and a blank one is reported separately.
        QCOMPARE(f.rules->addStore(" S1 "), Added::Added);
        QCOMPARE(f.rules->addStore("S1"), Added::Refused);
        QCOMPARE(f.rules->addStore("NONE"), Added::Refused);
        QCOMPARE(f.rules->addStore(""), Added::Blank);
        // Looks up the shop description the fixture seeded.
        QCOMPARE(f.rules->storeName("S1"), QStringLiteral("First Shop"));
        f.rules->stores().table().refresh();
        QCOMPARE(f.rules->stores().table().text(PromotionMasters::kStoreName),
                 QStringLiteral("First Shop"));
        QCOMPARE(f.rows("SELECT M_PROMTYPE, M_CODE, M_STORE FROM MAS_PROMOTION_STORE"),
                 QStringList{"MB M1 S1"});
        // Each of the three calls that added nothing left the same message.
        QCOMPARE(f.messages.texts(), (QStringList{QStringLiteral("Insert New Record Denied !"),
                                                  QStringLiteral("Insert New Record Denied !"),
                                                  QStringLiteral("Insert New Record Denied !")}));
    }
};

// Runs the slots without creating a GUI application.
QTEST_GUILESS_MAIN(TestPromotionRules)
#include "tst_promotionrules.moc"
