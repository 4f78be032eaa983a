#pragma once

#include "data/report/ListingDocument.h"
#include "data/report/ListingMaster.h"

#include <QSqlDatabase>
#include <QStringList>

#include <optional>

// The five listings of the promotion menu's "Filter" dialog, in the order it lists them: the
// headers, then the lines of one promotion type each.
enum class PromotionListingKind { Headers, WithinPromotion, MultiBuy, BuyXFreeY, QuantityPricing };

namespace PromotionListings {

constexpr int kCount = 5;

// The name of the quantity prices' sub-detail source of the quantity-pricing listing.
inline const QString kQuantityPrices = QStringLiteral("QTY_PRICES");

// "Promotion Listing", "Promotion Listing By Promotion Within Promotion" ...
const QStringList &entries();
// The promotion type whose lines a listing prints; empty for the headers.
QString promotionType(PromotionListingKind kind);
ListingDocument document(PromotionListingKind kind);
std::optional<PromotionListingKind> kindOf(const QString &documentName);
// The documents of the line listings (the headers' document is the window's own).
QList<ListingDocument> lineDocuments();

} // namespace PromotionListings

// One promotion listing as the dialog and the command line run it. The headers print with their
// type's description; the lines with their item's description, a buy-X-free-Y line with its
// free item, and the lines of a quantity-pricing promotion followed by its quantity prices.
class PromotionListingMaster : public ListingMaster {
public:
    PromotionListingMaster(const QSqlDatabase &database, PromotionListingKind kind);

    QString caption() const override { return QStringLiteral("Promotion Menu"); }
    std::unique_ptr<ReportRowSource> listingRows() override;
    ListingRowSet listingRowsFor(const ReportLayout &layout) override;
    void freezeDisplay() override {}
    void releaseDisplay() override {}

    ListingDocument document() const { return PromotionListings::document(m_kind); }

private:
    QSqlDatabase m_database;
    PromotionListingKind m_kind;
};
