#pragma once

#include "data/table/BoundSql.h"
#include "stock/StockWindowState.h"
#include "stock/details/PendingMasterPost.h"

#include <optional>

class RecordValues;
class SqlRunner;
class Table;
struct StockRuleContext;
struct StockSettings;

// The rules of a package's components (MAS_STOCK_HM): which items may be a component (never the
// package itself, nor a package that holds it), the cell of an attribute-and-size component
// picked from its matrix, the package's keys copied in, the package marked changed, and cost
// divide switched off once a package has two components.
class PackageComponentRules {
public:
    static const QString kUnitCost;  // calculated "COMPONENT_UNITCOST": the component's unit cost
    static const QString kTotalCost; // calculated "TOTAL_COST": unit cost x quantity
    static const QString kPluCodeNotFound; // "Plu Code Not Found !"
    static const QString kCostDivideOff;   // "Cost Divide Set To NO !\r\n..."
    static const QString kContainsItself;  // "Package Within Itself !\r\n..."

    PackageComponentRules(const StockRuleContext &context, Table &components, Table &items);

    // Items that may be a component: no attribute-and-size parent, no uncountable package, no
    // weight PLU, no not-found PLU, and no price PLU unless PACKAGE_WITH_PLU_PRICE allows it.
    static BoundSql eligibleItems(const StockSettings &settings);
    // Whether the package would hold itself, directly or through another package, once the
    // component is in it; nothing when that could not be read (the user was told).
    static std::optional<bool> wouldContainItself(SqlRunner &sql, const QString &packageLinkId,
                                                  const QString &componentLinkId);
    // After its components changed: the package is marked changed and, once it has two
    // components, its cost divide is switched off. True when it was switched off; nothing when a
    // write failed (the user was told).
    static std::optional<bool> markPackageChanged(SqlRunner &sql, const QString &packageLinkId);

private:
    bool validateComponent(const QString &pluCode);
    bool checkNotWithinItself(const QString &componentLinkId);
    std::optional<MatrixCell> cellOf(const QString &pluCode, bool *ok);
    // In the post's transaction: the package marked changed, cost divide switched off.
    bool afterPost();
    void announcePost();
    bool beforeDelete();
    QString logCaption() const;
    QString logKey() const;
    double componentUnitCost(const RecordValues &component) const;

    const StockRuleContext &m_context;
    Table &m_components;
    Table &m_items;
    PendingMasterPost m_gate;
    bool m_costDivideCleared = false; // by the last post, told once it is committed
};
