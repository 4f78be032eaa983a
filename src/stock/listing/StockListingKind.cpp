/*
 * Describes the eleven stock listings: the dialog's captions, the filter pairs each listing
 * enables, whether its order is fixed, and the report document it prints. document() is the one
 * place a listing's document name and template are decided. kindOf searches it by name and
 * documents() collects from it, so renaming a document changes both. Grouping matters only to the
 * listing with prices, whose grouped form keeps the same name and swaps only the template.
 */
#include "stock/listing/StockListingKind.h"

namespace {

const QString stockTable = QStringLiteral("MAS_STOCK");

// The template defaults to the document's own name, so named("Stock By Brand") gives name and
// template "Stock By Brand" on the stock table; the last member is left value-initialised.
ListingDocument named(const QString &name, const QString &templateName = {}) {
    return {name, templateName.isEmpty() ? name : templateName, stockTable, {}};
}

} // namespace

namespace StockListings {

// Listed in the order of StockListingKind's values, eleven as kCount counts.
const QStringList &entries() {
    static const QStringList list{QStringLiteral("Stock Listing"),
                                  QStringLiteral("Stock Listing With Price"),
                                  QStringLiteral("Stock Listing By Brand"),
                                  QStringLiteral("Stock Listing By Category"),
                                  QStringLiteral("Stock Listing By Group"),
                                  QStringLiteral("Stock Listing By Department"),
                                  QStringLiteral("Stock Listing By Supplier"),
                                  QStringLiteral("Stock Listing By Multiple Barcode"),
                                  QStringLiteral("Stock Listing By Price Change Log"),
                                  QStringLiteral("Stock Listing by Shelf"),
                                  QStringLiteral("Stock Listing by Last User Change")};
    return list;
}

// In the order of StockPriceGrouping's values.
const QStringList &groupingCaptions() {
    static const QStringList list{
        QStringLiteral("<No Grouping>"), QStringLiteral("Brand"),
        QStringLiteral("Category"),      QStringLiteral("Group"),
        QStringLiteral("Department"),    QStringLiteral("Default Supplier")};
    return list;
}

// In the order of StockSortBy's values; StockListingMaster indexes this list by the enum's value.
const QStringList &sortCaptions() {
    static const QStringList list{QStringLiteral("Plu Code"), QStringLiteral("Description")};
    return list;
}

// Built from two sets: the plain classification, shelf and level pairs, and those plus mark-up,
// mark-down and tax. For example, the listing with prices grouped by default supplier gets every
// pair but change dates, while the supplier listing gets just supplier, shelf and level. Stock,
// the four classification listings, the barcode listing and the shelf listing fall to the default.
StockFilterFields enabledFields(StockListingKind kind, StockPriceGrouping grouping) {
    using F = StockFilterField;
    const StockFilterFields plain{F::Brand,      F::Category, F::Group,
                                  F::Department, F::Shelf,    F::PriceLevel};
    const StockFilterFields withPrice =
        plain | StockFilterFields{F::MarkUp, F::MarkDown, F::TaxCode};
    switch (kind) {
    case StockListingKind::WithPrice:
        return grouping == StockPriceGrouping::DefaultSupplier
                   ? withPrice | StockFilterFields{F::Supplier}
                   : withPrice;
    case StockListingKind::BySupplier:
        return {F::Supplier, F::Shelf, F::PriceLevel};
    case StockListingKind::ByPriceChangeLog:
        return withPrice | StockFilterFields{F::ChangeDates};
    case StockListingKind::ByLastUserChange:
        return plain | StockFilterFields{F::ChangeDates};
    default:
        return plain;
    }
}

bool sortIsFixed(StockListingKind kind) {
    return kind == StockListingKind::WithPrice || kind == StockListingKind::BySupplier ||
           kind == StockListingKind::ByPriceChangeLog;
}

StockSortBy effectiveSort(StockListingKind kind, StockSortBy chosen) {
    // A fixed listing ignores the choice: WithPrice with Description chosen still gives PluCode.
    return sortIsFixed(kind) ? StockSortBy::PluCode : chosen;
}

ListingDocument document(StockListingKind kind, StockPriceGrouping grouping) {
    switch (kind) {
    // Only WithPrice looks at the grouping; every other kind ignores it.
    case StockListingKind::Stock:
        return named(QStringLiteral("Stock"));
    case StockListingKind::WithPrice:
        // Every grouping other than None gives the same name with the group template, so the
        // grouped and plain listings share one name.
        return grouping == StockPriceGrouping::None
                   ? named(QStringLiteral("Stock With Price"))
                   : named(QStringLiteral("Stock With Price"),
                           QStringLiteral("Stock With Price Group"));
    case StockListingKind::ByBrand:
        return named(QStringLiteral("Stock By Brand"));
    case StockListingKind::ByCategory:
        return named(QStringLiteral("Stock By Category"));
    case StockListingKind::ByGroup:
        return named(QStringLiteral("Stock By Group"));
    case StockListingKind::ByDepartment:
        return named(QStringLiteral("Stock By Department"));
    case StockListingKind::BySupplier:
        return named(QStringLiteral("Stock By Supplier"));
    case StockListingKind::ByMultipleBarcode:
        return named(QStringLiteral("Stock Listing by Multiple Barcode"),
                     QStringLiteral("Stock by Multiple Barcode"));
    case StockListingKind::ByPriceChangeLog:
        return named(QStringLiteral("Stock Listing by Price Change Log"),
                     QStringLiteral("Stock by Price Change Log"));
    case StockListingKind::ByShelf:
        return named(QStringLiteral("Stock By Shelf"));
    case StockListingKind::ByLastUserChange:
        return named(QStringLiteral("Stock By Last User Change"),
                     QStringLiteral("Stock By Last User"));
    }
    // Reached only for a value outside the enumerators, giving an empty document.
    return {};
}

std::optional<StockListingKind> kindOf(const QString &documentName) {
    // Tries each kind with no grouping and returns the first whose name matches exactly. Because
    // the grouped listing with prices shares its name, it too maps to WithPrice. An unknown name
    // gives nullopt.
    for (int k = 0; k < kCount; ++k) {
        const auto kind = static_cast<StockListingKind>(k);
        if (document(kind).name == documentName)
            return kind;
    }
    return std::nullopt;
}

QList<ListingDocument> documents() {
    QList<ListingDocument> all;
    for (int k = 0; k < kCount; ++k)
        all.append(document(static_cast<StockListingKind>(k)));
    // The grouped template is added once: every grouping yields the same document, so Brand stands
    // for all of them. That makes twelve entries, two of them named "Stock With Price".
    all.append(document(StockListingKind::WithPrice, StockPriceGrouping::Brand));
    return all;
}

} // namespace StockListings
