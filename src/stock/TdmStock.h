#pragma once

#include "core/Ean.h"
#include "data/DatabaseSettings.h"
#include "data/SqlRunner.h"
#include "stock/StockNotices.h"
#include "stock/StockRuleContext.h"
#include "stock/StockSettings.h"
#include "stock/StockUser.h"
#include "stock/details/BulkWrite.h"
#include "stock/items/StockPhoto.h"

#include <QObject>

#include <map>
#include <memory>
#include <optional>

class DatabaseConnection;
class Messages;
class SqlRunner;
class StockWindowState;
class Table;

// The stock data module: the item master's tables and every rule of the item and of its detail
// rows, hung on the tables' events, so that every window, dialog and tool that edits stock
// through these tables obeys the same rules. The stock window creates it and frees it when it
// closes; the windows of variants, packages and bulk updates work on its tables meanwhile.
class TdmStock : public QObject {
    Q_OBJECT
public:
    // Read-only views the windows pick codes from.
    enum class Lookup {
        Suppliers,
        PriceLevels,
        Groups,
        Departments,
        Categories,
        Brands,
        Measurements,
        ComponentCandidates, // items that may be a package component
    };

    TdmStock(const DatabaseSettings &databases, const StockSettings &settings,
             const StockUser &user, StockWindowState &window, Messages &messages,
             QObject *parent = nullptr);
    ~TdmStock() override;

    // Opens the connection and the tables, read-only where the user's group may not
    // change them. False with errorText() when the connection could not be opened.
    bool open();
    QString errorText() const { return m_errorText; }

    // The one connection of every table and statement of the module.
    const DatabaseConnection &connection() const { return *m_connection; }
    Table &items();                   // MAS_STOCK, in PLU code and link code order
    Table &prices();                  // MAS_STOCK_PRICE of the current item
    Table &supplierLinks();           // MAS_STOCK_SUPP of the current item
    Table &components();              // MAS_STOCK_HM of the current package
    Table &layouts();                 // MAS_STOCK_CS of the current attribute-and-size item
    Table &reorderLevels();           // MAS_STOCK_REORD of the current item
    Table &shelfTags();               // MAS_STOCK_SHELFTAG of the current item
    Table &shelves();                 // MAS_SHELF
    Table &purchaseOffers();          // MAS_PURCHASE_AMOUNT
    Table &purchaseOfferItems();      // MAS_STOCK_PURC_AMT of the current offer
    Table &secondItems();             // a second view of MAS_STOCK
    Table &secondItemPrices();        // price rows of the second view's current item
    Table &secondItemSupplierLinks(); // supplier links of the second view's current item
    Table &stockBalances();           // STK_MOVEMENT of the current item at the default store
    Table &lookup(Lookup which);

    StockNotices &notices() { return m_notices; }
    const StockSettings &settings() const { return m_settings; }

    // The code to store for a typed PLU code, barcode or ALU: EAN check digits completed or
    // corrected as the settings ask.
    QString normaliseCode(const QString &code, EanKind kind);
    // "Auto Format Plu Code": the next free code after the prefix, or nothing after telling the
    // user why there is none.
    std::optional<QString> nextAutoPluCode(const QString &prefix);

    // "Set Default": the current item's default supplier, posted without the item's checks
    // (only that field changes); the after-post rules run. False when the post failed, which
    // leaves the item as it was.
    bool setDefaultSupplier(const QString &supplier);

    // The same field values written to several items of the second view at once, as their
    // posts would write them (see SecondItemRules::writeAll).
    BulkWrite writeSecondItems(const QStringList &linkIds, const ColumnValues &values);

    // The supplier row being edited takes a supplier picked from the list (none: the row's
    // pending changes are dropped).
    void takePickedSupplier(const std::optional<QString> &code);

    StockPhoto currentPhoto() const;
    bool loadPhoto(const QString &chosenFile);
    bool clearPhoto();

private:
    struct Rules;

    Table &makeTable(const DatabaseConnection &connection, const QString &name);
    void createTables();
    void linkTables();
    void guardFields();
    void attachItemRules();
    void applyRights();
    bool rememberAutoAddLevels();

    StockSettings m_settings;
    StockUser m_user;
    StockWindowState &m_window;
    Messages &m_messages;
    // One connection for every table and statement: it reaches all five databases, so a post
    // and all it writes are one transaction.
    std::unique_ptr<DatabaseConnection> m_connection;
    std::unique_ptr<SqlRunner> m_sql;
    StockNotices m_notices;
    StockMemory m_memory;
    StockRuleContext m_context;
    std::vector<std::unique_ptr<Table>> m_tables;
    Table *m_items, *m_prices, *m_supplierLinks, *m_components, *m_layouts, *m_reorderLevels,
        *m_shelfTags, *m_shelves, *m_purchaseOffers, *m_purchaseOfferItems, *m_secondItems,
        *m_secondItemPrices, *m_secondItemSupplierLinks, *m_stockBalances;
    std::map<Lookup, Table *> m_lookups;
    std::unique_ptr<Rules> m_rules;
    QString m_errorText;
    bool m_itemChecksSuspended = false;
};
