#pragma once

#include "data/SqlDialect.h"
#include "data/SqlRunner.h"
#include "stock/prices/PriceRow.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class DatabaseConnection;
class Messages;
class Table;

// An item's opening stock in the stores that do not hold it yet. The working list (one row per
// such store, typed quantities) is a temporary table of this connection alone: two workstations,
// or two windows, never see or empty each other's list, on a shared server as on local files.
// Confirming writes every store's movement row and its serial numbers in one transaction.
class OpeningBalance {
public:
    static const QString kCaption;          // "Stock->Opening Balance"
    static const QString kRollback;         // "System Will Rollback Data"
    static const QString kDatabaseRollback; // "The database will be roll back."
    static const QString kTooManySerials;   // a store's units are too many to number one by one
    // The most units of one store whose serial numbers are typed in one entry.
    static constexpr int kMostSerialNumbers = 100000;

    // The serial numbers of a store's units, or nothing when the user cancelled.
    using SerialEntry = std::function<std::optional<QStringList>(const QString &store, int units)>;

    // Refused: nothing was asked or written, the user was told why and may correct the list.
    enum class Outcome { Written, Cancelled, Refused, Failed };

    OpeningBalance(const DatabaseConnection &connection, Messages &messages,
                   const PricingSettings &pricing, const QString &userCode);
    ~OpeningBalance();

    // Empties the working list and fills it with every store that holds no movement row of the
    // item, each at 0; false when that failed (the user was told).
    bool open(const Table &item);
    Table &rows() { return *m_rows; }

    // For each listed store with a quantity above 0 that still holds no movement row of the item:
    // the opening movement row and, with serial tracking, one row per serial number entered for
    // the whole units. A cancelled serial entry writes nothing; so does any failure, and so does
    // a store with more units than serial numbers can be typed for.
    Outcome confirm(const Table &item, bool serialTracking, const SerialEntry &askSerials);

private:
    struct StoreOpening {
        QString store;
        double qty = 0.0;
        QStringList serials;
    };

    bool createWorkingList();
    std::optional<QList<StoreOpening>> openings(const QString &linkId);
    bool writeAll(const Table &item, const QList<StoreOpening> &openings);
    bool writeStore(const Table &item, const StoreOpening &opening, const QDateTime &now,
                    const QDateTime &today);
    // After the roll-back: the log line and the engine's text.
    void tellRolledBack(const Table &item, const QString &text);

    Messages &m_messages;
    PricingSettings m_pricing;
    QString m_userCode;
    SqlRunner m_sql;   // tells the user of any failure at once
    SqlRunner m_quiet; // the writes: a failure is told with the roll-back notice
    SqlDialect m_dialect;
    std::unique_ptr<Table> m_rows;
};
