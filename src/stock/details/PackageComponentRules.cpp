/*
 * Rules of a package's component rows (MAS_STOCK_HM). A typed PLU code is resolved to one
 * MAS_STOCK row, through the attribute-and-size pick when the code names a laid-out parent. It is
 * refused when the package would then contain itself, and otherwise written into the row with the
 * package's keys and quantity 1. After a post the package is marked changed and, with two or more
 * components, loses its cost-divide flag; announcePost then logs, re-reads the item and warns.
 * Deletes need the delete right and are logged first, and two calculated fields give each
 * component's unit cost and total.
 */
#include "stock/details/PackageComponentRules.h"

#include "columns/MAS_STOCK.h"
#include "columns/MAS_STOCK_HM.h"
#include "core/Messages.h"
#include "data/SqlRunner.h"
#include "data/table/Table.h"
#include "stock/StockActivity.h"
#include "stock/StockNotices.h"
#include "stock/StockRuleContext.h"
#include "stock/StockSettings.h"
#include "stock/StockUser.h"
#include "stock/StockWindowState.h"
#include "stock/items/StockDeleteRight.h"
#include "stock/prices/PriceRowComputation.h"

const QString PackageComponentRules::kUnitCost = QStringLiteral("COMPONENT_UNITCOST");
const QString PackageComponentRules::kTotalCost = QStringLiteral("TOTAL_COST");
const QString PackageComponentRules::kPluCodeNotFound = QStringLiteral("Plu Code Not Found !");
const QString PackageComponentRules::kCostDivideOff =
    QStringLiteral("Cost Divide Set To NO !\r\nOnly for One to One Measurement Item.");
const QString PackageComponentRules::kContainsItself =
    QStringLiteral("Package Within Itself !\r\nA package cannot contain itself, directly or "
                   "through another package.");

PackageComponentRules::PackageComponentRules(const StockRuleContext &context, Table &components,
                                             Table &items)
    : m_context(context), m_components(components), m_items(items), m_gate(items, components) {
    components.onFieldValidate(MAS_STOCK_HM::M_HMPLUCODE,
                               [this](Table &, const QString &, const QVariant &code) {
                                   return validateComponent(code.toString());
                               });
    // afterPost's result goes back to the table; announcePost runs on onPosted and relies on the
    // m_costDivideCleared that afterPost set.
    components.onAfterPost([this](Table &) { return afterPost(); });
    components.onPosted([this](Table &) { announcePost(); });
    components.onBeforeDelete([this](Table &) { return beforeDelete(); });
    components.onAfterDelete(
        [this](Table &) { markItemChanged(m_context.app, m_items.text(MAS_STOCK::M_PLULINKID)); });
    // Each calculated value runs its own query on the component's link id, and the total runs the
    // same query again.
    components.addCalculatedField(
        kUnitCost, [this](const RecordValues &component) { return componentUnitCost(component); });
    components.addCalculatedField(kTotalCost, [this](const RecordValues &component) {
        return totalCost(componentUnitCost(component), component.number(MAS_STOCK_HM::M_QTY),
                         m_context.settings.pricing);
    });
}

// Eligible items sit in a matrix cell (row and column not negative) and are not of type HM, PW or
// NF; without packageWithPluPrice, PP is left out too.
BoundSql PackageComponentRules::eligibleItems(const StockSettings &settings) {
    QVariantList excluded = {QStringLiteral("HM"), QStringLiteral("PW"), QStringLiteral("NF")};
    if (!settings.packageWithPluPrice)
        excluded.append(QStringLiteral("PP"));
    // There is one "?" per excluded type, bound in order: four types give "?, ?, ?, ?" for HM, PW,
    // NF and PP.
    const QString placeholders = QStringList(excluded.size(), QStringLiteral("?")).join(u", ");
    return {
        QStringLiteral("M_CS_ROW >= 0 AND M_CS_COL >= 0 AND M_TYPE NOT IN (%1)").arg(placeholders),
        excluded};
}

double PackageComponentRules::componentUnitCost(const RecordValues &component) const {
    return m_context.app
        .firstRow(QStringLiteral("SELECT M_UNITCOST FROM MAS_STOCK WHERE M_PLULINKID = ?"),
                  {component.value(MAS_STOCK_HM::M_HMPLULINKID)})
        .value(0)
        .toDouble();
}

// An attribute-and-size item with a layout is a component only as one of its children, picked
// from its matrix; any other item sits outside a matrix.
std::optional<MatrixCell> PackageComponentRules::cellOf(const QString &pluCode, bool *ok) {
    // Only CS items with a non-empty M_CS count as laid out.
    const SqlRow layout = m_context.app.firstRow(
        QStringLiteral("SELECT M_CS FROM MAS_STOCK WHERE M_PLUCODE = ? AND M_TYPE = 'CS' "
                       "AND M_CS <> ''"),
        {pluCode});
    *ok = layout.ok;
    // A failed query returns a cell with *ok false, which validateComponent refuses. An item with
    // no layout gets a default MatrixCell, which the next lookup matches against M_CS_ROW and
    // M_CS_COL.
    if (!layout.ok || !layout.found)
        return MatrixCell{};
    return m_context.window.pickAttributeSizeCell(pluCode);
}

bool PackageComponentRules::validateComponent(const QString &pluCode) {
    bool ok = false;
    const std::optional<MatrixCell> cell = cellOf(pluCode, &ok);
    // A failed query or a missing cell refuses the code without a message of its own here.
    if (!ok || !cell)
        return false;
    // The pick list offers the eligible items only; a typed code may name an item of any type,
    // the package itself included, which the check below refuses.
    const SqlRow component = m_context.app.firstRow(
        QStringLiteral("SELECT M_LINKCODE, M_PLULINKID FROM MAS_STOCK WHERE M_PLUCODE = ? "
                       "AND M_CS_ROW = ? AND M_CS_COL = ?"),
        {pluCode, cell->row, cell->column});
    if (!component.ok)
        return false;
    // Only a missing row is reported here; a failed query refuses silently.
    if (!component.found) {
        m_context.messages.error(kPluCodeNotFound);
        return false;
    }
    // component.value(1) is the component's M_PLULINKID, checked against the package's own.
    if (!checkNotWithinItself(component.value(1).toString()))
        return false;
    // The row is filled only after every check has passed, so a refused code changes nothing.
    for (const QString &column :
         {MAS_STOCK_HM::M_PLUCODE, MAS_STOCK_HM::M_LINKCODE, MAS_STOCK_HM::M_PLULINKID})
        m_components.setValue(column, m_items.value(column));
    m_components.setValue(MAS_STOCK_HM::M_HMLINKCODE, component.value(0));
    m_components.setValue(MAS_STOCK_HM::M_HMPLULINKID, component.value(1));
    // Every accepted code resets the quantity to 1.
    m_components.setValue(MAS_STOCK_HM::M_QTY, 1.0);
    return true;
}

// The package must not be the component itself, nor sit anywhere among the components of a
// package that is the component: its contents would count themselves for ever.
std::optional<bool> PackageComponentRules::wouldContainItself(SqlRunner &sql,
                                                              const QString &packageLinkId,
                                                              const QString &componentLinkId) {
    if (componentLinkId == packageLinkId)
        return true;
    // The recursive query starts at the component's own components and follows each one further
    // down; UNION drops repeats, so a loop in the data still ends. With package P, component C, C
    // holding D and D holding P, the contents reach P and the answer is true.
    const SqlRow inside =
        sql.firstRow(QStringLiteral("WITH RECURSIVE contents (LINKID) AS ("
                                    "SELECT M_HMPLULINKID FROM MAS_STOCK_HM WHERE M_PLULINKID = ? "
                                    "UNION SELECT c.M_HMPLULINKID FROM MAS_STOCK_HM c "
                                    "JOIN contents ON c.M_PLULINKID = contents.LINKID) "
                                    "SELECT LINKID FROM contents WHERE LINKID = ?"),
                     {componentLinkId, packageLinkId});
    // A failed query gives nullopt, which is neither yes nor no.
    if (!inside.ok)
        return std::nullopt;
    return inside.found;
}

bool PackageComponentRules::checkNotWithinItself(const QString &componentLinkId) {
    const std::optional<bool> within =
        wouldContainItself(m_context.app, m_items.text(MAS_STOCK::M_PLULINKID), componentLinkId);
    // This is true only for a value that is false; nullopt refuses without a message, and true
    // refuses with kContainsItself.
    if (within == false)
        return true;
    if (within)
        m_context.messages.error(kContainsItself);
    return false;
}

// From the stock window "->Packaging" is added; elsewhere the window's caption stands alone.
QString PackageComponentRules::logCaption() const {
    const QString window = m_context.window.activeWindow();
    return window == StockWindowState::kStockWindow ? window + QStringLiteral("->Packaging")
                                                    : window;
}

QString PackageComponentRules::logKey() const {
    // The component is named by its PLU code, colour and size joined by spaces, after the
    // package's log key and " # ".
    const SqlRow component = m_context.app.firstRow(
        QStringLiteral("SELECT M_PLUCODE, M_COLOR, M_SIZE FROM MAS_STOCK WHERE M_PLULINKID = ?"),
        {m_components.value(MAS_STOCK_HM::M_HMPLULINKID)});
    const QStringList parts = {component.value(0).toString(), component.value(1).toString(),
                               component.value(2).toString()};
    return itemLogKey(m_items) + QStringLiteral(" # ") + parts.join(u' ');
}

// Cost divide spreads the package's cost onto its one component; with a second component
// there is nothing one-to-one left to divide.
std::optional<bool> PackageComponentRules::markPackageChanged(SqlRunner &sql,
                                                              const QString &packageLinkId) {
    const SqlRow count = sql.firstRow(
        QStringLiteral("SELECT COUNT(*) FROM MAS_STOCK_HM WHERE M_PLULINKID = ?"), {packageLinkId});
    if (!count.ok)
        return std::nullopt;
    // With two or more components the flag goes off. The same UPDATE stamps M_UPDATE, so a row it
    // changed needs no markItemChanged and returns true.
    if (count.value(0).toInt() >= 2) {
        if (!sql.run(QStringLiteral("UPDATE MAS_STOCK SET M_COST_EFFECT = 'F', M_UPDATE = %1 "
                                    "WHERE M_PLULINKID = ? AND M_COST_EFFECT = 'T'")
                         .arg(sql.now()),
                     {packageLinkId}))
            return std::nullopt;
        if (sql.rowsAffected() > 0)
            return true;
    }
    // With one component, or with the flag already off, the package is only marked changed and the
    // answer is false.
    if (!markItemChanged(sql, packageLinkId))
        return std::nullopt;
    return false;
}

bool PackageComponentRules::afterPost() {
    const std::optional<bool> cleared =
        markPackageChanged(m_context.app, m_items.text(MAS_STOCK::M_PLULINKID));
    // A failed mark counts as not cleared, and false goes back to the table.
    m_costDivideCleared = cleared.value_or(false);
    return cleared.has_value();
}

void PackageComponentRules::announcePost() {
    logStockRecord(m_context.user.code, logCaption(), logKey(), kPostAction);
    // The package is read again first, so whoever hears of the cleared flag reads it cleared.
    m_items.refresh();
    if (m_costDivideCleared) {
        m_context.messages.warning(kCostDivideOff);
        emit m_context.notices.costDivideCleared();
    }
}

bool PackageComponentRules::beforeDelete() {
    // The right is checked before logging, so a refused delete leaves no log line.
    if (!checkDeleteRight(m_context))
        return false;
    logStockRecord(m_context.user.code, logCaption(), logKey(), kDeleteAction);
    return true;
}
