#pragma once

#include "data/report/ListingDocument.h"

#include <QString>
#include <QStringList>

#include <optional>

// The eleven listings of the item master, in the order the "Filter" dialog lists them.
enum class StockListingKind {
    Stock,
    WithPrice,
    ByBrand,
    ByCategory,
    ByGroup,
    ByDepartment,
    BySupplier,
    ByMultipleBarcode,
    ByPriceChangeLog,
    ByShelf,
    ByLastUserChange,
};

// "Price Group by :" of the listing with prices.
enum class StockPriceGrouping { None, Brand, Category, Group, Department, DefaultSupplier };

// "Stock Sort By".
enum class StockSortBy { PluCode, Description };

// The from/to pairs of the filter panel.
enum class StockFilterField : unsigned {
    Brand = 1u << 0,
    Category = 1u << 1,
    Group = 1u << 2,
    Department = 1u << 3,
    PriceLevel = 1u << 4,
    Supplier = 1u << 5,
    MarkUp = 1u << 6,
    MarkDown = 1u << 7,
    ChangeDates = 1u << 8,
    Shelf = 1u << 9,
    TaxCode = 1u << 10,
};

// A set of filter fields, as bits.
class StockFilterFields {
public:
    StockFilterFields() = default;
    StockFilterFields(std::initializer_list<StockFilterField> fields) {
        for (StockFilterField field : fields)
            m_bits |= static_cast<unsigned>(field);
    }
    bool has(StockFilterField field) const { return m_bits & static_cast<unsigned>(field); }
    StockFilterFields operator|(StockFilterFields other) const {
        StockFilterFields all;
        all.m_bits = m_bits | other.m_bits;
        return all;
    }
    bool operator==(const StockFilterFields &) const = default;

private:
    unsigned m_bits = 0;
};

namespace StockListings {

constexpr int kCount = 11;

// The dialog's entries ("Stock Listing", "Stock Listing With Price" ...).
const QStringList &entries();
const QStringList &groupingCaptions(); // "<No Grouping>", "Brand" ...
const QStringList &sortCaptions();     // "Plu Code", "Description"

// The filter fields a listing enables; the supplier pair also within the listing with prices
// grouped by default supplier.
StockFilterFields enabledFields(StockListingKind kind, StockPriceGrouping grouping);
// The listings whose order is fixed to "Plu Code".
bool sortIsFixed(StockListingKind kind);
// The order a listing prints in: "Plu Code" where it is fixed, else the one chosen.
StockSortBy effectiveSort(StockListingKind kind, StockSortBy chosen);

// The document a listing prints: with prices and a grouping, the price-group listing.
ListingDocument document(StockListingKind kind,
                         StockPriceGrouping grouping = StockPriceGrouping::None);
// The listing that prints a document (by its name), if any does.
std::optional<StockListingKind> kindOf(const QString &documentName);
// Every document of the listings, for the catalogue of listing documents.
QList<ListingDocument> documents();

} // namespace StockListings
