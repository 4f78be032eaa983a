/*
 * Wires the shelf tag rules into an item's tag table. m_gate posts an item still being edited
 * before a tag is inserted or edited. A shelf code is valid only if it exists in MAS_SHELF, and
 * then the item's codes are copied into the tag. Every post stamps today's date. After any post or
 * delete of a tag, the item is marked changed; if that fails, the step returns false.
 */
#include "stock/details/ShelfTagRules.h"

#include "columns/MAS_STOCK.h"
#include "columns/MAS_STOCK_SHELFTAG.h"
#include "core/Messages.h"
#include "data/SqlRunner.h"
#include "data/table/Table.h"
#include "stock/StockActivity.h"
#include "stock/StockDates.h"
#include "stock/StockRuleContext.h"

const QString ShelfTagRules::kShelfNotFound = QStringLiteral("Shelf Tag Code Not Found !");

ShelfTagRules::ShelfTagRules(const StockRuleContext &context, Table &tags, Table &items)
    : m_context(context), m_tags(tags), m_items(items), m_gate(items, tags) {
    // The item's link id is read when the callback runs, so the tag is matched to whichever item
    // is current at that time.
    const auto markItem = [this](Table &) {
        return markItemChanged(m_context.app, m_items.text(MAS_STOCK::M_PLULINKID));
    };
    tags.onFieldValidate(
        MAS_STOCK_SHELFTAG::S_SHELFCODE,
        [this](Table &, const QString &, const QVariant &code) { return validateShelf(code); });
    tags.onBeforePost([](Table &tag) {
        tag.setValue(MAS_STOCK_SHELFTAG::S_UPDATE, StockDates::today());
        return true;
    });
    tags.onAfterPost(markItem);
    tags.onAfterDelete(markItem);
}

bool ShelfTagRules::validateShelf(const QVariant &code) {
    // An empty shelf code cancels the tag instead of reporting an error.
    if (code.toString().isEmpty()) {
        m_tags.cancel();
        return false;
    }
    const SqlRow shelf = m_context.app.firstRow(
        QStringLiteral("SELECT M_CODE FROM MAS_SHELF WHERE M_CODE = ?"), {code});
    // If the lookup itself fails, the value is refused and no message is shown here.
    if (!shelf.ok)
        return false;
    if (!shelf.found) {
        m_context.messages.error(kShelfNotFound);
        return false;
    }
    // The item's codes are copied only after the shelf is found. A refused code leaves the tag's
    // earlier copies as they were.
    const QList<QPair<QString, QString>> copies = {
        {MAS_STOCK_SHELFTAG::S_PLUCODE, MAS_STOCK::M_PLUCODE},
        {MAS_STOCK_SHELFTAG::S_LINKCODE, MAS_STOCK::M_LINKCODE},
        {MAS_STOCK_SHELFTAG::S_PLULINKID, MAS_STOCK::M_PLULINKID},
        {MAS_STOCK_SHELFTAG::S_BARCODE, MAS_STOCK::M_BARCODE}};
    for (const auto &[tagColumn, itemColumn] : copies)
        m_tags.setValue(tagColumn, m_items.value(itemColumn));
    return true;
}
