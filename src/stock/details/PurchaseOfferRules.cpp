/*
 * Wires the purchase offer rules into the offer and offer item tables. A new offer gets its
 * default flags and ranges, and an offer without a code is cancelled at post. An item must have a
 * link code and a quantity of zero or more. Every post is logged under kCaption, and a delete is
 * logged only after checkDeleteRight allows it. m_gate posts an offer still being edited before
 * any of its items is inserted or edited.
 */
#include "stock/details/PurchaseOfferRules.h"

#include "columns/MAS_PURCHASE_AMOUNT.h"
#include "columns/MAS_STOCK_PURC_AMT.h"
#include "core/Messages.h"
#include "data/SqlRunner.h"
#include "data/table/Table.h"
#include "stock/StockActivity.h"
#include "stock/StockDates.h"
#include "stock/StockRuleContext.h"
#include "stock/StockUser.h"
#include "stock/items/ItemValidation.h"
#include "stock/items/StockDeleteRight.h"

const QString PurchaseOfferRules::kCaption = QStringLiteral("By Receipt Amount");
const QString PurchaseOfferRules::kNegativeMaxQty =
    QStringLiteral("Max.Qty Below Zero !\r\nPlease key in 0 or more units.");

namespace {

QString offerKey(const Table &offers) {
    return offers.text(MAS_PURCHASE_AMOUNT::M_CODE);
}

} // namespace

PurchaseOfferRules::PurchaseOfferRules(const StockRuleContext &context, Table &offers,
                                       Table &offerItems)
    : m_context(context), m_offers(offers), m_gate(offers, offerItems) {
    // The defaults are written right after the insert, so they can be changed before the first
    // post.
    offers.onAfterInsert([this](Table &) { newOffer(); });
    // An offer without a code is never stored.
    offers.onBeforePost([](Table &offer) {
        if (!offer.text(MAS_PURCHASE_AMOUNT::M_CODE).isEmpty())
            return true;
        // The pending record is cancelled rather than left open with an empty code. Returning
        // false stops the post.
        offer.cancel();
        return false;
    });
    offers.onPosted([this](Table &offer) {
        logStockRecord(m_context.user.code, kCaption, offerKey(offer), kPostAction);
    });
    offers.onBeforeDelete([this](Table &offer) { return logDelete(offerKey(offer)); });

    offerItems.onBeforePost([this](Table &item) {
        // The PLU check runs before the quantity check, so a row with both faults only shows the
        // PLU message.
        if (item.text(MAS_STOCK_PURC_AMT::M_LINKCODE).isEmpty()) {
            m_context.messages.error(ItemValidation::kPluCodeEmpty);
            return false;
        }
        // Zero passes, and only a negative quantity is refused.
        if (item.number(MAS_STOCK_PURC_AMT::M_QTY) < 0) {
            m_context.messages.error(kNegativeMaxQty);
            return false;
        }
        return true;
    });
    offerItems.onPosted([this](Table &item) {
        logStockRecord(m_context.user.code, kCaption, offerItemKey(item), kPostAction);
    });
    offerItems.onBeforeDelete([this](Table &item) { return logDelete(offerItemKey(item)); });
}

QString PurchaseOfferRules::offerItemKey(const Table &offerItem) {
    // The entry holds no attribute or size of its own: they are its item's.
    const SqlRow item = m_context.app.firstRow(
        QStringLiteral("SELECT M_COLOR, M_SIZE FROM MAS_STOCK WHERE M_PLULINKID = ?"),
        {offerItem.value(MAS_STOCK_PURC_AMT::M_PLULINKID)});
    // The key is the three values joined by single spaces: PLU code, then attribute, then size.
    return QStringList{offerItem.text(MAS_STOCK_PURC_AMT::M_PLUCODE), item.value(0).toString(),
                       item.value(1).toString()}
        .join(u' ');
}

void PurchaseOfferRules::newOffer() {
    // "F" switches the date and time limits off. The time range still spans the whole day, 00:00
    // to 23:59, and both amount bounds start at 0.
    const QString no = QStringLiteral("F");
    const QList<QPair<QString, QVariant>> values = {
        {MAS_PURCHASE_AMOUNT::M_DATEACTIVE, no},
        {MAS_PURCHASE_AMOUNT::M_DATEFROM, StockDates::noPeriod()},
        {MAS_PURCHASE_AMOUNT::M_DATETO, StockDates::noPeriod()},
        {MAS_PURCHASE_AMOUNT::M_TIMEACTIVE, no},
        {MAS_PURCHASE_AMOUNT::M_TIMEFROM, StockDates::timeOfDay(0, 0)},
        {MAS_PURCHASE_AMOUNT::M_TIMETO, StockDates::timeOfDay(23, 59)},
        {MAS_PURCHASE_AMOUNT::M_PRICEFROM, 0.0},
        {MAS_PURCHASE_AMOUNT::M_PRICETO, 0.0},
    };
    for (const auto &[column, value] : values)
        m_offers.setValue(column, value);
}

bool PurchaseOfferRules::logDelete(const QString &key) {
    // Without the right, the delete is refused and nothing is logged. With it, the line is written
    // before the delete itself runs.
    if (!checkDeleteRight(m_context))
        return false;
    logStockRecord(m_context.user.code, kCaption, key, kDeleteAction);
    return true;
}
