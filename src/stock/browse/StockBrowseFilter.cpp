/*
 * Turns the filter bar's boxes into a bound condition and joins it with the link filter's
 * condition.
 */
#include "stock/browse/StockBrowseFilter.h"

#include "columns/MAS_STOCK.h"
#include "stock/items/StockLinkage.h"

bool StockBrowseFilter::contributes(const FilterBox &box) {
    // A ticked box holding only spaces adds nothing.
    return box.ticked && !box.value.trimmed().isEmpty();
}

BoundSql StockBrowseFilter::barCondition(const StockFilterBar &bar) {
    QStringList terms;
    QVariantList values;
    for (const Linkage linkage : kLinkages) {
        // Boxes are indexed by the linkage's number, so bar.linkage must follow the order of
        // kLinkages.
        const FilterBox &box = bar.linkage.at(int(linkage));
        if (!contributes(box))
            continue;
        terms << linkageField(linkage) + QStringLiteral(" = ?");
        values << box.value;
    }
    if (contributes(bar.type)) {
        terms << MAS_STOCK::M_TYPE + QStringLiteral(" = ?");
        values << bar.type.value.left(2);
    }
    return {terms.join(QStringLiteral(" and ")), values};
}

BoundSql StockBrowseFilter::condition(const StockFilterBar &bar, const LinkFilter &link) {
    const BoundSql byBar = barCondition(bar);
    const BoundSql byLink = link.stockCondition();
    // When either side is empty, the other is returned alone; otherwise the link condition and its
    // values come first.
    if (byBar.isEmpty() || byLink.isEmpty())
        return byBar.isEmpty() ? byLink : byBar;
    return {byLink.text + QStringLiteral(" and ") + byBar.text, byLink.values + byBar.values};
}
