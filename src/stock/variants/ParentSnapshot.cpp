/*
 * Reads an attribute-and-size parent, with its supplier rows and price rows, into a
 * ParentSnapshot. Every query goes through readRows, which turns each result row into a map keyed
 * by upper-case column name. Either the item exists and all three reads succeed, or read returns
 * nothing.
 */
#include "stock/variants/ParentSnapshot.h"

#include "columns/MAS_STOCK.h"

#include <QSqlQuery>
#include <QSqlRecord>

// Built once on first call and shared by every caller after that.
const QStringList &ParentSnapshot::copiedFields() {
    using namespace MAS_STOCK;
    static const QStringList fields = {
        M_DESC,        M_ODESC,        M_SHORTDESC,     M_UNITCOST,    M_ORDERCOST,    M_SHELF,
        M_ACTIVE,      M_SN,           M_UPDATE,        M_RECVPACK,    M_SALEPACK,     M_STOCKPACK,
        M_RECVUNIT,    M_SALEUNIT,     M_ORDQTY,        M_MINLEVEL,    M_NORMLEVEL,    M_MAXLEVEL,
        M_DISCOUNT,    M_COMMISSION,   M_EXPIRE,        M_TAX1,        M_TAX2,         M_TAX3,
        M_TAX4,        M_PURCHASE_TAX, M_SALES_TAX,     M_CASH_REDEEM, M_CONS_FLAG,    M_CONS_RATE,
        M_PHOTO,       M_PHOTO_NAME,   M_GROUP,         M_DEPARTMENT,  M_CATEGORY,     M_BRAND,
        M_COST_EFFECT, M_POINT,        M_POINT_COLLECT, M_SALESPERSON, M_QTY_PER_RCPT, M_NO_RECEIPT,
        M_BELOWCOST};
    return fields;
}

std::optional<QList<QVariantMap>> readRows(SqlRunner &sql, const QString &select,
                                           const QVariantList &values) {
    QList<QVariantMap> rows;
    // Column names are upper-cased, so lookups by name do not depend on the case the driver
    // reports.
    const bool ok = sql.forEachRow(select, values, [&rows](const QSqlQuery &query) {
        const QSqlRecord record = query.record();
        QVariantMap row;
        for (int column = 0; column < record.count(); ++column)
            row.insert(record.fieldName(column).toUpper(), query.value(column));
        rows.append(row);
    });
    // When forEachRow fails, any rows gathered before the failure are dropped.
    if (!ok)
        return std::nullopt;
    return rows;
}

std::optional<ParentSnapshot> ParentSnapshot::read(SqlRunner &sql, const QString &linkId) {
    const auto items =
        readRows(sql, QStringLiteral("SELECT * FROM MAS_STOCK WHERE M_PLULINKID = ?"), {linkId});
    // A failed read and a missing item both give nothing. Only the failed read has been reported
    // to the user by the runner.
    if (!items || items->isEmpty())
        return std::nullopt;
    const auto suppliers = readRows(
        sql,
        QStringLiteral("SELECT * FROM MAS_STOCK_SUPP WHERE M_PLULINKID = ? ORDER BY M_SUPPLIER"),
        {linkId});
    const auto prices =
        readRows(sql,
                 QStringLiteral("SELECT * FROM MAS_STOCK_PRICE WHERE M_PLULINKID = ? "
                                "ORDER BY M_LEVEL, M_QTY, M_OFQTY"),
                 {linkId});
    // Both reads run before either result is checked, and a failure of either one gives nothing.
    if (!suppliers || !prices)
        return std::nullopt;
    ParentSnapshot parent;
    // If more than one row carries the link id, the first row returned is used.
    parent.fields = items->first();
    const auto text = [&parent](const QString &field) {
        return parent.fields.value(field).toString();
    };
    parent.pluCode = text(MAS_STOCK::M_PLUCODE);
    parent.linkCode = text(MAS_STOCK::M_LINKCODE);
    parent.linkId = text(MAS_STOCK::M_PLULINKID);
    parent.barcode = text(MAS_STOCK::M_BARCODE);
    parent.alu = text(MAS_STOCK::M_ALU);
    parent.type = text(MAS_STOCK::M_TYPE);
    // Only the template code is trimmed; the other keys are kept exactly as stored.
    parent.templateCode = text(MAS_STOCK::M_CS).trimmed();
    parent.unitCost = parent.fields.value(MAS_STOCK::M_UNITCOST).toDouble();
    parent.suppliers = *suppliers;
    parent.prices = *prices;
    return parent;
}
