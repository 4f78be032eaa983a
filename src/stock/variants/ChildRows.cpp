/*
 * Builds and writes the supplier and price rows that children copy from their parent. Each row
 * begins with the child's key columns, followed by columns copied from a parent row. A price row
 * also gets its amounts recomputed through the price rules at the child's unit cost. insertRows
 * sends many same-shaped rows in multi-row INSERT statements. The replace methods first delete the
 * children's existing rows by link id, then insert.
 */
#include "stock/variants/ChildRows.h"

#include "columns/MAS_STOCK_PRICE.h"
#include "columns/MAS_STOCK_SUPP.h"
#include "data/table/BoundSql.h"
#include "stock/prices/PriceRowComputation.h"
#include "stock/variants/ParentSnapshot.h"

#include <algorithm>

namespace {

// Each column is read with QVariantMap::value, so a column missing from the parent row becomes an
// invalid QVariant.
ColumnValues copied(const QVariantMap &from, const QStringList &columns) {
    ColumnValues row;
    for (const QString &column : columns)
        row.append({column, from.value(column)});
    return row;
}

// Rows of one table, each with the same columns in the same order, written several to a
// statement. A statement binds a few hundred values at most: the SQLite driver names each
// placeholder, and the engine looks each name up among all of them.
bool insertRows(SqlRunner &sql, const QString &table, const QList<ColumnValues> &rows) {
    // Column names and their order come from the first row, and every value is then bound in that
    // order. A price row has 25 columns, so 500 / 25 = 20 rows go in each statement, and 45 rows
    // take statements of 20, 20 and 5. A supplier row has 13 columns, giving 38 rows per
    // statement. std::max keeps at least one row per statement even for rows wider than 500
    // values.
    if (rows.isEmpty())
        return true;
    constexpr qsizetype kValuesPerStatement = 500;
    const qsizetype rowsPerStatement =
        std::max<qsizetype>(1, kValuesPerStatement / rows.first().size());
    QStringList columns;
    for (const auto &[column, value] : rows.first())
        columns.append(column);
    const QString placeholders =
        QLatin1Char('(') +
        QStringList(columns.size(), QStringLiteral("?")).join(QLatin1String(", ")) +
        QLatin1Char(')');
    for (qsizetype first = 0; first < rows.size(); first += rowsPerStatement) {
        const QList<ColumnValues> part = rows.mid(first, rowsPerStatement);
        QVariantList values;
        for (const ColumnValues &row : part) {
            for (const auto &[column, value] : row)
                values.append(value);
        }
        if (!sql.run(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                         .arg(table, columns.join(QLatin1String(", ")),
                              QStringList(part.size(), placeholders).join(QLatin1String(", "))),
                     values))
            return false;
    }
    return true;
}

// Deletes the children's rows of the table.
bool deleteRows(SqlRunner &sql, const QString &table, const QList<CostedChild> &children) {
    QVariantList linkIds;
    for (const CostedChild &child : children)
        linkIds.append(child.key.linkId);
    const BoundSql listed = isAnyOf(QStringLiteral("M_PLULINKID"), linkIds);
    return sql.run(QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, listed.text),
                   listed.values);
}

} // namespace

ChildRows::ChildRows(SqlRunner &sql, const PricingSettings &pricing)
    : m_sql(sql), m_pricing(pricing) {}

// The key columns come first, then the copied columns, then the computed ones. The price is
// recomputed at the child's unit cost with the child kind. The discount amount and price are then
// derived from the parent's discount percent on that computed price, which is why that step comes
// second. With Copied, the computed tax amount is replaced by the parent's own. Tax inclusive is
// read as true only for the text "T".
ColumnValues ChildRows::priceRow(const QVariantMap &parentRow, const ChildKey &child,
                                 double unitCost, TaxAmount taxAmount) const {
    using namespace MAS_STOCK_PRICE;
    ColumnValues row = {
        {M_PLUCODE, child.pluCode}, {M_LINKCODE, child.linkCode}, {M_PLULINKID, child.linkId}};
    row.append(copied(parentRow, {M_LEVEL, M_QTY, M_OFQTY, M_MIX_MATCH, M_DATEACTIVE, M_DATEFROM,
                                  M_DATETO, M_TIMEACTIVE, M_TIMEFROM, M_TIMETO, M_SALES_TAX,
                                  M_TAX_RATE, M_TAX_INCLUSIVE, M_DISCPERC}));
    PriceRow computed;
    computed.qty = parentRow.value(M_QTY).toDouble();
    computed.ofQty = parentRow.value(M_OFQTY).toDouble();
    computed.price = parentRow.value(M_PRICE).toDouble();
    computed.taxRate = parentRow.value(M_TAX_RATE).toDouble();
    computed.taxInclusive = parentRow.value(M_TAX_INCLUSIVE).toString() == u"T";
    recomputeFromPrice(computed, {m_pricing, unitCost, PriceRowKind::Child});
    computed.offer.discPerc = parentRow.value(M_DISCPERC).toDouble();
    recomputeFromDiscountPercent(computed.offer, computed.price, m_pricing);
    if (taxAmount == TaxAmount::Copied)
        computed.taxAmt = parentRow.value(M_TAX_AMT).toDouble();
    row.append({{M_PRICE, computed.price},
                {M_TAX_AMT, computed.taxAmt},
                {M_SUBTOTAL, computed.subtotal},
                {M_PROFIT, computed.profit},
                {M_MARKUP, computed.markup},
                {M_MARKDOWN, computed.markdown},
                {M_DISCAMT, computed.offer.discAmt},
                {M_DISCPRICE, computed.offer.discPrice}});
    return row;
}

// The child's matrix row and column are stored with each supplier row, next to its key.
ColumnValues ChildRows::supplierRow(const QVariantMap &parentRow, const ChildKey &child) {
    using namespace MAS_STOCK_SUPP;
    ColumnValues row = {{M_PLUCODE, child.pluCode},
                        {M_LINKCODE, child.linkCode},
                        {M_PLULINKID, child.linkId},
                        {M_CS_ROW, child.row},
                        {M_CS_COL, child.column}};
    row.append(copied(parentRow, {M_SUPPLIER, M_ORDERCOST, M_ORDERCOST2, M_COSTDATE2,
                                  M_SPCORDERCOST, M_DATEFROM, M_DATETO, M_MEMO}));
    return row;
}

// Each child gets every supplier row of the parent, grouped child by child. For example, 2
// children and 3 supplier rows give 6 rows.
bool ChildRows::insertSuppliers(const ParentSnapshot &parent, const QList<CostedChild> &children) {
    QList<ColumnValues> rows;
    for (const CostedChild &child : children) {
        for (const QVariantMap &supplier : parent.suppliers)
            rows.append(supplierRow(supplier, child.key));
    }
    return insertRows(m_sql, QStringLiteral("MAS_STOCK_SUPP"), rows);
}

// Each price row is computed at that child's unitCost, so children with different costs get
// different profits and margins from the same parent price.
bool ChildRows::insertPrices(const ParentSnapshot &parent, const QList<CostedChild> &children,
                             TaxAmount taxAmount) {
    QList<ColumnValues> rows;
    for (const CostedChild &child : children) {
        for (const QVariantMap &price : parent.prices)
            rows.append(priceRow(price, child.key, child.unitCost, taxAmount));
    }
    return insertRows(m_sql, QStringLiteral("MAS_STOCK_PRICE"), rows);
}

// The delete and the insert run in that order and stop at the first failure.
bool ChildRows::replaceSuppliers(const ParentSnapshot &parent, const QList<CostedChild> &children) {
    return deleteRows(m_sql, QStringLiteral("MAS_STOCK_SUPP"), children) &&
           insertSuppliers(parent, children);
}

// Replaced price rows always compute their own tax amount, unlike generated children, which copy
// the parent's.
bool ChildRows::replacePrices(const ParentSnapshot &parent, const QList<CostedChild> &children) {
    return deleteRows(m_sql, QStringLiteral("MAS_STOCK_PRICE"), children) &&
           insertPrices(parent, children, TaxAmount::Computed);
}
