/*
 * Refuses a post whose barcode or ALU already belongs to another item. isUnique() builds one UNION
 * ALL query over the given tables that matches the code and leaves out the item's own link id.
 * check() runs the barcode check first and the ALU check only if the barcode passed. An empty code
 * is never looked up.
 */
#include "stock/items/ItemUniqueCodes.h"

#include "columns/MAS_STOCK.h"
#include "core/Messages.h"
#include "data/SqlRunner.h"
#include "data/master/MasterFile.h"
#include "data/table/Table.h"
#include "stock/StockNotices.h"
#include "stock/StockRuleContext.h"

bool ItemUniqueCodes::isUnique(const Table &item, const QString &field, const QString &caption,
                               const QStringList &tables) {
    const QString code = item.text(field);
    // A blank code passes, so any number of items may leave the field empty.
    if (code.isEmpty())
        return true;
    const QString linkId = item.text(MAS_STOCK::M_PLULINKID);
    QStringList selects;
    QVariantList values;
    for (const QString &table : tables) {
        // Example: two tables make two SELECTs joined by UNION ALL, and the code and link id are
        // bound twice, in that order.
        selects.append(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ? AND M_PLULINKID <> ?")
                           .arg(field, table));
        values << code << linkId;
    }
    const SqlRow other =
        m_context.app.firstRow(selects.join(QStringLiteral(" UNION ALL ")), values);
    // A failed query also refuses the post, without the code's message.
    if (!other.ok)
        return false;
    if (!other.found)
        return true;
    m_context.messages.error(caption + MasterFile::kCodeAlreadyExists, Messages::Button::Cancel);
    emit m_context.notices.focusRequested(field);
    return false;
}

// The terminals look a scanned code up among the main barcodes and the additional ones alike,
// so a barcode belongs to one item in both lists.
bool ItemUniqueCodes::check(const Table &item) {
    return isUnique(item, MAS_STOCK::M_BARCODE, QStringLiteral("Barcode "),
                    {QStringLiteral("MAS_STOCK"), QStringLiteral("MAS_STOCK_BARCODE")}) &&
           isUnique(item, MAS_STOCK::M_ALU, QStringLiteral("Alu "), {QStringLiteral("MAS_STOCK")});
}
