#pragma once

#include "data/SqlRunner.h"
#include "stock/StockUser.h"
#include "stock/packages/PackageCosting.h"

#include <QList>

class DatabaseConnection;
class Messages;
class Table;
struct StockSettings;

// One package that holds the item, as the utilities list it.
struct PackageHolding {
    QString pluCode;
    QString description;
    QString linkId;
    double qty = 0.0; // of the item in one package
    double unitCost = 0.0;
    double orderCost = 0.0;
};

// The profit and margins of a package's price row after its unit cost changed here: the row's
// total cost is the unit cost times its quantity; a row without cost marks up 100; a row sold
// below its cost marks nothing down.
struct PackageRowMargins {
    double profit = 0.0;
    double markup = 0.0;
    double markdown = 0.0;
};
PackageRowMargins packageRowMargins(double price, double unitCost, double qty,
                                    const PricingSettings &pricing);

// The packaging utilities of an item that is a component: the packages that hold it, its place
// in them (added, its quantity changed, taken out) and their costs rolled up again. Each package
// is written in one transaction with its cost log and its price rows.
class PackageUtilities {
public:
    static const QString kCaption; // "Stock->Packaging Utilities"
    static const QString
        kNoSelection;             // "No Selection !\r\nPlease tick at least one from the list."
    static const QString kLinked; // "Plu Code Linked !"
    static const QString kSource; // "Packaging Utilities"

    enum class Costs { Unit, Order, Both };
    enum class Link { Added, Refused, Failed };

    PackageUtilities(const DatabaseConnection &connection, Messages &messages,
                     const StockSettings &settings, const StockUser &user);

    // The packages holding the item, by PLU code; nothing when they could not be read.
    std::optional<QList<PackageHolding>> packagesOf(const QString &itemLinkId);
    // The description of a package with that PLU code; nothing when there is none.
    std::optional<QString> packageDescription(const QString &pluCode);

    // Rolls up and stores the costs of each package in turn; false at the first that failed.
    bool updateCosts(const QStringList &packageLinkIds, Costs costs);
    // The item (the module's current item) put into the package with that PLU code.
    Link link(const QString &packagePluCode, const Table &item, double qty);
    // The item's quantity in one package, then both of its costs rolled up again.
    bool changeQuantity(const QString &packageLinkId, const QString &itemLinkId, double qty);
    // The item taken out of each package (a package without it is named and skipped), each
    // package's costs rolled up again without it. Needs DELMAS.
    bool unlink(const QList<PackageHolding> &packages, const QString &itemLinkId);

private:
    bool storeCosts(const QString &packageLinkId, Costs costs);
    bool logCostChange(const QString &packageLinkId, double oldCost, double newCost);
    bool recomputePriceRows(const QString &packageLinkId, double unitCost);
    void logPosted(const QString &pluCode, Costs costs);

    Messages &m_messages;
    const StockSettings &m_settings;
    StockUser m_user;
    SqlRunner m_sql;
    PackageCosting m_costing;
};
