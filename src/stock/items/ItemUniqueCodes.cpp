#include "stock/items/ItemUniqueCodes.h"

#include "columns/MAS_STOCK.h"
#include "core/Messages.h"
#include "data/SqlRunner.h"
#include "data/master/MasterFile.h"
#include "data/table/Table.h"
#include "stock/StockNotices.h"
#include "stock/StockRuleContext.h"

bool ItemUniqueCodes::isUnique(const Table &item, const QString &field, const QString &caption) {
    const QString code = item.text(field);
    if (code.isEmpty())
        return true;
    const SqlRow other = m_context.app.firstRow(
        QStringLiteral("SELECT %1 FROM MAS_STOCK WHERE %1 = ? AND M_PLULINKID <> ?").arg(field),
        {code, item.text(MAS_STOCK::M_PLULINKID)});
    if (!other.ok)
        return false;
    if (!other.found)
        return true;
    m_context.messages.error(caption + MasterFile::kCodeAlreadyExists, Messages::Button::Cancel);
    emit m_context.notices.focusRequested(field);
    return false;
}

bool ItemUniqueCodes::check(const Table &item) {
    return isUnique(item, MAS_STOCK::M_BARCODE, QStringLiteral("Barcode ")) &&
           isUnique(item, MAS_STOCK::M_ALU, QStringLiteral("Alu "));
}
