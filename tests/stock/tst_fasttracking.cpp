/*
 * Checks FastTracking: which items a filter line selects, and its two bulk updates, the
 * consignment flag and the consignment rate, over those items. A fixed set of eight items with
 * known types, brands and flags lets each data row name exactly the codes it expects to change.
 * Brands that hold a quote, % or _ check that brand values match literally on both SQLite and
 * Postgres. Each update asks one confirmation question through the scripted messages, so the
 * answer is set before the call. Changed items are found afterwards by a non-null M_UPDATE.
 */
#include "StockFixture.h"

#include "stock/browse/FastTracking.h"

namespace {

// PLU code, type, brand, consignment flag.
struct Item {
    const char *plu;
    const char *type;
    const char *brand;
    // Stored into M_CONS_FLAG as 'T' or 'F'.
    const char *flag;
};

// CP2 and NM2 start flagged T, and the rest F. B'1, B% and B_ are the brands that would break or
// widen a match if they were pasted into SQL or read as wildcards.
const Item kItems[] = {
    {"CP1", "CP", "B1", "F"}, {"CP2", "CP", "B1", "T"},  {"NM1", "NM", "B1", "F"},
    {"CP3", "CP", "B2", "F"}, {"QT1", "CP", "B'1", "F"}, {"PC1", "CP", "B%", "F"},
    {"UN1", "CP", "B_", "F"}, {"NM2", "NM", "B2", "T"},
};

const QString kFlagQuestion = QStringLiteral("Are you sure to update consignment flag?");
const QString kRateQuestion = QStringLiteral("Are you sure to update consignment rate?");

void addItems(StockFixture &f) {
    for (const Item &item : kItems) {
        f.addItem(QString::fromLatin1(item.plu), QString::fromLatin1(item.type));
        // Every item gets rate 1, so a later rate of 12.5 marks exactly the updated items.
        f.exec("UPDATE MAS_STOCK SET M_BRAND = ?, M_CONS_FLAG = ?, M_CONS_RATE = 1 "
               "WHERE M_PLUCODE = ?",
               {QString::fromLatin1(item.brand), QString::fromLatin1(item.flag),
                QString::fromLatin1(item.plu)});
    }
}

// The PLU codes of the items whose column holds the value, in code order.
QStringList itemsWhere(StockFixture &f, const QString &condition, const QVariantList &values) {
    QStringList codes;
    QSqlQuery query(f.direct->database());
    // The condition is pasted into the SQL text and its ? placeholders are bound in order from
    // values. ORDER BY gives a sorted list to compare against the data rows.
    query.prepare("SELECT M_PLUCODE FROM MAS_STOCK WHERE " + condition + " ORDER BY M_PLUCODE");
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        return {QStringLiteral("failed: ") + query.lastError().text()};
    while (query.next())
        codes << query.value(0).toString();
    return codes;
}

} // namespace

// "Fast Tracking": which items the filter line means, and the two "All" updates over them.
class TestFastTracking : public QObject {
    Q_OBJECT

private slots:
    // typeEntry and brand form the filter line, and linkKind with linkCodes builds the user's link
    // filter. currentFlag is the flag of the row the user stands on, and changed holds the sorted
    // PLU codes expected to be touched.
    void flagUpdateChangesExactlyTheFilteredItems_data() {
        QTest::addColumn<SqlDialect>("dialect");
        QTest::addColumn<bool>("filtered");
        QTest::addColumn<int>("typeEntry");
        QTest::addColumn<QString>("brand");
        QTest::addColumn<int>("linkKind");
        QTest::addColumn<QStringList>("linkCodes");
        QTest::addColumn<QString>("currentFlag");
        QTest::addColumn<QString>("newFlag");
        QTest::addColumn<QStringList>("changed");
        for (SqlDialect dialect : {SqlDialect::Sqlite, SqlDialect::Postgres}) {
            const char *engine = dialect == SqlDialect::Sqlite ? "sqlite" : "postgres";
            // By the row's own name, entry 4 selects countable packages. Of brand B1, those are
            // CP1 and CP2; QT1's brand B'1 is a different string. From a row flagged F, the update
            // writes T.
            QTest::addRow("%s: countable packages of B1 from a row flagged F", engine)
                << dialect << true << 4 << "B1" << 0 << QStringList() << "F"
                << "T" << QStringList{"CP1", "CP2"};
            // The new flag is the opposite of the current row's flag, not a fixed value, so a T
            // row writes F over the same items.
            QTest::addRow("%s: a row flagged T switches to F", engine)
                << dialect << true << 4 << "B1" << 0 << QStringList() << "T"
                << "F" << QStringList{"CP1", "CP2"};
            QTest::addRow("%s: a brand with a quote matches literally", engine)
                << dialect << true << 0 << "B'1" << 0 << QStringList() << "F"
                << "T" << QStringList{"QT1"};
            // %% is the addRow format's escape for a single %. Only PC1 has brand B% exactly, so a
            // wildcard match that also took B1 or B2 would fail the row.
            QTest::addRow("%s: a brand with %% matches literally", engine)
                << dialect << true << 0 << "B%" << 0 << QStringList() << "F"
                << "T" << QStringList{"PC1"};
            QTest::addRow("%s: no filter changes every item", engine)
                << dialect << false << 0 << "" << 0 << QStringList() << "F"
                << "T" << QStringList{"CP1", "CP2", "CP3", "NM1", "NM2", "PC1", "QT1", "UN1"};
            // Link kind 1 with B2 and B_ covers CP3 and NM2 (B2) and UN1 (B_). B_ must not match
            // B1 or B2 as a wildcard.
            QTest::addRow("%s: a brand-linked user changes only his brands", engine)
                << dialect << false << 0 << "" << 1 << QStringList{"B2", "B_"} << "F"
                << "T" << QStringList{"CP3", "NM2", "UN1"};
            // Entry 1 (normal items, as the rate test uses it) within the linked brands leaves
            // only NM2. NM1 is normal but has brand B1.
            QTest::addRow("%s: the filter narrows the link filter", engine)
                << dialect << true << 1 << "" << 1 << QStringList{"B2", "B_"} << "F"
                << "T" << QStringList{"NM2"};
        }
    }
    void flagUpdateChangesExactlyTheFilteredItems() {
        QFETCH(SqlDialect, dialect);
        QFETCH(bool, filtered);
        QFETCH(int, typeEntry);
        QFETCH(QString, brand);
        QFETCH(int, linkKind);
        QFETCH(QStringList, linkCodes);
        QFETCH(QString, currentFlag);
        QFETCH(QString, newFlag);
        QFETCH(QStringList, changed);
        StockFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        addItems(f);
        // Taken before the update: only items that did not already hold newFlag can show whether
        // the update reached them.
        const QStringList unchangedBefore =
            itemsWhere(f, QStringLiteral("M_CONS_FLAG <> ?"), {newFlag});

        SqlRunner sql(f.direct->database(), f.messages);
        FastTracking tracking(sql, f.messages, LinkFilter::build(linkKind, linkCodes));
        if (filtered)
            tracking.setFilter({typeEntry, {brand, {}, {}, {}}});
        // The question is asked during the update, so the scripted answer must be in place first.
        f.messages.answer(true);
        QVERIFY(tracking.updateConsignmentFlag(currentFlag));

        QCOMPARE(f.messages.texts(), QStringList{kFlagQuestion});
        // The items come from addItems with an unset M_UPDATE, so a stamped M_UPDATE lists exactly
        // the rows the update wrote.
        QCOMPARE(itemsWhere(f, QStringLiteral("M_UPDATE IS NOT NULL"), {}), changed);
        // Every item outside the condition kept its flag; every one inside has the new one.
        for (const QString &plu : unchangedBefore) {
            const bool inside = changed.contains(plu);
            QCOMPARE(f.scalar("SELECT M_CONS_FLAG FROM MAS_STOCK WHERE M_PLUCODE = ?", {plu})
                             .toString() == newFlag,
                     inside);
        }
        // Items already holding newFlag are absent from unchangedBefore, so the changed ones are
        // checked here as well.
        for (const QString &plu : changed)
            QCOMPARE(
                f.scalar("SELECT M_CONS_FLAG FROM MAS_STOCK WHERE M_PLUCODE = ?", {plu}).toString(),
                newFlag);
    }

    void rateUpdateCopiesTheCurrentRateUnlessDeclined_data() {
        QTest::addColumn<SqlDialect>("dialect");
        QTest::addColumn<bool>("yes");
        for (SqlDialect dialect : {SqlDialect::Sqlite, SqlDialect::Postgres}) {
            const char *engine = dialect == SqlDialect::Sqlite ? "sqlite" : "postgres";
            QTest::addRow("%s: yes", engine) << dialect << true;
            QTest::addRow("%s: no", engine) << dialect << false;
        }
    }
    void rateUpdateCopiesTheCurrentRateUnlessDeclined() {
        QFETCH(SqlDialect, dialect);
        QFETCH(bool, yes);
        StockFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        addItems(f);
        SqlRunner sql(f.direct->database(), f.messages);
        FastTracking tracking(sql, f.messages);
        // Type entry 1 with an empty brand and linkage selects the normal items NM1 and NM2.
        tracking.setFilter({1, {}}); // normal items
        f.messages.answer(yes);
        // Declining returns false and must leave every rate at 1. Accepting writes 12.5 to the two
        // normal items only.
        QCOMPARE(tracking.updateConsignmentRate(12.5), yes);
        QCOMPARE(f.messages.texts(), QStringList{kRateQuestion});
        QCOMPARE(itemsWhere(f, QStringLiteral("M_CONS_RATE = 12.5"), {}),
                 yes ? QStringList({"NM1", "NM2"}) : QStringList());
        // Only the two rates written are stamped; a declined update stamps nothing.
        QCOMPARE(f.count("MAS_STOCK", "M_UPDATE IS NOT NULL"), yes ? 2 : 0);
    }

    void untickingForgetsTheCondition() {
        // Building the condition needs no query, so an unopened database is enough.
        SqlRunner sql{QSqlDatabase()};
        ScriptedMessages messages;
        FastTracking tracking(sql, messages, LinkFilter::build(LinkFilter::Group, {"G1"}));
        FastTrackingFilter line;
        line.typeEntry = 2;
        line.linkage[2] = QStringLiteral("G1");
        tracking.setFilter(line);
        // The line's bound values come first and the link filter's G1 comes last.
        QCOMPARE(tracking.condition().values,
                 QVariantList({"G1", QStringLiteral(""), QStringLiteral("CS"), "G1"}));
        tracking.clearFilter();
        QVERIFY(!tracking.isFiltered());
        // Clearing the line drops its values, but the link filter stays, so G1 is still bound.
        QCOMPARE(tracking.condition().values, QVariantList{"G1"});
    }
};

QTEST_GUILESS_MAIN(TestFastTracking)
#include "tst_fasttracking.moc"
