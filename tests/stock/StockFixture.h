/*
 * Provides the test harness for the stock rules. FakeStockWindow answers the StockWindowState
 * queries from plain fields the test sets. StockFixture owns a TestStore, the settings, the user
 * with its rights and the scripted messages, and hands them to TdmStock. The order of use is:
 * construct, adjust settings or rights, require the store, then start(). start() opens a separate
 * direct connection, seeds master rows and opens the module; exec, scalar and count all work over
 * that direct connection.
 */
#pragma once

#include "core/ScriptedMessages.h"
#include "data/DatabaseConnection.h"
#include "data/table/Table.h"
#include "stock/StockWindowState.h"
#include "stock/TdmStock.h"
#include "support/TestStore.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <memory>

// The stock window as the rules see it, with every control set by the test.
class FakeStockWindow : public StockWindowState {
public:
    // The caption defaults to kStockWindow, so the rules see the stock window as the active one
    // unless a test changes it.
    QString caption = kStockWindow;
    std::array<bool, 4> taxBoxes{};
    QString salesTax;
    QString purchaseTax;
    int commission = 0;
    StockFilterBar filter;
    bool serialNumberShown = false;
    // This is empty by default, so a matrix pick returns no cell. The window name passed in is
    // ignored.
    std::optional<MatrixCell> pickedCell;

    QString activeWindow() const override { return caption; }
    std::array<bool, 4> posTaxBoxes() const override { return taxBoxes; }
    QString salesTaxChoice() const override { return salesTax; }
    QString purchaseTaxChoice() const override { return purchaseTax; }
    int commissionKind() const override { return commission; }
    StockFilterBar filterBar() const override { return filter; }
    bool serialNumberBoxShown() const override { return serialNumberShown; }
    bool attributeSizeWindowOpen() const override { return false; }
    std::optional<MatrixCell> pickAttributeSizeCell(const QString &) override { return pickedCell; }
};

// A fresh store with a few master rows, the stock module over it, and a connection of the
// test's own to arrange rows and look at what the rules wrote.
class StockFixture {
public:
    explicit StockFixture(SqlDialect dialect = SqlDialect::Sqlite) : store(dialect) {
        // These pictures set three decimals for quantities and two for amounts, rates and costs.
        // The history test looks for a price of "6.00" in the memos.
        settings.pricing.pictures.quantity = NumberPicture::fromPicture(QStringLiteral("0.000"));
        settings.pricing.pictures.amount = NumberPicture::fromPicture(QStringLiteral("0.00"));
        settings.pricing.pictures.rate = NumberPicture::fromPicture(QStringLiteral("0.00"));
        settings.pricing.pictures.cost = NumberPicture::fromPicture(QStringLiteral("0.00"));
        settings.defaultStore = QStringLiteral("S001");
        user.code = QStringLiteral("ADMIN");
        // The lambda reads the rights set at the time of each call, so rights changed after
        // construction still take effect. Because it captures this, the fixture must stay where it
        // was built.
        user.hasRight = [this](const QString &code) { return rights.contains(code); };
    }

    // Call after QUORVEL_REQUIRE_STORE(store) and after changing settings or rights.
    bool start() {
        // This connection is separate from the module's own. If it fails to open, start returns
        // false before any rows are seeded.
        direct = std::make_unique<DatabaseConnection>(QStringLiteral("CoTestStockDB"),
                                                      DatabaseAlias::QuorApp, store.settings());
        if (!direct->isOpen())
            return false;
        // Seeds one sales tax, two suppliers, price levels L1 (auto-add) and L2 (not), shelf A1,
        // and store S001, which matches settings.defaultStore.
        exec("INSERT INTO MAS_TAX (M_CODE, M_DESC, M_TAX_GROUP, M_TAX_CODE, M_RATE) "
             "VALUES ('S7', 'Sales 7', 'S', 'S7', 7)");
        exec("INSERT INTO MAS_SUPPLIER (M_CODE, M_DESC) VALUES ('SUP1', 'First')");
        exec("INSERT INTO MAS_SUPPLIER (M_CODE, M_DESC) VALUES ('SUP2', 'Second')");
        exec(
            "INSERT INTO MAS_PRICELEVEL (M_CODE, M_DESC, M_AUTO_ADD) VALUES ('L1', 'Retail', 'T')");
        exec("INSERT INTO MAS_PRICELEVEL (M_CODE, M_DESC, M_AUTO_ADD) VALUES ('L2', 'Staff', 'F')");
        exec("INSERT INTO MAS_SHELF (M_CODE, M_DESC) VALUES ('A1', 'Aisle 1')");
        exec("INSERT INTO MAS_STORE (M_CODE, M_DESC) VALUES ('S001', 'Head Shop')");
        return startModule();
    }

    // A second module over the same store, after settings or rights changed.
    bool startModule() {
        // The module is built from the current settings, user, window and messages. Assigning a
        // new one destroys the previous module.
        module = std::make_unique<TdmStock>(store.settings(), settings, user, window, messages);
        return module->open();
    }

    // A failure is recorded through QTest::qFail, which does not return from the calling test, so
    // the test keeps running after a failed statement. Both this and scalar need start() to have
    // created the direct connection first.
    void exec(const QString &sql, const QVariantList &values = {}) {
        QSqlQuery query(direct->database());
        query.prepare(sql);
        for (const QVariant &value : values)
            query.addBindValue(value);
        // The server prepares no schema changes; those run as they are.
        if (!(values.isEmpty() ? query.exec(sql) : query.exec()))
            QTest::qFail(qPrintable(query.lastError().text() + u' ' + sql), __FILE__, __LINE__);
    }

    QVariant scalar(const QString &sql, const QVariantList &values = {}) {
        QSqlQuery query(direct->database());
        query.prepare(sql);
        for (const QVariant &value : values)
            query.addBindValue(value);
        // An error or an empty result gives a null QVariant, so count reads 0 and toDateTime gives
        // an invalid value, with no failure reported.
        if (!query.exec() || !query.next())
            return {};
        return query.value(0);
    }

    int count(const QString &table, const QString &condition = QStringLiteral("1 = 1"),
              const QVariantList &values = {}) {
        // Table and condition are pasted into the SQL text; only the values are bound.
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, condition),
                      values)
            .toInt();
    }

    // An ordinary item whose link code, barcode and ALU are its PLU code.
    void addItem(const QString &plu, const QString &type = QStringLiteral("NM"), double cost = 0.0,
                 int matrix = 0, const QString &remark = {}, const QString &linkCode = {}) {
        // For example, addItem("A1") gives link A1, link id "A1-A1", barcode and ALU A1 and
        // description "Item A1". A matrix value fills both the row and the column.
        const QString link = linkCode.isEmpty() ? plu : linkCode;
        exec("INSERT INTO MAS_STOCK (M_PLUCODE, M_LINKCODE, M_PLULINKID, M_BARCODE, M_ALU, "
             "M_DESC, M_TYPE, M_UNITCOST, M_CS_ROW, M_CS_COL, M_REMARK, M_ACTIVE, M_STATUS) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'T', '00000000000000000000')",
             {plu, link, plu + u'-' + link, link, link, QStringLiteral("Item ") + plu, type, cost,
              matrix, matrix, remark});
    }

    // Moves the module's item table to an item, reading what the test arranged.
    bool locateItem(const QString &linkId) {
        Table &items = module->items();
        // The refresh makes rows inserted through the direct connection visible before the locate.
        items.refresh();
        return items.locate({QStringLiteral("M_PLULINKID")}, {linkId});
    }

    TestStore store;
    StockSettings settings;
    // By default the user has all four rights; tests remove one to check a refusal.
    QSet<QString> rights = {StockRight::kChangeMasters, StockRight::kChangePrices,
                            StockRight::kChangeCosts, StockRight::kDelete};
    StockUser user;
    FakeStockWindow window;
    ScriptedMessages messages;
    std::unique_ptr<DatabaseConnection> direct;
    std::unique_ptr<TdmStock> module;
};
