/*
 * Turns a user's link kind and linked codes into bound SQL conditions. An empty filter means no
 * restriction, and every condition method then returns an empty BoundSql. inList builds the single
 * "prefix IN (?, …)" form with one placeholder per code, and the other methods supply the prefix:
 * the stock column, the classification table's M_CODE, or a subquery over MAS_STOCK.
 */
#include "data/master/LinkFilter.h"

#include "columns/MAS_STOCK.h"
#include "data/TableCatalogue.h"

LinkFilter LinkFilter::build(int kind, const QStringList &codes) {
    LinkFilter filter;
    // A kind outside 1 to 4, or no codes, leaves the default None filter; kind 3 with codes A and
    // B gives a Group filter.
    if (kind < Brand || kind > Department || codes.isEmpty())
        return filter;
    filter.m_kind = Kind(kind);
    filter.m_codes = codes;
    return filter;
}

QString LinkFilter::stockColumn() const {
    switch (m_kind) {
    case Brand:
        return MAS_STOCK::M_BRAND;
    case Category:
        return MAS_STOCK::M_CATEGORY;
    case Group:
        return MAS_STOCK::M_GROUP;
    case Department:
        return MAS_STOCK::M_DEPARTMENT;
    case None:
        break;
    }
    return {};
}

QString LinkFilter::lookupTable() const {
    switch (m_kind) {
    case Brand:
        return QStringLiteral("MAS_BRAND");
    case Category:
        return QStringLiteral("MAS_CATEGORY");
    case Group:
        return QStringLiteral("MAS_GROUP");
    case Department:
        return QStringLiteral("MAS_DEPARTMENT");
    case None:
        break;
    }
    return {};
}

BoundSql LinkFilter::inList(const QString &prefix) const {
    if (isEmpty())
        return {};
    BoundSql condition;
    // Two codes give "prefix IN (?, ?)", with the codes bound in the same order.
    const QStringList placeholders(m_codes.size(), QStringLiteral("?"));
    condition.text = prefix + QStringLiteral(" IN (") + placeholders.join(QStringLiteral(", ")) +
                     QLatin1Char(')');
    for (const QString &code : m_codes)
        condition.values << code;
    return condition;
}

BoundSql LinkFilter::stockCondition() const {
    return inList(stockColumn());
}

BoundSql LinkFilter::allowedCodesQuery() const {
    if (isEmpty())
        return {};
    return inList(QStringLiteral("SELECT * FROM ") + lookupTable() +
                  QStringLiteral(" WHERE M_CODE"));
}

BoundSql LinkFilter::allowedCodesCondition() const {
    return inList(QStringLiteral("M_CODE"));
}

BoundSql LinkFilter::linkedItemsCondition() const {
    BoundSql condition = stockCondition();
    // Rows are kept when their M_PLULINKID belongs to a stock row that the stock condition admits.
    if (!condition.isEmpty())
        condition.text =
            QStringLiteral("M_PLULINKID IN (SELECT M_PLULINKID FROM MAS_STOCK WHERE ") +
            condition.text + u')';
    return condition;
}

BoundSql LinkFilter::itemsConditionFor(const TableDef &table) const {
    if (table.name == QLatin1String("MAS_STOCK"))
        return stockCondition();
    // Tables with an M_PLULINKID column are filtered through stock, and any other table is not
    // restricted.
    return table.column(MAS_STOCK::M_PLULINKID) ? linkedItemsCondition() : BoundSql{};
}
