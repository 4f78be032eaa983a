#pragma once

#include "stock/prices/PriceRow.h"

#include <optional>

class Messages;
class SqlRunner;
class Table;

// A package's unit and order cost rolled up from its components.
struct PackageCosts {
    double unitCost = 0.0;
    double orderCost = 0.0;
};

// The roll-up of a package's costs: each component's cost times its quantity, rounded to the
// nearest at the cost picture's decimals, added up at four decimals, and the sum rounded once by
// the general rule.
class PackageCosting {
public:
    static const QString kNotAPackage; // "Not A Package Item !\r\nRe-calculate unit cost denied."

    PackageCosting(SqlRunner &sql, const PricingSettings &pricing)
        : m_sql(sql), m_pricing(pricing) {}

    static bool isPackage(const QString &type);

    // The sums before their final rounding; nothing when they could not be read.
    std::optional<PackageCosts> sums(const QString &packageLinkId);
    // A sum as it is stored.
    double stored(double sum) const;

    // "Calculate All Package's Item Costing" over the module's current item: tells the sum and,
    // when the user agrees, saves it as the package's unit cost through the item's own post.
    bool recalculateUnitCost(Table &items, Messages &messages);

private:
    SqlRunner &m_sql;
    const PricingSettings &m_pricing;
};
