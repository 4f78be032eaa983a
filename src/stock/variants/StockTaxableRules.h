#pragma once

#include "data/table/BoundSql.h"

#include <QString>

#include <array>

class Progress;
class SqlRunner;

// The chain's tax system, from the first character of the POS tax slots' status: "2" four
// taxes (Canadian), "3" three taxes (Singapore; Tax 4 unused).
enum class TaxSystem { NotDefined, FourTaxes, ThreeTaxes };

using TaxFlags = std::array<bool, 4>; // M_TAX1 .. M_TAX4 are "T"

// The "Stock Taxable" rules: which combinations of the four POS tax flags the tax system
// allows, and the switching of a whole tax column over the listed items.
class StockTaxableRules {
public:
    struct Filter {
        bool active = false; // "Filter Stock" ticked
        QString brand, category, group, department;
    };

    static TaxSystem taxSystem(SqlRunner &sql, bool *ok = nullptr);
    // " - Canadian Tax System", " - Singapore Tax System" or " - Tax System Not Define".
    static QString captionSuffix(TaxSystem system);

    // Under four taxes: none, any one, or Tax 1 with exactly one of Tax 2, Tax 3, Tax 4.
    static bool allowed(const TaxFlags &flags);
    // The refusal of a hand-edited row under four taxes, empty when the row is allowed; of the
    // offending combinations found, the last one names the message.
    static QString invalidMessage(const TaxFlags &flags);
    // The value column `tax` (0-based) takes when switched on under four taxes: on where the
    // row stays an allowed combination with it.
    static bool switchedOnValue(int tax, const TaxFlags &flags);

    // The listed items: every item but PLU "0", narrowed by the ticked filter's codes.
    static BoundSql listCondition(const Filter &filter);
    // Sets column `tax` (0-based) of every listed item on or off, and the M_UPDATE of each row
    // it changes to the database's time (rows that keep their flag keep their change time).
    // Switching on under four taxes keeps every row an allowed combination. The items are
    // written in batches by PLU link id, each committed, with progress between them; a failed
    // batch (the runner told the user) or a stop keeps the batches before it. False when it
    // failed or was stopped.
    static constexpr int kBatchItems = 25000;
    static bool switchColumn(SqlRunner &sql, int tax, bool on, TaxSystem system,
                             const Filter &filter, Progress &progress,
                             int batchItems = kBatchItems);

    static QString column(int tax); // "M_TAX1" ..
};
