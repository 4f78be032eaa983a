#include "stock/items/StockDeleteCascade.h"

#include "data/SqlRunner.h"

namespace {

// Detail tables of the application database keyed by the item's link id.
const QStringList kItemDetailTables = {
    QStringLiteral("MAS_STOCK_PRICE"),    QStringLiteral("MAS_STOCK_SUPP"),
    QStringLiteral("MAS_STOCK_HM"),       QStringLiteral("MAS_STOCK_CS"),
    QStringLiteral("MAS_STOCK_PURC_AMT"), QStringLiteral("MAS_STOCK_WEIGHT"),
    QStringLiteral("MAS_STOCK_BARCODE"),  QStringLiteral("MAS_STOCK_REORD")};
// Tables of the stock database keyed by S_PLULINKID, and by S_PLUCODE for a whole family.
const QStringList kMovementTables = {QStringLiteral("STK_MOVEMENT"),
                                     QStringLiteral("STK_STOCK_SUPP")};
// Detail tables holding the PLU code, shared by an attribute-and-size parent and its children.
const QStringList kFamilyDetailTables = {
    QStringLiteral("MAS_STOCK_PRICE"), QStringLiteral("MAS_STOCK_SUPP"),
    QStringLiteral("MAS_STOCK_HM"), QStringLiteral("MAS_STOCK_CS")};

} // namespace

bool StockDeleteCascade::run(const QString &statement, const QVariantList &values) {
    SqlRunner sql(m_db);
    if (sql.run(statement, values))
        return true;
    m_errorText = sql.lastErrorText();
    return false;
}

bool StockDeleteCascade::deleteFamilyOf(const QString &parentPluCode) {
    // The children's extra barcodes go by the children's own link ids: a pattern on the PLU
    // code would also catch items whose PLU code merely begins with the parent's.
    if (!run(QStringLiteral("DELETE FROM MAS_STOCK_BARCODE WHERE M_PLULINKID IN "
                            "(SELECT M_PLULINKID FROM MAS_STOCK WHERE M_REMARK = ?)"),
             {parentPluCode}) ||
        !run(QStringLiteral("DELETE FROM MAS_STOCK WHERE M_REMARK = ?"), {parentPluCode}))
        return false;
    for (const QString &table : kFamilyDetailTables) {
        if (!run(QStringLiteral("DELETE FROM %1 WHERE M_PLUCODE = ?").arg(table), {parentPluCode}))
            return false;
    }
    for (const QString &table : kMovementTables) {
        if (!run(QStringLiteral("DELETE FROM %1 WHERE S_PLUCODE = ?").arg(table), {parentPluCode}))
            return false;
    }
    return true;
}

bool StockDeleteCascade::deleteRowsReferringTo(const QString &linkId) {
    for (const QString &table : kItemDetailTables) {
        if (!run(QStringLiteral("DELETE FROM %1 WHERE M_PLULINKID = ?").arg(table), {linkId}))
            return false;
    }
    for (const QString &table : kMovementTables) {
        if (!run(QStringLiteral("DELETE FROM %1 WHERE S_PLULINKID = ?").arg(table), {linkId}))
            return false;
    }
    return run(QStringLiteral("DELETE FROM MAS_STOCK_LOG WHERE M_PLULINKID = ?"), {linkId});
}

bool StockDeleteCascade::deleteDependentsOf(const Item &item) {
    m_errorText.clear();
    return (!item.attributeSizeParent || deleteFamilyOf(item.pluCode)) &&
           deleteRowsReferringTo(item.linkId);
}
