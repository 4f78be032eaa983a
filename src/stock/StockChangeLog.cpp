/*
 * Builds and stores the fixed-width cost and price change tables kept in the memo columns of
 * MAS_STOCK_LOG, one row per item link ID. Static helpers format each header and one line per
 * change. queue collects lines while a post is being checked, and writeQueued later passes each of
 * them to append. append inserts the row with the header when the item has none, starts an empty
 * memo with the header, and otherwise adds a CRLF and then the line.
 */
#include "stock/StockChangeLog.h"

#include "columns/MAS_STOCK_LOG.h"
#include "core/DateTimeFormat.h"
#include "core/NumberFormat.h"
#include "core/NumberPicture.h"
#include "core/TextHelpers.h"
#include "data/SqlRunner.h"

#include <initializer_list>
#include <utility>

namespace {

// Column widths in characters, shared by the titles, the dash rules and the lines so that the
// columns line up.
constexpr int kDateWidth = 22;
constexpr int kUserWidth = 6;
constexpr int kLevelWidth = 6;
constexpr int kValueWidth = 10;
constexpr int kSourceWidth = 20;

const QString kLineBreak = QStringLiteral("\r\n");

QString left(const QString &text, int width) {
    return padRight(text, width, u' ');
}

QString right(const QString &text, int width) {
    return padLeft(text, width, u' ');
}

// One run of dashes per column, joined by one more dash to match the single space between titles.
// For example, widths 6 and 10 give 17 dashes.
QString rule(std::initializer_list<int> widths) {
    QStringList parts;
    for (int width : widths)
        parts.append(QString(width, u'-'));
    return parts.join(u'-');
}

QString when(const QDateTime &dateTime) {
    return left(formatDateTimeText(dateTime), kDateWidth);
}

// The final empty return only covers values outside the enum.
QString memoColumn(StockLogMemo memo) {
    switch (memo) {
    case StockLogMemo::Cost:
        return MAS_STOCK_LOG::M_COST_MEMO;
    case StockLogMemo::Price:
        return MAS_STOCK_LOG::M_PRICE_MEMO;
    case StockLogMemo::OfferPrice:
        return MAS_STOCK_LOG::M_DISCPRICE_MEMO;
    }
    return {};
}

} // namespace

const QString StockChangeLog::kSource = QStringLiteral("Stock Maintenance");

QString StockChangeLog::costHeader() {
    const QStringList titles = {
        left(QStringLiteral("Date"), kDateWidth), left(QStringLiteral("User"), kUserWidth),
        right(QStringLiteral("Old"), kValueWidth), right(QStringLiteral("New"), kValueWidth),
        left(QStringLiteral("From"), kSourceWidth)};
    // The header ends with a CRLF, so a line appended straight after it, as append does, starts on
    // its own row.
    return titles.join(u' ') + kLineBreak +
           rule({kDateWidth, kUserWidth, kValueWidth, kValueWidth, kSourceWidth}) + kLineBreak;
}

QString StockChangeLog::priceHeader() {
    const QStringList titles = {
        left(QStringLiteral("Date"), kDateWidth),     left(QStringLiteral("User"), kUserWidth),
        left(QStringLiteral("Level"), kLevelWidth),   right(QStringLiteral("Qty"), kValueWidth),
        right(QStringLiteral("Of Qty"), kValueWidth), right(QStringLiteral("Old"), kValueWidth),
        right(QStringLiteral("New"), kValueWidth),    left(QStringLiteral("From"), kSourceWidth)};
    return titles.join(u' ') + kLineBreak +
           rule({kDateWidth, kUserWidth, kLevelWidth, kValueWidth, kValueWidth, kValueWidth,
                 kValueWidth, kSourceWidth}) +
           kLineBreak;
}

QString StockChangeLog::costLine(const QDateTime &dateTime, const QString &user, double oldCost,
                                 double newCost, const QString &source,
                                 const NumberPictures &pictures) {
    // Both costs use the cost picture. Price lines instead use the quantity picture for Qty and Of
    // Qty and the amount picture for prices.
    const QString &cost = pictures.cost.picture;
    return QStringList{when(dateTime), left(user, kUserWidth),
                       right(formatNumber(oldCost, cost), kValueWidth),
                       right(formatNumber(newCost, cost), kValueWidth), left(source, kSourceWidth)}
        .join(u' ');
}

QString StockChangeLog::priceLine(const QDateTime &dateTime, const QString &user,
                                  const QString &level, double qty, double ofQty, double oldPrice,
                                  double newPrice, const QString &source,
                                  const NumberPictures &pictures) {
    const QString &quantity = pictures.quantity.picture;
    const QString &amount = pictures.amount.picture;
    return QStringList{when(dateTime),
                       left(user, kUserWidth),
                       left(level, kLevelWidth),
                       right(formatNumber(qty, quantity), kValueWidth),
                       right(formatNumber(ofQty, quantity), kValueWidth),
                       right(formatNumber(oldPrice, amount), kValueWidth),
                       right(formatNumber(newPrice, amount), kValueWidth),
                       left(source, kSourceWidth)}
        .join(u' ');
}

void StockChangeLog::queue(const QString &linkId, StockLogMemo memo, const QString &line) {
    m_queued.append({linkId, memo, line});
}

bool StockChangeLog::writeQueued() {
    // std::exchange empties the queue before writing. After a failure, lines already written stay
    // written and the rest are dropped, not kept for a later call. Lines queued during the loop go
    // into the new list.
    const QList<Entry> entries = std::exchange(m_queued, {});
    for (const Entry &entry : entries) {
        if (!append(entry.linkId, entry.memo, entry.line))
            return false;
    }
    return true;
}

bool StockChangeLog::append(const QString &linkId, StockLogMemo memo, const QString &line) {
    const QString column = memoColumn(memo);
    // The offer-price memo shares the price header.
    const QString header = memo == StockLogMemo::Cost ? costHeader() : priceHeader();
    const SqlRow row = m_history.firstRow(
        QStringLiteral("SELECT %1 FROM MAS_STOCK_LOG WHERE M_PLULINKID = ?").arg(column), {linkId});
    // A failed read writes nothing.
    if (!row.ok)
        return false;
    // This is the item's first logged change: its row is created holding this memo only, as the
    // header followed by the line.
    if (!row.found)
        return m_history.run(
            QStringLiteral("INSERT INTO MAS_STOCK_LOG (M_PLULINKID, %1) VALUES (?, ?)").arg(column),
            {linkId, header + line});
    const QString memoText = row.value(0).toString();
    // A memo still empty, because the row was made for another memo, starts with the header.
    // Otherwise the line follows a CRLF, since stored memos end without one.
    const QString updated = memoText.isEmpty() ? header + line : memoText + kLineBreak + line;
    return m_history.run(
        QStringLiteral("UPDATE MAS_STOCK_LOG SET %1 = ? WHERE M_PLULINKID = ?").arg(column),
        {updated, linkId});
}
