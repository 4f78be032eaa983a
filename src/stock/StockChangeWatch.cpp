/*
 * Detects and stamps changes to the watched cost or price columns across an edit. remember
 * snapshots each watched value at four decimals when the edit starts, and forget resets the
 * snapshot for a new record. Before post, stampChanges compares the current values with it. For
 * each difference it writes the user, the database time, the old value and the source into that
 * column's stamp columns, and queues a line in the shared StockChangeLog. The factories fix what
 * is watched: the unit cost of an item, or the price and offer price of a price row.
 */
#include "stock/StockChangeWatch.h"

#include "columns/MAS_STOCK.h"
#include "columns/MAS_STOCK_PRICE.h"
#include "data/SqlRunner.h"
#include "data/table/Table.h"
#include "stock/StockSettings.h"
#include "stock/StockUser.h"

#include <QDateTime>

StockChangeWatch::StockChangeWatch(const StockSettings &settings, const StockUser &user,
                                   StockChangeLog &log, const QList<Watched> &watched)
    : m_settings(settings), m_user(user), m_log(log), m_watched(watched),
      m_remembered(watched.size()) {}

StockChangeWatch StockChangeWatch::itemCost(const StockSettings &settings, const StockUser &user,
                                            StockChangeLog &log) {
    return StockChangeWatch(
        settings, user, log,
        {{MAS_STOCK::M_UNITCOST, MAS_STOCK::M_USER, MAS_STOCK::M_UPDATE_COST,
          MAS_STOCK::M_UNITCOST_OLD, MAS_STOCK::M_UNITCOST_FROM, StockLogMemo::Cost}});
}

StockChangeWatch StockChangeWatch::prices(const StockSettings &settings, const StockUser &user,
                                          StockChangeLog &log) {
    return StockChangeWatch(
        settings, user, log,
        {{MAS_STOCK_PRICE::M_PRICE, MAS_STOCK_PRICE::M_USER, MAS_STOCK_PRICE::M_UPDATE_PRICE,
          MAS_STOCK_PRICE::M_PRICE_OLD, MAS_STOCK_PRICE::M_PRICE_FROM, StockLogMemo::Price},
         {MAS_STOCK_PRICE::M_DISCPRICE, MAS_STOCK_PRICE::M_USER_DISCPRICE,
          MAS_STOCK_PRICE::M_UPDATE_DISCPRICE, MAS_STOCK_PRICE::M_DISCPRICE_OLD,
          MAS_STOCK_PRICE::M_DISCPRICE_FROM, StockLogMemo::OfferPrice}});
}

void StockChangeWatch::remember(const Table &record) {
    // Must run when each edit begins; otherwise the comparison in stampChanges uses an older
    // snapshot.
    for (int i = 0; i < m_watched.size(); ++i)
        m_remembered[i] = FourDecimals::of(record.number(m_watched.at(i).value));
}

void StockChangeWatch::forget() {
    // Every slot becomes a default-constructed FourDecimals.
    m_remembered.fill({});
}

QString StockChangeWatch::logLine(const Table &record, const Watched &watched,
                                  const QDateTime &when, double oldValue, double newValue) const {
    const NumberPictures &pictures = m_settings.pricing.pictures;
    // Cost lines carry no level or quantities. Price and offer-price lines take the level, Qty and
    // Of Qty from the same record.
    if (watched.memo == StockLogMemo::Cost)
        return StockChangeLog::costLine(when, m_user.code, oldValue, newValue,
                                        StockChangeLog::kSource, pictures);
    return StockChangeLog::priceLine(when, m_user.code, record.text(MAS_STOCK_PRICE::M_LEVEL),
                                     record.number(MAS_STOCK_PRICE::M_QTY),
                                     record.number(MAS_STOCK_PRICE::M_OFQTY), oldValue, newValue,
                                     StockChangeLog::kSource, pictures);
}

bool StockChangeWatch::stampChanges(Table &record, SqlRunner &clock) {
    // With STOCK_LOG off, nothing is stamped or queued and the post goes on.
    if (!m_settings.stockLog)
        return true;
    QDateTime now;
    for (int i = 0; i < m_watched.size(); ++i) {
        const Watched &watched = m_watched.at(i);
        const double value = record.number(watched.value);
        // The remembered value becomes the stamped and logged old value. For example, remembered
        // 1.25 and typed 1.3 stamp old 1.25 and log 1.25 to 1.3.
        const double remembered = m_remembered.at(i).value();
        if (FourDecimals::of(value) == m_remembered.at(i))
            continue;
        // The database time is read once, at the first change, and shared by every stamp and line
        // of this post. A post with no change makes no query.
        if (!now.isValid() && !(now = clock.currentTime()).isValid())
            return false;
        record.setValue(watched.user, m_user.code);
        record.setValue(watched.update, now);
        record.setValue(watched.old, remembered);
        record.setValue(watched.from, StockChangeLog::kSource);
        // Keyed by the record's M_PLULINKID column on both item and price rows. The line is only
        // queued here and is written by a later writeQueued.
        m_log.queue(record.text(MAS_STOCK::M_PLULINKID), watched.memo,
                    logLine(record, watched, now, remembered, value));
    }
    return true;
}
