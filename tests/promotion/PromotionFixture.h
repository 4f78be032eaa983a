/*
 * Builds a separate store for promotion tests. The constructor fixes the number pictures. start()
 * opens a second connection under its own name, seeds two shops, and opens the header master file
 * and the promotion rules over it. Tests then call addItem and addHeader to arrange rows. They
 * call exec, scalar, count, rows and stampOf to read back, through that direct connection, what
 * the rules wrote. start() must run before any other helper, since every helper goes through
 * direct, headers or rules, and start() creates them.
 */
#pragma once

#include "columns/MAS_PROMOTION.h"
#include "core/ScriptedMessages.h"
#include "data/DatabaseConnection.h"
#include "data/master/MasterFile.h"
#include "promotion/PromotionMasters.h"
#include "promotion/PromotionRules.h"
#include "support/TestStore.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <memory>

// A fresh store with a few items priced at two levels, the promotion menu's rules over it, and a
// connection of the test's own to arrange rows and read what the rules wrote.
class PromotionFixture {
public:
    explicit PromotionFixture(SqlDialect dialect) : store(dialect) {
        // These pictures are handed to PromotionRules in start(): quantities get three decimals,
        // amounts and rates two, and the figures the tests expect are written against them.
        pricing.pictures.quantity = NumberPicture::fromPicture(QStringLiteral("0.000"));
        pricing.pictures.amount = NumberPicture::fromPicture(QStringLiteral("0.00"));
        pricing.pictures.rate = NumberPicture::fromPicture(QStringLiteral("0.00"));
    }

    // Call after QUORVEL_REQUIRE_STORE(store).
    bool start() {
        // This connection has a distinct name, so the test's own reads and writes don't go through
        // the rules' connection; both use the same store settings.
        direct = std::make_unique<DatabaseConnection>(QStringLiteral("CoTestPromotionDB"),
                                                      DatabaseAlias::QuorApp, store.settings());
        if (!direct->isOpen())
            return false;
        // Shops S1 and S2 exist before any header, so store checks and store-name lookups in the
        // tests can find them.
        exec("INSERT INTO MAS_STORE (M_CODE, M_DESC) VALUES ('S1', 'First Shop')");
        exec("INSERT INTO MAS_STORE (M_CODE, M_DESC) VALUES ('S2', 'Second Shop')");
        // The master file acts as user ADMIN and checks the rights set on every request, so a test
        // can change that set before an action; messages collects what would have been shown.
        headers = std::make_unique<MasterFile>(
            PromotionMasters::headers(),
            MasterFileEnvironment{QStringLiteral("ADMIN"),
                                  [this](const QString &code) { return rights.contains(code); },
                                  &messages, store.settings()});
        // The rules take a reference to the header master file, so headers must be built first;
        // the member order below destroys rules before headers.
        rules = std::make_unique<PromotionRules>(*headers, pricing);
        // Both must open; a false here fails the test's QVERIFY on start().
        return headers->open() && rules->open();
    }

    // With no values the statement runs as given; with values they bind positionally to its ?
    // marks. A failure is recorded with its error and statement through QTest::qFail, which does
    // not return from the caller, so the test goes on after it.
    void exec(const QString &sql, const QVariantList &values = {}) {
        QSqlQuery query(direct->database());
        query.prepare(sql);
        for (const QVariant &value : values)
            query.addBindValue(value);
        if (!(values.isEmpty() ? query.exec(sql) : query.exec()))
            QTest::qFail(qPrintable(query.lastError().text() + u' ' + sql), __FILE__, __LINE__);
    }

    // Returns the first column of the first row, or an invalid QVariant when the statement fails
    // or yields no row, which count() then reads as 0.
    QVariant scalar(const QString &sql, const QVariantList &values = {}) {
        QSqlQuery query(direct->database());
        query.prepare(sql);
        for (const QVariant &value : values)
            query.addBindValue(value);
        if (!query.exec() || !query.next())
            return {};
        return query.value(0);
    }

    // The condition is pasted into the statement as text, with values bound to its ? marks; the
    // default 1 = 1 counts every row.
    int count(const QString &table, const QString &condition = QStringLiteral("1 = 1"),
              const QVariantList &values = {}) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, condition),
                      values)
            .toInt();
    }

    // Rows of a statement, each as its columns joined by blanks.
    QStringList rows(const QString &sql, const QVariantList &values = {}) {
        QSqlQuery query(direct->database());
        query.prepare(sql);
        for (const QVariant &value : values)
            query.addBindValue(value);
        QStringList result;
        // A failing statement comes back as a one-element list holding the error, so a QCOMPARE
        // shows the error rather than an empty list.
        if (!query.exec())
            return {query.lastError().text()};
        while (query.next()) {
            QStringList columns;
            for (int i = 0; i < query.record().count(); ++i)
                columns.append(query.value(i).toString());
            result.append(columns.join(u' '));
        }
        return result;
    }

    // An active normal item with a quantity-1 price row at levels L1 and L2.
    void addItem(const QString &plu, double price = 10.0,
                 const QString &brand = QStringLiteral("B1"),
                 const QString &active = QStringLiteral("T")) {
        // The link id joins the code to itself, for example A1-A1; stampOf and the tests select
        // rows by it.
        const QString linkId = plu + QStringLiteral("-") + plu;
        exec("INSERT INTO MAS_STOCK (M_PLUCODE, M_LINKCODE, M_PLULINKID, M_BARCODE, M_DESC, "
             "M_SHORTDESC, M_TYPE, M_UNITCOST, M_CS_ROW, M_CS_COL, M_ACTIVE, M_BRAND, "
             "M_BELOWCOST) VALUES (?, ?, ?, ?, ?, ?, 'NM', 4.555, 0, 0, ?, ?, 'F')",
             {plu, plu, linkId, QStringLiteral("B") + plu, QStringLiteral("Item ") + plu,
              QStringLiteral("It ") + plu, active, brand});
        // Both levels get a price row at quantity 1 with mix-match M, a 1.5 discount amount and
        // its date period on, so a test can watch what a promotion changes at one level and leaves
        // at the other.
        for (const QString &level : {QStringLiteral("L1"), QStringLiteral("L2")})
            exec("INSERT INTO MAS_STOCK_PRICE (M_PLUCODE, M_LINKCODE, M_PLULINKID, M_LEVEL, "
                 "M_QTY, M_OFQTY, M_PRICE, M_MIX_MATCH, M_DISCAMT, M_DATEACTIVE) "
                 "VALUES (?, ?, ?, ?, 1, 1, ?, 'M', 1.5, 'T')",
                 {plu, plu, linkId, level, price});
    }

    // A saved header.
    bool addHeader(const QString &type, const QString &code, const QString &level = "L1",
                   const QString &status = QStringLiteral("C")) {
        // Goes through the header table, so the header rules' defaults and checks apply as on
        // entry; any failed check makes post() return false.
        Table &header = headers->table();
        if (!header.insert())
            return false;
        header.setValue(MAS_PROMOTION::M_PROMTYPE, type);
        header.setValue(MAS_PROMOTION::M_CODE, code);
        header.setValue(MAS_PROMOTION::M_LEVEL, level);
        header.setValue(MAS_PROMOTION::M_DESC, QStringLiteral("Promo ") + code);
        header.setValue(MAS_PROMOTION::M_STATUS, status);
        return header.post();
    }

    // Positions the header master file on the header of that type and code; false when none
    // matches.
    bool locateHeader(const QString &type, const QString &code) {
        return headers->table().locate({MAS_PROMOTION::M_PROMTYPE, MAS_PROMOTION::M_CODE},
                                       {type, code});
    }

    // Who holds an item: "type code desc" of the item and of its price row at each level.
    QString stampOf(const QString &plu) {
        const QString linkId = plu + QStringLiteral("-") + plu;
        QStringList parts = rows("SELECT COALESCE(M_PROMTYPE, ''), COALESCE(M_PROMCODE, '') FROM "
                                 "MAS_STOCK WHERE M_PLULINKID = ?",
                                 {linkId});
        parts += rows("SELECT M_LEVEL, COALESCE(M_PROMTYPE, ''), COALESCE(M_PROMCODE, '') FROM "
                      "MAS_STOCK_PRICE WHERE M_PLULINKID = ? ORDER BY M_LEVEL",
                      {linkId});
        // simplified() trims and collapses the blanks left by empty stamps: an item held by
        // nothing joins to '  | L1   | L2  ' and becomes '| L1 | L2', and one held by PW X1 at L1
        // reads 'PW X1 | L1 PW X1 | L2'.
        return parts.join(QStringLiteral(" | ")).simplified();
    }

    TestStore store;
    PricingSettings pricing;
    // Change and delete rights are granted by default; a test can edit this set before acting.
    QSet<QString> rights = {MasterFile::kChangeRight, MasterFile::kDeleteRight};
    ScriptedMessages messages;
    std::unique_ptr<DatabaseConnection> direct;
    std::unique_ptr<MasterFile> headers;
    std::unique_ptr<PromotionRules> rules;
};
