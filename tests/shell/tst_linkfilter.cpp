/*
 * Checks LinkFilter, which turns a user's link kind and list of codes into bound SQL: a condition
 * on the stock file and a query for the master rows the user may see. A table-driven test compares
 * both texts and their bound values for kinds 1 to 4, and for the cases that yield nothing: kind
 * 0, an empty code list and kind 5. A second test, on each dialect, stores two linked users and
 * shows that the filter LogOnCheck builds at log-on selects only each user's own brands.
 */
#include "core/TimeNumber.h"
#include "data/master/LinkFilter.h"
#include "shell/LogOnCheck.h"
#include "shell/ShellStore.h"

#include <QTest>

// What a linked user may see of the stock file, as bound conditions.
class TestLinkFilter : public QObject {
    Q_OBJECT

private slots:
    // Each code gets one placeholder, e.g. three group codes give "M_GROUP IN (?, ?, ?)"; a code
    // with a quote such as O'NEIL travels only as a bound value, never in the text.
    void conditions_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("stockCondition");
        QTest::addColumn<QString>("allowedCodes");

        QTest::newRow("brands") << 1 << QStringList{"NIKE", "O'NEIL"} << "M_BRAND IN (?, ?)"
                                << "SELECT * FROM MAS_BRAND WHERE M_CODE IN (?, ?)";
        QTest::newRow("category") << 2 << QStringList{"SHOE"} << "M_CATEGORY IN (?)"
                                  << "SELECT * FROM MAS_CATEGORY WHERE M_CODE IN (?)";
        QTest::newRow("groups") << 3 << QStringList{"A", "B", "C"} << "M_GROUP IN (?, ?, ?)"
                                << "SELECT * FROM MAS_GROUP WHERE M_CODE IN (?, ?, ?)";
        QTest::newRow("department") << 4 << QStringList{"D1"} << "M_DEPARTMENT IN (?)"
                                    << "SELECT * FROM MAS_DEPARTMENT WHERE M_CODE IN (?)";
        QTest::newRow("no link kind") << 0 << QStringList{"NIKE"} << ""
                                      << "";
        QTest::newRow("kind without rows") << 1 << QStringList{} << ""
                                           << "";
        QTest::newRow("unknown kind") << 5 << QStringList{"NIKE"} << ""
                                      << "";
    }
    void conditions() {
        QFETCH(int, kind);
        QFETCH(QStringList, codes);
        QFETCH(QString, stockCondition);
        QFETCH(QString, allowedCodes);
        const LinkFilter filter = LinkFilter::build(kind, codes);
        QCOMPARE(filter.stockCondition().text, stockCondition);
        QCOMPARE(filter.allowedCodesQuery().text, allowedCodes);
        // An empty filter binds nothing in either part; otherwise both parts bind the codes in the
        // order given.
        const QVariantList values =
            stockCondition.isEmpty() ? QVariantList() : QVariantList(codes.cbegin(), codes.cend());
        QCOMPARE(filter.stockCondition().values, values);
        QCOMPARE(filter.allowedCodesQuery().values, values);
    }

    void logOnBuildsTheFilterThatSelectsTheUsersCodes_data() { TestStore::addDialectRows(); }
    void logOnBuildsTheFilterThatSelectsTheUsersCodes() {
        QFETCH(SqlDialect, dialect);
        ShellStore store(dialect);
        QUORVEL_REQUIRE_SHELL_STORE(store);
        // PUMA belongs only to OTHER, so each user's result must leave out the other's brand.
        for (const char *brand : {"NIKE", "O'NEIL", "PUMA"})
            QVERIFY(
                store.exec("INSERT INTO MAS_BRAND (M_CODE, M_DESC) VALUES (?, ?)", {brand, brand}));
        // Two linked users: each sees his own brands only.
        const QList<std::pair<QString, QStringList>> users = {{"LINKED", {"NIKE", "O'NEIL"}},
                                                              {"OTHER", {"PUMA"}}};
        for (const auto &[user, brands] : users) {
            // Both users are in ADMIN with no hours, so the 09:00 clock below never refuses them;
            // their link rows use kind 1, the kind the result is checked against.
            QVERIFY(store.addUser(user, ShellStore::hashOf("PW"), "ADMIN", "T", {}, {},
                                  LinkFilter::Brand));
            for (const QString &brand : brands)
                QVERIFY(store.exec(
                    "INSERT INTO MAS_USER_LINK (M_USER, M_LINK, M_CODE) VALUES (?, ?, ?)",
                    {user, 1, brand}));
        }

        for (const auto &[user, brands] : users) {
            // The clock is injected as a function, so the check reads a fixed time instead of the
            // real one.
            LogOnCheck check(store.db(), ShellSettings(), [] { return timeNumber(QTime(9, 0)); });
            const LogOnCheck::Result result = check.check(user, "PW");
            QVERIFY(result.accepted());
            QCOMPARE(result.values.linkKind, 1);

            const BoundSql allowed = result.values.linkFilter.allowedCodesQuery();
            QSqlQuery query(store.db());
            // Sorting by code makes the comparison independent of the engine's row order: NIKE
            // comes before O'NEIL.
            query.prepare(allowed.text + QStringLiteral(" ORDER BY M_CODE"));
            for (const QVariant &value : allowed.values)
                query.addBindValue(value);
            QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
            QStringList seen;
            while (query.next())
                seen << query.value(QStringLiteral("M_CODE")).toString();
            // LINKED sees exactly NIKE and O'NEIL, OTHER only PUMA.
            QCOMPARE(seen, brands);
        }
    }
};

QTEST_GUILESS_MAIN(TestLinkFilter)
#include "tst_linkfilter.moc"
