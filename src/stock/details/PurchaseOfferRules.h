#pragma once

#include "stock/details/PendingMasterPost.h"

#include <QString>

class Table;
struct StockRuleContext;

// Purchase-with-purchase offers (MAS_PURCHASE_AMOUNT) and their items (MAS_STOCK_PURC_AMT): an
// offer needs a code and starts with no date, time or amount range; an item needs its PLU;
// items hang on a saved offer; every save and delete is logged, deletes need DELMAS.
class PurchaseOfferRules {
public:
    static const QString kCaption;        // "By Receipt Amount"
    static const QString kNegativeMaxQty; // "Max.Qty" below 0

    PurchaseOfferRules(const StockRuleContext &context, Table &offers, Table &offerItems);

private:
    void newOffer();
    // The item's PLU code, attribute and size.
    QString offerItemKey(const Table &offerItem);
    bool logDelete(const QString &key);

    const StockRuleContext &m_context;
    Table &m_offers;
    PendingMasterPost m_gate;
};
