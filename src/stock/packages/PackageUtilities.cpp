/*
 * Keeps the packages that an item is a component of. packagesOf and packageDescription only read.
 * link, changeQuantity and unlink change MAS_STOCK_HM rows, each inside a Transaction.
 * changeQuantity and unlink then call storeCosts, which writes the sums from PackageCosting. When
 * the unit cost moved at four decimals, storeCosts also logs the change and recomputes the margins
 * of every price row of the package. updateCosts and unlink commit package by package, so packages
 * done before a failure stay committed.
 */
#include "stock/packages/PackageUtilities.h"

#include "columns/MAS_STOCK.h"
#include "columns/MAS_STOCK_HM.h"
#include "core/Messages.h"
#include "data/DatabaseConnection.h"
#include "data/master/MasterFile.h"
#include "data/table/Table.h"
#include "data/table/Transaction.h"
#include "stock/StockActivity.h"
#include "stock/StockChangeLog.h"
#include "stock/StockSettings.h"
#include "stock/details/PackageComponentRules.h"
#include "stock/prices/FourDecimals.h"
#include "stock/prices/PriceRounding.h"

#include <QSqlQuery>

const QString PackageUtilities::kCaption = QStringLiteral("Stock->Packaging Utilities");
const QString PackageUtilities::kNoSelection =
    QStringLiteral("No Selection !\r\nPlease tick at least one from the list.");
const QString PackageUtilities::kLinked = QStringLiteral("Plu Code Linked !");
const QString PackageUtilities::kSource = QStringLiteral("Packaging Utilities");

// For example, price 12, unit cost 5 and qty 2 give cost 10, profit 2, markup 20 and markdown
// about 16.67 at the rate decimals. At price 8 the profit is -2, the markup is -20 and the
// markdown stays 0.
PackageRowMargins packageRowMargins(double price, double unitCost, double qty,
                                    const PricingSettings &pricing) {
    const NumberPictures &pictures = pricing.pictures;
    const auto general = [&pricing](double value, const NumberPicture &picture) {
        return roundByRule(value, picture.decimals, RoundingRule::General, pricing);
    };
    // The row cost is rounded first, so profit and both rates are worked from the cost as it would
    // be stored.
    const double cost = general(unitCost * qty, pictures.cost);
    PackageRowMargins margins;
    margins.profit = general(price - cost, pictures.amount);
    // The exact zero test avoids dividing by the cost; such a row's profit is the whole price.
    if (cost == 0.0) {
        margins.markup = 100.0;
        return margins;
    }
    margins.markup = general(margins.profit / cost * 100.0, pictures.rate);
    if (cost <= price)
        margins.markdown = general(margins.profit / price * 100.0, pictures.rate);
    return margins;
}

PackageUtilities::PackageUtilities(const DatabaseConnection &connection, Messages &messages,
                                   const StockSettings &settings, const StockUser &user)
    : m_messages(messages), m_settings(settings), m_user(user),
      m_sql(connection.database(), messages), m_costing(m_sql, settings.pricing) {}

// The inner join drops a holding whose package item row no longer exists.
std::optional<QList<PackageHolding>> PackageUtilities::packagesOf(const QString &itemLinkId) {
    QList<PackageHolding> packages;
    const bool read = m_sql.forEachRow(
        QStringLiteral("SELECT h.M_PLUCODE, s.M_DESC, h.M_PLULINKID, h.M_QTY, s.M_UNITCOST, "
                       "s.M_ORDERCOST FROM MAS_STOCK_HM h "
                       "JOIN MAS_STOCK s ON s.M_PLULINKID = h.M_PLULINKID "
                       "WHERE h.M_HMPLULINKID = ? ORDER BY h.M_PLUCODE, h.M_PLULINKID"),
        {itemLinkId}, [&packages](const QSqlQuery &row) {
            packages.append({row.value(0).toString(), row.value(1).toString(),
                             row.value(2).toString(), row.value(3).toDouble(),
                             row.value(4).toDouble(), row.value(5).toDouble()});
        });
    if (!read)
        return std::nullopt;
    return packages;
}

// Only an HM or CP item matches, and the first row found gives the description.
std::optional<QString> PackageUtilities::packageDescription(const QString &pluCode) {
    const SqlRow package = m_sql.firstRow(
        QStringLiteral(
            "SELECT M_DESC FROM MAS_STOCK WHERE M_PLUCODE = ? AND M_TYPE IN ('HM', 'CP')"),
        {pluCode});
    if (!package.found)
        return std::nullopt;
    return package.value(0).toString();
}

// Each package has its own transaction; the first failure stops the loop, so later packages are
// not tried.
bool PackageUtilities::updateCosts(const QStringList &packageLinkIds, Costs costs) {
    for (const QString &linkId : packageLinkIds) {
        Transaction transaction(m_sql.database());
        if (!storeCosts(linkId, costs) || !transaction.commit())
            return false;
    }
    return true;
}

// The rolled-up costs of one package, inside the caller's transaction.
bool PackageUtilities::storeCosts(const QString &packageLinkId, Costs costs) {
    // Both reads happen before anything is written, and a failure of either leaves the package
    // untouched.
    const std::optional<PackageCosts> sums = m_costing.sums(packageLinkId);
    const SqlRow package = m_sql.firstRow(
        QStringLiteral("SELECT M_PLUCODE, M_UNITCOST FROM MAS_STOCK WHERE M_PLULINKID = ?"),
        {packageLinkId});
    if (!sums || !package.ok)
        return false;
    // Returning true lets updateCosts go on to the next package.
    if (!package.found)
        return true; // gone meanwhile: nothing to store
    // The database's own time expression goes into the statement text, not into the bound values.
    QStringList assignments = {QStringLiteral("M_UPDATE = ") + m_sql.now()};
    QVariantList values;
    // Unit and Both write the unit cost, and Order and Both write the order cost.
    const bool unit = costs != Costs::Order;
    const double oldUnitCost = package.value(1).toDouble();
    const double unitCost = m_costing.stored(sums->unitCost);
    if (unit) {
        assignments.append(QStringLiteral("M_UNITCOST = ?"));
        values.append(unitCost);
    }
    if (costs != Costs::Unit) {
        assignments.append(QStringLiteral("M_ORDERCOST = ?"));
        values.append(m_costing.stored(sums->orderCost));
    }
    // The link id is bound last, matching the WHERE placeholder that follows every SET
    // placeholder.
    values.append(packageLinkId);
    if (!m_sql.run(QStringLiteral("UPDATE MAS_STOCK SET %1 WHERE M_PLULINKID = ?")
                       .arg(assignments.join(u", ")),
                   values))
        return false;
    // Costs equal at four decimals count as unchanged, and only a written unit cost can count as
    // changed; an unchanged cost neither logs nor touches the price rows.
    const bool costChanged = unit && !(FourDecimals::of(unitCost) == FourDecimals::of(oldUnitCost));
    if (costChanged && (!logCostChange(packageLinkId, oldUnitCost, unitCost) ||
                        !recomputePriceRows(packageLinkId, unitCost)))
        return false;
    logPosted(package.value(0).toString(), costs);
    return true;
}

bool PackageUtilities::logCostChange(const QString &packageLinkId, double oldCost, double newCost) {
    // With the stock log off, nothing is written and the step counts as done.
    if (!m_settings.stockLog)
        return true;
    // The database clock stamps both the audit columns and the memo line; an invalid time fails
    // the package's write.
    const QDateTime when = m_sql.currentTime();
    if (!when.isValid())
        return false;
    if (!m_sql.run(QStringLiteral("UPDATE MAS_STOCK SET M_USER = ?, M_UPDATE_COST = ?, "
                                  "M_UNITCOST_OLD = ?, M_UNITCOST_FROM = ? WHERE M_PLULINKID = ?"),
                   {m_user.code, when, oldCost, kSource, packageLinkId}))
        return false;
    StockChangeLog log(m_sql);
    return log.append(packageLinkId, StockLogMemo::Cost,
                      StockChangeLog::costLine(when, m_user.code, oldCost, newCost, kSource,
                                               m_settings.pricing.pictures));
}

bool PackageUtilities::recomputePriceRows(const QString &packageLinkId, double unitCost) {
    struct Row {
        QVariantList key;
        PackageRowMargins margins;
    };
    QList<Row> rows;
    // All price rows are read before any update runs, so no update is issued while the select is
    // still being stepped through.
    const bool read = m_sql.forEachRow(
        QStringLiteral("SELECT M_LEVEL, M_QTY, M_OFQTY, M_PRICE FROM MAS_STOCK_PRICE "
                       "WHERE M_PLULINKID = ?"),
        {packageLinkId}, [&](const QSqlQuery &row) {
            // Level, M_QTY and M_OFQTY form the key of the row's update; the row's M_QTY also
            // serves as the quantity that multiplies the unit cost.
            rows.append({{row.value(0), row.value(1), row.value(2)},
                         packageRowMargins(row.value(3).toDouble(), unitCost,
                                           row.value(1).toDouble(), m_settings.pricing)});
        });
    if (!read)
        return false;
    for (const Row &row : rows) {
        // Values are bound as the three margins, then the package link id, then the three key
        // values, in the order of the placeholders.
        if (!m_sql.run(QStringLiteral("UPDATE MAS_STOCK_PRICE SET M_PROFIT = ?, M_MARKUP = ?, "
                                      "M_MARKDOWN = ? WHERE M_PLULINKID = ? AND M_LEVEL = ? "
                                      "AND M_QTY = ? AND M_OFQTY = ?"),
                       QVariantList{row.margins.profit, row.margins.markup, row.margins.markdown,
                                    packageLinkId} +
                           row.key))
            return false;
    }
    return true;
}

void PackageUtilities::logPosted(const QString &pluCode, Costs costs) {
    // Both writes two records, one for each cost.
    if (costs != Costs::Order)
        logStockRecord(m_user.code, kCaption + QStringLiteral(" - Unit Cost"), pluCode,
                       kPostAction);
    if (costs != Costs::Unit)
        logStockRecord(m_user.code, kCaption + QStringLiteral(" - Order Cost"), pluCode,
                       kPostAction);
}

// When several packages share the PLU code, the one with the lowest M_LINKCODE is chosen. Refused
// cases show their message here; Failed cases, which are read or write errors, show none. The
// costs are not rolled up here.
PackageUtilities::Link PackageUtilities::link(const QString &packagePluCode, const Table &item,
                                              double qty) {
    const SqlRow package = m_sql.firstRow(
        QStringLiteral("SELECT M_LINKCODE, M_PLULINKID FROM MAS_STOCK WHERE M_PLUCODE = ? "
                       "AND M_TYPE IN ('HM', 'CP') ORDER BY M_LINKCODE"),
        {packagePluCode});
    if (!package.ok)
        return Link::Failed;
    if (!package.found) {
        m_messages.error(PackageComponentRules::kPluCodeNotFound);
        return Link::Refused;
    }
    const QString packageLinkId = package.value(1).toString();
    const QString itemLinkId = item.text(MAS_STOCK::M_PLULINKID);
    const SqlRow linked = m_sql.firstRow(
        QStringLiteral(
            "SELECT M_QTY FROM MAS_STOCK_HM WHERE M_PLULINKID = ? AND M_HMPLULINKID = ?"),
        {packageLinkId, itemLinkId});
    // The self-containment check runs whether or not the link read succeeded; both results are
    // checked together below.
    const std::optional<bool> within =
        PackageComponentRules::wouldContainItself(m_sql, packageLinkId, itemLinkId);
    if (!linked.ok || !within)
        return Link::Failed;
    if (linked.found || *within) {
        // An existing link is reported in preference to self-containment.
        m_messages.error(linked.found ? kLinked : PackageComponentRules::kContainsItself);
        return Link::Refused;
    }
    Transaction transaction(m_sql.database());
    const bool added =
        m_sql.insert(QStringLiteral("MAS_STOCK_HM"),
                     {{MAS_STOCK_HM::M_PLUCODE, packagePluCode},
                      {MAS_STOCK_HM::M_LINKCODE, package.value(0)},
                      {MAS_STOCK_HM::M_PLULINKID, packageLinkId},
                      {MAS_STOCK_HM::M_HMPLUCODE, item.value(MAS_STOCK::M_PLUCODE)},
                      {MAS_STOCK_HM::M_HMLINKCODE, item.value(MAS_STOCK::M_LINKCODE)},
                      {MAS_STOCK_HM::M_HMPLULINKID, itemLinkId},
                      {MAS_STOCK_HM::M_QTY, qty}}) &&
        PackageComponentRules::markPackageChanged(m_sql, packageLinkId).has_value();
    // The commit is only attempted when the insert and the change mark both succeeded.
    return added && transaction.commit() ? Link::Added : Link::Failed;
}

bool PackageUtilities::changeQuantity(const QString &packageLinkId, const QString &itemLinkId,
                                      double qty) {
    // The quantity update and the rolled-up costs are committed together, or neither is.
    Transaction transaction(m_sql.database());
    return m_sql.run(QStringLiteral("UPDATE MAS_STOCK_HM SET M_QTY = ? WHERE M_PLULINKID = ? "
                                    "AND M_HMPLULINKID = ?"),
                     {qty, packageLinkId, itemLinkId}) &&
           storeCosts(packageLinkId, Costs::Both) && transaction.commit();
}

bool PackageUtilities::unlink(const QList<PackageHolding> &packages, const QString &itemLinkId) {
    // The right is checked once, before any package is touched.
    if (!m_user.may(StockRight::kDelete)) {
        m_messages.error(MasterFile::kDeleteDenied, Messages::Button::Cancel);
        return false;
    }
    for (const PackageHolding &package : packages) {
        Transaction transaction(m_sql.database());
        if (!m_sql.run(QStringLiteral("DELETE FROM MAS_STOCK_HM WHERE M_PLULINKID = ? "
                                      "AND M_HMPLULINKID = ?"),
                       {package.linkId, itemLinkId}))
            return false;
        // When no row was deleted, the package no longer held the item: its transaction is rolled
        // back, the package is named in a message, and the loop continues.
        if (m_sql.rowsAffected() == 0) {
            transaction.rollback();
            m_messages.error(PackageComponentRules::kPluCodeNotFound +
                             QStringLiteral("\r\nPlu Code : ") + package.pluCode);
            continue;
        }
        // Any later failure stops the loop, leaving the packages already committed as they are.
        if (!PackageComponentRules::markPackageChanged(m_sql, package.linkId) ||
            !storeCosts(package.linkId, Costs::Both) || !transaction.commit())
            return false;
    }
    return true;
}
