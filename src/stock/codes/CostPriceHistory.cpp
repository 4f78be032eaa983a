/*
 * Shows the current item's MAS_STOCK_PRICE rows read-only, ordered by level and quantities, each
 * with a calculated price level description. It also reads or clears the three memos of the item's
 * MAS_STOCK_LOG row. memoColumn maps a memo kind to its column and to the suffix of its activity
 * log caption, and Memos::of picks the matching text from a read result. Every query keys on the
 * link id of the item table's current row, so the history follows whatever item the module is on.
 */
#include "stock/codes/CostPriceHistory.h"

#include "columns/MAS_STOCK.h"
#include "columns/MAS_STOCK_PRICE.h"
#include "core/ActivityLog.h"
#include "core/Messages.h"
#include "data/DatabaseConnection.h"
#include "data/table/Table.h"
#include "stock/StockActivity.h"

const QString CostPriceHistory::kCaption = QStringLiteral("Stock->Cost/Price History");
const QString CostPriceHistory::kClearQuestion = QStringLiteral("Are You Sure To Clear ?");
const QString CostPriceHistory::kLevelDescription = QStringLiteral("LEVEL_DESC");
const QString CostPriceHistory::kDeleteRight = QStringLiteral("DELCPL");

namespace {

struct MemoColumn {
    QString column;
    QString logSuffix;
};

// Cost and Price have their own cases; OfferPrice, and any value the switch does not list, ends at
// the offer price column.
MemoColumn memoColumn(StockLogMemo memo) {
    switch (memo) {
    case StockLogMemo::Cost:
        return {QStringLiteral("M_COST_MEMO"), QStringLiteral("- Cost")};
    case StockLogMemo::Price:
        return {QStringLiteral("M_PRICE_MEMO"), QStringLiteral("- Selling Price")};
    case StockLogMemo::OfferPrice:
        break;
    }
    return {QStringLiteral("M_DISCPRICE_MEMO"), QStringLiteral("- Offer Price")};
}

} // namespace

QString CostPriceHistory::Memos::of(StockLogMemo memo) const {
    switch (memo) {
    case StockLogMemo::Cost:
        return cost;
    case StockLogMemo::Price:
        return price;
    case StockLogMemo::OfferPrice:
        break;
    }
    return offerPrice;
}

CostPriceHistory::CostPriceHistory(const DatabaseConnection &connection, Table &items,
                                   Messages &messages, const QString &userCode)
    : m_items(items), m_messages(messages), m_userCode(userCode),
      m_sql(connection.database(), messages),
      m_priceRows(std::make_unique<Table>(connection, QStringLiteral("MAS_STOCK_PRICE"))) {
    Table &rows = *m_priceRows;
    rows.setMaster(&items, {MAS_STOCK::M_PLULINKID}, {MAS_STOCK_PRICE::M_PLULINKID});
    rows.setOrder({MAS_STOCK_PRICE::M_PLULINKID, MAS_STOCK_PRICE::M_LEVEL, MAS_STOCK_PRICE::M_QTY,
                   MAS_STOCK_PRICE::M_OFQTY});
    rows.setReadOnly(true);
    // The description is looked up with a separate query for each row shown, through a SqlRunner
    // made without the dialog's Messages.
    rows.addCalculatedField(kLevelDescription,
                            [db = connection.database()](const RecordValues &row) {
                                return levelDescription(db, row.value(MAS_STOCK_PRICE::M_LEVEL));
                            });
}

CostPriceHistory::~CostPriceHistory() = default;

QString CostPriceHistory::levelDescription(const QSqlDatabase &db, const QVariant &level) {
    return SqlRunner(db)
        .firstRow(QStringLiteral("SELECT M_DESC FROM MAS_PRICELEVEL WHERE M_CODE = ?"), {level})
        .value(0)
        .toString();
}

bool CostPriceHistory::open() {
    return m_priceRows->open();
}

std::optional<CostPriceHistory::Memos> CostPriceHistory::memos() {
    const SqlRow row = m_sql.firstRow(
        QStringLiteral("SELECT M_COST_MEMO, M_PRICE_MEMO, M_DISCPRICE_MEMO FROM MAS_STOCK_LOG "
                       "WHERE M_PLULINKID = ?"),
        {m_items.value(MAS_STOCK::M_PLULINKID)});
    // Nothing is returned only when the query failed, so callers can tell a failure from memos
    // that are simply empty.
    if (!row.ok)
        return std::nullopt;
    return Memos{row.value(0).toString(), row.value(1).toString(), row.value(2).toString()};
}

bool CostPriceHistory::clear(std::optional<StockLogMemo> memo) {
    if (!m_messages.confirm(kClearQuestion))
        return false;
    QStringList columns;
    QString logSuffix = QStringLiteral("- All");
    if (memo) {
        const MemoColumn cleared = memoColumn(*memo);
        columns.append(cleared.column);
        logSuffix = cleared.logSuffix;
    } else {
        for (StockLogMemo each :
             {StockLogMemo::Cost, StockLogMemo::Price, StockLogMemo::OfferPrice})
            columns.append(memoColumn(each).column);
    }
    // Example: clearing Price alone gives "UPDATE MAS_STOCK_LOG SET M_PRICE_MEMO = NULL WHERE
    // M_PLULINKID = ?" and the log caption "Stock->Cost/Price History- Selling Price"; clearing
    // all sets the three columns, comma-joined, and logs the suffix "- All".
    for (QString &column : columns)
        column += QStringLiteral(" = NULL");
    if (!m_sql.run(QStringLiteral("UPDATE MAS_STOCK_LOG SET %1 WHERE M_PLULINKID = ?")
                       .arg(columns.join(u", ")),
                   {m_items.value(MAS_STOCK::M_PLULINKID)}))
        return false;
    // The activity log line is written only after the update succeeded.
    writeActivityLog(ActivityLog::kRecord, m_userCode, kCaption + logSuffix, itemLogKey(m_items),
                     QStringLiteral("Delete"));
    return true;
}
