#pragma once

#include "data/master/MasterFile.h"
#include "promotion/PromotionHeader.h"
#include "stock/prices/PriceRow.h"

#include <memory>

// The promotion menu's rules without a widget. The headers are the window's file; the lines,
// free items, quantity prices and stores follow the current header on their own connections.
// Every change made of several statements (a header's follow-ups and its delete, a line's
// delete, "Re-Check All") is one transaction: it is done whole or not at all.
class PromotionRules {
public:
    static const QString kPriceLevelNotFound; // "Error : Price Level Not Found"
    static const QString kDateOrder1;         // "Error : Date Start (1) > Date End (1)"
    static const QString kDateOrder2;         // "Error : Date Start (2) > Date End (2)"
    static const QString kStoreFound;         // "Error : Promotion Store Found!"
    static const QString kDate1NotActive;     // "Error : Date (1) Not Active"
    static const QString kTime1NotActive;     // "Error : Time (1) Not Active"
    static const QString kInsertDenied;       // "Insert New Record Denied !"
    static const QString kStoreAdded;         // "Store Added!"
    static const QString kOneDiscount;        // "Only One Discount Allow"
    static const QString kOnePricing;         // "Only One Pricing Allow"
    static const QString kInsertQuantity;     // "Please Insert Your Quantity"
    static const QString kOneFreeItem;        // "Only One Item Free Allow"
    static const QString kSaveFirst;          // "Please Save Your Promotion Menu!"

    PromotionRules(MasterFile &headers, const PricingSettings &pricing);
    ~PromotionRules();
    PromotionRules(const PromotionRules &) = delete;
    PromotionRules &operator=(const PromotionRules &) = delete;

    // Opens the detail files once the headers are open; false with the failing file's text.
    bool open();
    QString errorText() const { return m_errorText; }

    MasterFile &headers() { return m_headers; }
    MasterFile &lines() { return *m_lines; }
    MasterFile &freeItems() { return *m_freeItems; }
    MasterFile &quantityPrices() { return *m_quantityPrices; }
    MasterFile &stores() { return *m_stores; }
    const PricingSettings &pricing() const { return m_pricing; }
    Messages &messages() const { return m_headers.messages(); }

    PromotionHeader current() const { return PromotionHeader::of(m_headers.table()); }
    // A saved header is current and not being edited: lines and ranges may be added; otherwise
    // the user is told to save it first.
    bool savedHeaderOrSay();

    // The tools that write many lines at once need the rights one line's edit or delete needs;
    // false after the refusal was shown.
    bool mayChangeLines() const;
    bool mayDeleteLines() const;

    // Deletes the current line, its free items and its item's stamps; DELMAS is needed.
    bool deleteLine();

    // "Add" of the stores: a pending header edit is posted; false (told) while the promotion
    // applies to every store.
    bool mayAddStore();
    enum class StoreAddition { Blank, Added, Refused };
    // The store dialog's OK: the store is listed once, when it exists.
    StoreAddition addStore(const QString &storeCode);
    // The store's name, empty when there is no such store.
    QString storeName(const QString &storeCode);
    // "Delete" of the stores: a pending header edit is posted, the current store row goes.
    bool deleteStore();

    // Lines with a remark take their items over once no promotion of another code holds them.
    bool recheckAll();

private:
    void installHeaderRules();
    void installLineRules();
    void installFreeItemRules();
    void installQuantityRules();
    void installStoreRules();
    void headerDefaults(Table &header);
    bool checkHeader(Table &header);
    bool headerFollowUps(Table &header);
    bool deleteHeaderRows(Table &header);
    bool releaseLine(Table &line);
    bool freeItemMayBeInserted();
    bool quantityPriceMayBeInserted();
    bool headerSavedQuietly();
    void lockHeaderKey(bool locked);
    void followOffer(Table &line, const QString &field);
    bool itemHeld(Table &row);
    void stampToday(Table &table);
    SqlRunner sqlOn(const MasterFile &file) const;

    MasterFile &m_headers;
    PricingSettings m_pricing;
    std::unique_ptr<MasterFile> m_lines;
    std::unique_ptr<MasterFile> m_freeItems;
    std::unique_ptr<MasterFile> m_quantityPrices;
    std::unique_ptr<MasterFile> m_stores;
    QString m_errorText;
};
