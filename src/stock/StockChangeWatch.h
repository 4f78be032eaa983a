#pragma once

#include "stock/StockChangeLog.h"
#include "stock/prices/FourDecimals.h"

#include <QList>

class SqlRunner;
class Table;
struct StockSettings;
struct StockUser;

// The watched costs or prices of a record at the start of its edit, and what a post that changes
// them records when STOCK_LOG is on: who changed each, when, from what, and a line in its log.
// An item watches its unit cost; a price row its selling price and its offer price.
class StockChangeWatch {
public:
    // One watched number and the columns its change is stamped in.
    struct Watched {
        QString value, user, update, old, from;
        StockLogMemo memo;
    };

    static StockChangeWatch itemCost(const StockSettings &settings, const StockUser &user,
                                     StockChangeLog &log);
    static StockChangeWatch prices(const StockSettings &settings, const StockUser &user,
                                   StockChangeLog &log);

    void remember(const Table &record);
    // A new record starts from nothing.
    void forget();
    // Before post: stamps the record and queues a log line for each watched number that differs
    // from the remembered one at four decimals, at the database's time; false when that time
    // could not be read.
    bool stampChanges(Table &record, SqlRunner &clock);

private:
    StockChangeWatch(const StockSettings &settings, const StockUser &user, StockChangeLog &log,
                     const QList<Watched> &watched);
    QString logLine(const Table &record, const Watched &watched, const QDateTime &when,
                    double oldValue, double newValue) const;

    const StockSettings &m_settings;
    const StockUser &m_user;
    StockChangeLog &m_log;
    QList<Watched> m_watched;
    QList<FourDecimals> m_remembered;
};
