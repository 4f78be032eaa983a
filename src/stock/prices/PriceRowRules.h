#pragma once

#include "data/DbError.h"
#include "stock/StockChangeLog.h"
#include "stock/StockChangeWatch.h"
#include "stock/details/PendingMasterPost.h"
#include "stock/prices/PriceRowDefaults.h"

class Table;
struct StockRuleContext;

// The save rules of an item's price rows (MAS_STOCK_PRICE): defaults, mix and match, the
// default sales tax, the price log, what a saved or deleted row changes in the item and in the
// promotion lines, and the two post errors told in the program's own words.
class PriceRowRules {
public:
    static const QString kSameStatusFound;  // "Same Status Of Price Level Found !\r\n..."
    static const QString kMixMatchEveryQty; // "Mix & Match Define Denied !\r\n... Every ..."
    static const QString kMixMatchNone;     // "Mix & Match Define Denied !\r\n... None."

    enum class SalesTaxDefault { Applied, Skipped };

    // The rows of the second item view (attribute-and-size children) take no default sales
    // tax, and their item keeps its own sales tax when they are posted.
    PriceRowRules(const StockRuleContext &context, Table &prices, Table &items,
                  SalesTaxDefault salesTaxDefault);

    // While alive, the rows can be edited and posted while the item is being edited, and a
    // post changes nothing beyond the row (the unit-cost recomputation of every row).
    class Quiet {
    public:
        explicit Quiet(PriceRowRules &rules) : m_gate(rules.m_gate), m_rules(rules) {
            ++m_rules.m_quiet;
        }
        ~Quiet() { --m_rules.m_quiet; }
        Quiet(const Quiet &) = delete;
        Quiet &operator=(const Quiet &) = delete;

    private:
        PendingMasterPost::Suspension m_gate;
        PriceRowRules &m_rules;
    };

private:
    void afterInsert();
    bool beforePost();
    void checkMixAndMatch();
    // In the post's transaction: the log lines, the item's change date and sales tax, the
    // promotion lines.
    bool afterPost();
    void announcePost();
    bool updatePromotionLines();
    bool beforeDelete();
    void afterDelete();
    bool reportPostError(DbErrorKind kind);
    QString logCaption() const;
    QString logKey() const;

    const StockRuleContext &m_context;
    Table &m_prices;
    Table &m_items;
    SalesTaxDefault m_salesTaxDefault;
    PendingMasterPost m_gate;
    PriceRowDefaults m_defaults;
    StockChangeLog m_log;
    StockChangeWatch m_watch;
    int m_quiet = 0;
};
