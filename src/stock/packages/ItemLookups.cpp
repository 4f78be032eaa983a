/*
 * Reads six columns of one MAS_STOCK item, found by link id, into a map keyed by the fact names,
 * and attaches each fact to a table as a calculated field that looks it up for the current row.
 */
#include "stock/packages/ItemLookups.h"

#include "data/SqlRunner.h"
#include "data/table/Table.h"

namespace {

const QStringList &shownFacts() {
    static const QStringList facts = {ItemLookups::kDescription, ItemLookups::kAttribute,
                                      ItemLookups::kSize,        ItemLookups::kType,
                                      ItemLookups::kStockPack,   ItemLookups::kUnitCost};
    return facts;
}

} // namespace

QVariantMap ItemLookups::of(const QSqlDatabase &db, const QString &linkId) {
    const SqlRow item = SqlRunner(db).firstRow(
        QStringLiteral(
            "SELECT M_DESC, M_COLOR, M_SIZE, M_TYPE, M_STOCKPACK, M_UNITCOST FROM MAS_STOCK "
            "WHERE M_PLULINKID = ?"),
        {linkId});
    QVariantMap facts;
    // Names pair with the SELECT's columns by position; no item gives an empty map.
    for (int i = 0; item.found && i < shownFacts().size(); ++i)
        facts.insert(shownFacts().at(i), item.value(i));
    return facts;
}

void ItemLookups::addTo(Table &rows, const QString &linkColumn) {
    const QSqlDatabase db = rows.database();
    for (const QString &fact : shownFacts()) {
        // Each field reruns the whole query, so reading one row's six facts runs six queries.
        rows.addCalculatedField(fact, [db, fact, linkColumn](const RecordValues &row) {
            return of(db, row.text(linkColumn)).value(fact);
        });
    }
}
