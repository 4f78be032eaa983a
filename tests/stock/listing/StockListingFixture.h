/*
 * Fills a fresh database through its own connection with a fixed data set for the stock listing
 * tests: code tables, one tax, four items with prices, supplier rows and extra barcodes. Construct
 * it with a dialect, check the store with QUORVEL_REQUIRE_STORE, then call start() before anything
 * else, because exec and database() use the connection that start creates. A failed insert is
 * recorded, not fatal. start and addItemWithoutShelf then return false, and failures() gives each
 * failing SQL statement with its error text.
 */
#pragma once

#include "data/DatabaseConnection.h"
#include "support/TestStore.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <memory>

// A small store for the stock listings: four items over two known brands and one brand
// missing from MAS_BRAND (B9), two shelves, two suppliers, two price levels (RETAIL by one,
// STAFF by seven), extra barcodes, a recent price change and two users who last changed the
// items.
class StockListingFixture {
public:
    explicit StockListingFixture(SqlDialect dialect) : store(dialect) {}

    // Call after QUORVEL_REQUIRE_STORE(store).
    bool start() {
        // If the connection does not open, start returns false before any insert.
        connection = std::make_unique<DatabaseConnection>(QStringLiteral("CoListingDB"),
                                                          DatabaseAlias::QuorApp, store.settings());
        if (!connection->isOpen())
            return false;
        // Each entry holds a table name, a code and a description; mid(1) binds the last two into
        // the shared insert.
        const QList<QVariantList> codes{{"MAS_BRAND", "B1", "Alpha Brand"},
                                        {"MAS_BRAND", "B2", "Beta Brand"},
                                        {"MAS_CATEGORY", "C1", "Care"},
                                        {"MAS_GROUP", "G1", "General"},
                                        {"MAS_DEPARTMENT", "D1", "Daily"},
                                        {"MAS_SHELF", "A1", "Aisle 1"},
                                        {"MAS_SHELF", "A2", "Aisle 2"},
                                        {"MAS_SUPPLIER", "SUP1", "First Supplier"},
                                        {"MAS_SUPPLIER", "SUP2", "Second Supplier"},
                                        {"MAS_PRICELEVEL", "RETAIL", "Retail"},
                                        {"MAS_PRICELEVEL", "STAFF", "Staff"},
                                        {"MAS_USER", "U1", "Alice"},
                                        {"MAS_USER", "U2", "Bob"}};
        for (const QVariantList &code : codes)
            exec(QStringLiteral("INSERT INTO %1 (M_CODE, M_DESC) VALUES (?, ?)")
                     .arg(code.at(0).toString()),
                 code.mid(1));
        exec(QStringLiteral("INSERT INTO MAS_TAX (M_CODE, M_DESC, M_TAX_GROUP, M_TAX_CODE, M_RATE) "
                            "VALUES (?, ?, ?, ?, ?)"),
             {"S7", "Sales 7", "S", "S7", 7});
        // code, description, brand, shelf, default supplier, last changed by, on
        const QList<QVariantList> items{
            {"P001", "Zebra Soap", "B1", "A1", "SUP1", "U1", QDate(2024, 3, 1)},
            {"P002", "Apple Juice", "B2", "A2", "SUP2", "U2", QDate(2024, 3, 2)},
            {"P003", "Mango Tea", "B1", "A2", "SUP1", "U1", QDate(2024, 3, 3)},
            {"P004", "Kiwi Jam", "B9", "A1", "SUP2", "U2", QDate(2024, 3, 4)}};
        int n = 0;
        for (const QVariantList &item : items) {
            ++n;
            // n counts from 1, so the links run L001 to L004. These must match the "L00%1" links
            // that the supplier rows build. Item n gets unit cost 1.25 × n (item 3: 3.75) and
            // barcode 99000 followed by n.
            const QString link = QStringLiteral("L%1").arg(n, 3, 10, QLatin1Char('0'));
            exec(
                QStringLiteral(
                    "INSERT INTO MAS_STOCK (M_PLUCODE, M_LINKCODE, M_PLULINKID, M_DESC, M_BRAND, "
                    "M_SHELF, M_DEFAULT_SUPPLIER, M_USER_CHANGE, M_DATE_CHANGE, M_CATEGORY, "
                    "M_GROUP, M_DEPARTMENT, M_CS_ROW, M_CS_COL, M_UNITCOST, M_BARCODE, "
                    "M_ORDQTY, M_MINLEVEL, M_NORMLEVEL, M_MAXLEVEL) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'C1', 'G1', 'D1', 0, 0, ?, ?, 6, 2, 4, 8)"),
                {item.at(0), QStringLiteral(""), link, item.at(1), item.at(2), item.at(3),
                 item.at(4), item.at(5), QDateTime(item.at(6).toDate(), QTime(9, 0)), 1.25 * n,
                 QStringLiteral("99000%1").arg(n)});
            // RETAIL rows are for quantity 1 at 10 + n with markup 20; STAFF rows are for quantity
            // 7 at 8 + n with markup 5. Item 4 has no STAFF row, which gives seven price rows.
            // Only item 1's RETAIL row carries the later update date.
            for (const QString &level : {QStringLiteral("RETAIL"), QStringLiteral("STAFF")}) {
                if (n == 4 && level == QLatin1String("STAFF"))
                    continue; // Kiwi Jam sells at one level only
                const bool retail = level == QLatin1String("RETAIL");
                const bool recent = n == 1 && retail;
                exec(QStringLiteral(
                         "INSERT INTO MAS_STOCK_PRICE (M_PLUCODE, M_LINKCODE, M_PLULINKID, "
                         "M_LEVEL, M_QTY, M_OFQTY, M_PRICE, M_PROFIT, M_MARKUP, M_MARKDOWN, "
                         "M_SALES_TAX, M_UPDATE_PRICE, M_PRICE_OLD, M_USER) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?, 0, 'S7', ?, 9, 'U1')"),
                     {item.at(0), QStringLiteral(""), link, level, retail ? 1 : 7, retail ? 1 : 7,
                      (retail ? 10.0 : 8.0) + n, retail ? 20.0 : 5.0,
                      QDateTime(recent ? QDate(2024, 3, 10) : QDate(2024, 1, 1), QTime(8, 0))});
            }
        }
        // Supplier rows: SUP1 supplies items 1 and 3, SUP2 items 1, 2 and 4.
        for (const auto &[supplier, item] :
             {std::pair{"SUP1", 1}, {"SUP1", 3}, {"SUP2", 1}, {"SUP2", 2}, {"SUP2", 4}})
            exec(QStringLiteral("INSERT INTO MAS_STOCK_SUPP (M_SUPPLIER, M_PLUCODE, M_LINKCODE, "
                                "M_PLULINKID, M_ORDERCOST) VALUES (?, ?, ?, ?, ?)"),
                 {supplier, QStringLiteral("P00%1").arg(item), QStringLiteral(""),
                  QStringLiteral("L00%1").arg(item), 2.5 * item});
        // Two extra barcodes for L001 and one for L003; items 2 and 4 have none.
        for (const auto &[link, barcode] :
             {std::pair{"L001", "111"}, {"L001", "112"}, {"L003", "333"}})
            exec(QStringLiteral("INSERT INTO MAS_STOCK_BARCODE (M_PLULINKID, M_BARCODE) "
                                "VALUES (?, ?)"),
                 {link, barcode});
        // True only when no insert has failed so far.
        return m_failures.isEmpty();
    }

    // A fifth item, brand B1, that sits on no shelf (M_SHELF NULL): "P005" "Lime Soda".
    bool addItemWithoutShelf() {
        // Inserts an item with no shelf, supplier, cost or price rows.
        exec(QStringLiteral("INSERT INTO MAS_STOCK (M_PLUCODE, M_LINKCODE, M_PLULINKID, M_DESC, "
                            "M_BRAND, M_CATEGORY, M_GROUP, M_DEPARTMENT, M_CS_ROW, M_CS_COL) "
                            "VALUES (?, ?, ?, ?, ?, 'C1', 'G1', 'D1', 0, 0)"),
             {"P005", QStringLiteral(""), "L005", "Lime Soda", "B1"});
        return m_failures.isEmpty();
    }

    QSqlDatabase database() const { return connection->database(); }
    QString failures() const { return m_failures.join(u'\n'); }

    TestStore store;
    std::unique_ptr<DatabaseConnection> connection;

private:
    // Values are bound by position in the given order. On a failed exec the statement and its
    // error are kept, and later inserts still run.
    void exec(const QString &sql, const QVariantList &values) {
        QSqlQuery query(connection->database());
        query.prepare(sql);
        for (const QVariant &value : values)
            query.addBindValue(value);
        if (!query.exec())
            m_failures.append(sql + QStringLiteral(": ") + query.lastError().text());
    }

    QStringList m_failures;
};
