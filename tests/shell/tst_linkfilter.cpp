#include "core/TimeNumber.h"
#include "shell/LinkFilter.h"
#include "shell/LogOnCheck.h"
#include "shell/ShellStore.h"

#include <QTest>

// What a linked user may see of the stock file, as bound conditions.
class TestLinkFilter : public QObject {
    Q_OBJECT

private slots:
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
        QVERIFY(store.addUser("LINKED", ShellStore::hashOf("PW"), "ADMIN", "T", {}, {},
                              LinkFilter::Brand));
        for (const char *brand : {"NIKE", "O'NEIL", "PUMA"})
            QVERIFY(
                store.exec("INSERT INTO MAS_BRAND (M_CODE, M_DESC) VALUES (?, ?)", {brand, brand}));
        for (const char *brand : {"O'NEIL", "NIKE"})
            QVERIFY(
                store.exec("INSERT INTO MAS_USER_LINK (M_USER, M_LINK, M_CODE) VALUES (?, ?, ?)",
                           {"LINKED", 1, brand}));

        LogOnCheck check(store.db(), ShellSettings(), [] { return timeNumber(QTime(9, 0)); });
        const LogOnCheck::Result result = check.check("LINKED", "PW");
        QVERIFY(result.accepted());
        QCOMPARE(result.values.linkKind, 1);

        const BoundSql allowed = result.values.linkFilter.allowedCodesQuery();
        QSqlQuery query(store.db());
        query.prepare(allowed.text + QStringLiteral(" ORDER BY M_CODE"));
        for (const QVariant &value : allowed.values)
            query.addBindValue(value);
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
        QStringList brands;
        while (query.next())
            brands << query.value(QStringLiteral("M_CODE")).toString();
        QCOMPARE(brands, (QStringList{"NIKE", "O'NEIL"}));
    }
};

QTEST_GUILESS_MAIN(TestLinkFilter)
#include "tst_linkfilter.moc"
