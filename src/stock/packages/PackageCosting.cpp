/*
 * Rolls a package's component costs up into the package's unit and order cost. sums reads each
 * component row of MAS_STOCK_HM joined to its item, prices it with totalCost at its quantity and
 * adds the results at four decimals. stored applies the single final rounding by the general rule.
 * recalculateUnitCost checks the item's type, shows the sum, and only after the user agrees posts
 * the rounded unit cost through the item table.
 */
#include "stock/packages/PackageCosting.h"

#include "columns/MAS_STOCK.h"
#include "core/Messages.h"
#include "core/NumberFormat.h"
#include "data/SqlRunner.h"
#include "data/table/Table.h"
#include "stock/prices/FourDecimals.h"
#include "stock/prices/PriceRounding.h"
#include "stock/prices/PriceRowComputation.h"

#include <QSqlQuery>

const QString PackageCosting::kNotAPackage =
    QStringLiteral("Not A Package Item !\r\nRe-calculate unit cost denied.");

// Only the two type codes HM and CP count as packages, and the comparison is case-sensitive.
bool PackageCosting::isPackage(const QString &type) {
    return type == QLatin1String("HM") || type == QLatin1String("CP");
}

std::optional<PackageCosts> PackageCosting::sums(const QString &packageLinkId) {
    QList<double> unitTotals, orderTotals;
    const bool read = m_sql.forEachRow(
        QStringLiteral("SELECT h.M_QTY, s.M_UNITCOST, s.M_ORDERCOST FROM MAS_STOCK_HM h "
                       "LEFT JOIN MAS_STOCK s ON s.M_PLULINKID = h.M_HMPLULINKID "
                       "WHERE h.M_PLULINKID = ?"),
        {packageLinkId}, [&](const QSqlQuery &row) {
            const double qty = row.value(0).toDouble();
            unitTotals.append(totalCost(row.value(1).toDouble(), qty, m_pricing));
            orderTotals.append(totalCost(row.value(2).toDouble(), qty, m_pricing));
        });
    // A failed read gives nothing rather than a zero sum, so callers can tell a package without
    // components from an error.
    if (!read)
        return std::nullopt;
    return PackageCosts{FourDecimals::sum(unitTotals), FourDecimals::sum(orderTotals)};
}

double PackageCosting::stored(double sum) const {
    return roundByRule(sum, m_pricing.pictures.cost.decimals, RoundingRule::General, m_pricing);
}

bool PackageCosting::recalculateUnitCost(Table &items, Messages &messages) {
    if (!isPackage(items.text(MAS_STOCK::M_TYPE))) {
        messages.error(kNotAPackage, Messages::Button::Cancel);
        return false;
    }
    const std::optional<PackageCosts> costs = sums(items.text(MAS_STOCK::M_PLULINKID));
    if (!costs)
        return false;
    // The message shows the unrounded sum formatted by the cost picture, while the column receives
    // the sum rounded by stored.
    if (!messages.confirm(QStringLiteral("Package Cost Is ") +
                          formatNumber(costs->unitCost, m_pricing.pictures.cost.standardPicture) +
                          QStringLiteral("\r\nDo you Want To Save It Into The Unit Cost ?")))
        return false;
    // edit, setValue and post run in this order and stop at the first one that fails.
    return items.edit() && items.setValue(MAS_STOCK::M_UNITCOST, stored(costs->unitCost)) &&
           items.post();
}
