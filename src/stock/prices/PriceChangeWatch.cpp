/*
 * Tracks a price row's selling and offer prices across an edit. remember or forget sets the
 * starting values at four decimals. stampChanges, called before post, compares each current price
 * with its starting value and, when they differ, writes the user, time, old value and source into
 * that price's columns and queues a log line. Nothing is stamped while stockLog is off.
 */
#include "stock/prices/PriceChangeWatch.h"

#include "columns/MAS_STOCK_PRICE.h"
#include "data/table/Table.h"
#include "stock/StockChangeLog.h"
#include "stock/StockSettings.h"
#include "stock/StockUser.h"

#include <QDateTime>

namespace {

// The columns one watched price of a row is stamped in.
struct WatchedPrice {
    QString price, user, update, old, from;
    StockLogMemo memo;
};

const WatchedPrice kSellingPrice{MAS_STOCK_PRICE::M_PRICE,        MAS_STOCK_PRICE::M_USER,
                                 MAS_STOCK_PRICE::M_UPDATE_PRICE, MAS_STOCK_PRICE::M_PRICE_OLD,
                                 MAS_STOCK_PRICE::M_PRICE_FROM,   StockLogMemo::Price};
const WatchedPrice kOfferPrice{
    MAS_STOCK_PRICE::M_DISCPRICE,        MAS_STOCK_PRICE::M_USER_DISCPRICE,
    MAS_STOCK_PRICE::M_UPDATE_DISCPRICE, MAS_STOCK_PRICE::M_DISCPRICE_OLD,
    MAS_STOCK_PRICE::M_DISCPRICE_FROM,   StockLogMemo::OfferPrice};

} // namespace

PriceChangeWatch::PriceChangeWatch(const StockSettings &settings, const StockUser &user,
                                   StockChangeLog &log)
    : m_settings(settings), m_user(user), m_log(log) {}

void PriceChangeWatch::remember(const Table &priceRow) {
    // Kept at four decimals, so stampChanges ignores any difference below the fourth decimal.
    m_price = FourDecimals::of(priceRow.number(kSellingPrice.price));
    m_offerPrice = FourDecimals::of(priceRow.number(kOfferPrice.price));
}

void PriceChangeWatch::forget() {
    // Both start at zero, so a new row posted with a non-zero price counts as changed from 0.
    m_price = {};
    m_offerPrice = {};
}

void PriceChangeWatch::stampChanges(Table &priceRow) {
    if (!m_settings.stockLog)
        return;
    // One timestamp is shared by both prices' columns and log lines.
    const QDateTime now = QDateTime::currentDateTime();
    for (const auto &[watched, remembered] :
         {std::pair{kSellingPrice, m_price}, std::pair{kOfferPrice, m_offerPrice}}) {
        const double price = priceRow.number(watched.price);
        // Example: remembered 2.5 and current 2.50004 both become 25000 units, so the price is
        // skipped; 2.5001 becomes 25001 and is stamped.
        if (FourDecimals::of(price) == remembered)
            continue;
        priceRow.setValue(watched.user, m_user.code);
        priceRow.setValue(watched.update, now);
        // The old value written is the remembered four-decimal value, not the raw value read at
        // the start.
        priceRow.setValue(watched.old, remembered.value());
        priceRow.setValue(watched.from, StockChangeLog::kSource);
        m_log.queue(
            priceRow.text(MAS_STOCK_PRICE::M_PLULINKID), watched.memo,
            StockChangeLog::priceLine(now, m_user.code, priceRow.text(MAS_STOCK_PRICE::M_LEVEL),
                                      priceRow.number(MAS_STOCK_PRICE::M_QTY),
                                      priceRow.number(MAS_STOCK_PRICE::M_OFQTY), remembered.value(),
                                      price, StockChangeLog::kSource, m_settings.pricing.pictures));
    }
}
