/*
 * Checks a code typed into an offer item's PLU code: an attribute-and-size parent opens the matrix
 * entry instead, an ordinary item fills the row through PickedItem on the current level, and
 * anything else is refused with a message.
 */
#include "stock/packages/OfferItemEntry.h"

#include "columns/MAS_STOCK_PURC_AMT.h"
#include "core/Messages.h"
#include "data/SqlRunner.h"
#include "data/table/Table.h"
#include "stock/details/PackageComponentRules.h"
#include "stock/packages/PickedItem.h"

OfferItemEntry::OfferItemEntry(Table &offerItems, SqlRunner &sql, Messages &messages,
                               CurrentLevel level, MatrixInput matrix, QObject *owner)
    : m_offerItems(offerItems), m_sql(sql), m_messages(messages), m_level(std::move(level)),
      m_matrix(std::move(matrix)) {
    offerItems.onFieldValidate(
        MAS_STOCK_PURC_AMT::M_PLUCODE,
        [this](Table &, const QString &, const QVariant &code) { return take(code.toString()); },
        owner);
}

bool OfferItemEntry::take(const QString &pluCode) {
    const SqlRow parent = m_sql.firstRow(
        QStringLiteral("SELECT M_PLUCODE FROM MAS_STOCK WHERE M_PLUCODE = ? AND M_TYPE = 'CS' "
                       "AND M_CS <> ''"),
        {pluCode});
    if (!parent.ok)
        return false;
    if (parent.found) {
        m_matrix(pluCode);
        // Refused so the parent's own code is not stored; the matrix callback takes over.
        return false;
    }
    const SqlRow item = m_sql.firstRow(
        QStringLiteral("SELECT M_PLULINKID FROM MAS_STOCK WHERE M_PLUCODE = ? AND M_CS_ROW = 0 "
                       "AND M_CS_COL = 0"),
        {pluCode});
    // A failed read refuses the code without a message here.
    if (!item.ok)
        return false;
    if (!item.found) {
        m_messages.error(PackageComponentRules::kPluCodeNotFound);
        return false;
    }
    // The typed code itself is written by the table once this guard agrees.
    return PickedItem::intoOfferItem(m_offerItems, item.value(0).toString(), m_level(), m_sql,
                                     true);
}
