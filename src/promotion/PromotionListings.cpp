/*
 * Builds the SQL and document descriptions for the five promotion listings. The headers listing
 * reads MAS_PROMOTION together with its type's description. Each line listing reads
 * MAS_PROMOTION_GROUP for one promotion type, bound as the statement's only parameter, with extra
 * joins or a computed column depending on the kind. Enum values serve as indexes into the name
 * lists and as loop counters in `kindOf` and `lineDocuments`. The enum order, `kCount` and both
 * name lists must therefore stay aligned.
 */
#include "promotion/PromotionListings.h"

#include "data/report/SqlRowSource.h"
#include "promotion/PromotionHeader.h"

namespace {

// This is the only parameter of every line statement; `listingRows` binds the kind's type code to
// it.
const QString kLineType = QStringLiteral("G.M_PROMTYPE = ?");

// For example, prefix "P" with M_CODE and M_DESC gives "P.M_CODE, P.M_DESC".
QString prefixed(const QString &prefix, const QStringList &columns) {
    QStringList named;
    for (const QString &column : columns)
        named.append(prefix + u'.' + column);
    return named.join(QStringLiteral(", "));
}

// The type join is a LEFT JOIN, so a header whose type has no row in MAS_PROMOTION_TYPE still
// prints, with M_TYPE_DESC null.
QString headersStatement() {
    return QStringLiteral("SELECT ") +
           prefixed(QStringLiteral("P"),
                    QStringList{QStringLiteral("M_PROMTYPE"), QStringLiteral("M_CODE"),
                                QStringLiteral("M_DESC"), QStringLiteral("M_ODESC"),
                                QStringLiteral("M_LEVEL"), QStringLiteral("M_ALL_STORE"),
                                QStringLiteral("M_STATUS")} +
                        PromotionHeader::periodColumns()) +
           QStringLiteral(", T.M_DESC AS M_TYPE_DESC FROM MAS_PROMOTION P LEFT JOIN "
                          "MAS_PROMOTION_TYPE T ON T.M_CODE = P.M_PROMTYPE ORDER BY "
                          "P.M_PROMTYPE, P.M_CODE");
}

// The lines of one type with their item's description; a buy-X-free-Y line with its free item,
// and on the last line of each quantity-pricing promotion the code its quantity prices follow.
QString linesStatement(PromotionListingKind kind) {
    QString columns =
        prefixed(QStringLiteral("G"),
                 QStringList{QStringLiteral("M_PROMTYPE"), QStringLiteral("M_CODE"),
                             QStringLiteral("M_DESC"), QStringLiteral("M_ODESC"),
                             QStringLiteral("M_LEVEL"), QStringLiteral("M_SEQ"),
                             QStringLiteral("M_PLUCODE"), QStringLiteral("M_PLULINKID"),
                             QStringLiteral("M_BARCODE"), QStringLiteral("M_PRICE"),
                             QStringLiteral("M_QTY"), QStringLiteral("M_PROMDISCAMT"),
                             QStringLiteral("M_DISCPCT"), QStringLiteral("M_DISCPRICE"),
                             QStringLiteral("M_PROMDISCAMT2"), QStringLiteral("M_DISCPCT2"),
                             QStringLiteral("M_DISCPRICE2"), QStringLiteral("M_REMARK")} +
                     PromotionHeader::periodColumns()) +
        QStringLiteral(", S.M_DESC AS M_ITEM_DESC");
    QString from = QStringLiteral(
        "MAS_PROMOTION_GROUP G LEFT JOIN MAS_STOCK S ON S.M_PLULINKID = G.M_PLULINKID");
    // F joins on type, code and seq, the same keys `saveFreeItem` copies from the line. A line
    // with no free item keeps null free columns.
    if (kind == PromotionListingKind::BuyXFreeY) {
        columns += QStringLiteral(", F.M_PLUCODE AS M_FREE_PLUCODE, F.M_QTY AS M_FREE_QTY, "
                                  "FS.M_DESC AS M_FREE_DESC");
        from += QStringLiteral(
            " LEFT JOIN MAS_PROMOTION_ITEM F ON F.M_PROMTYPE = G.M_PROMTYPE AND F.M_CODE = "
            "G.M_CODE AND F.M_SEQ = G.M_SEQ LEFT JOIN MAS_STOCK FS ON FS.M_PLULINKID = "
            "F.M_PLULINKID");
    }
    // The WHERE filter applies before the window, so only this type's lines are numbered.
    // Numbering each code's lines by descending seq marks one row per code, the one with the
    // highest seq (ties go to the highest link id). For example, seqs 1, 2 and 3 of code A give
    // null, null and A.
    if (kind == PromotionListingKind::QuantityPricing)
        columns += QStringLiteral(
            ", CASE WHEN ROW_NUMBER() OVER (PARTITION BY G.M_CODE ORDER BY G.M_SEQ DESC, "
            "G.M_PLULINKID DESC) = 1 THEN G.M_CODE END AS M_QTY_PRICE_CODE");
    return QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + from +
           QStringLiteral(" WHERE ") + kLineType +
           QStringLiteral(" ORDER BY G.M_PROMTYPE, G.M_CODE, G.M_SEQ, G.M_PLULINKID");
}

} // namespace

namespace PromotionListings {

const QStringList &entries() {
    // These are menu texts in enum order. They differ from the document names for the headers and
    // multi-buy, so `kindOf` cannot match them.
    static const QStringList all{QStringLiteral("Promotion Listing"),
                                 QStringLiteral("Promotion Listing By Promotion Within Promotion"),
                                 QStringLiteral("Promotion Listing By Multi Buy"),
                                 QStringLiteral("Promotion Listing By Buy X Free Y"),
                                 QStringLiteral("Promotion Listing By Quantity Pricing")};
    return all;
}

QString promotionType(PromotionListingKind kind) {
    switch (kind) {
    case PromotionListingKind::Headers:
        return {};
    case PromotionListingKind::WithinPromotion:
        return QStringLiteral("PW");
    case PromotionListingKind::MultiBuy:
        return QStringLiteral("MB");
    case PromotionListingKind::BuyXFreeY:
        return QStringLiteral("BX");
    case PromotionListingKind::QuantityPricing:
        return QStringLiteral("QP");
    }
    // Reached only for a value outside the enum.
    return {};
}

ListingDocument document(PromotionListingKind kind) {
    static const QStringList names{
        QStringLiteral("Promotion"),
        QStringLiteral("Promotion Listing By Promotion Within Promotion"),
        QStringLiteral("Promotion Listing With Multi Buy"),
        QStringLiteral("Promotion Listing By Buy X Free Y"),
        QStringLiteral("Promotion Listing By Quantity Pricing")};
    const QString type = promotionType(kind);
    ListingDocument document;
    document.name = names.at(static_cast<int>(kind));
    // For example, MultiBuy gives the name "Promotion Listing With Multi Buy", template "Promotion
    // MB" and table MAS_PROMOTION_GROUP. Headers gives "Promotion" as both name and template, with
    // table MAS_PROMOTION.
    document.templateName = type.isEmpty() ? document.name : QStringLiteral("Promotion ") + type;
    document.table =
        type.isEmpty() ? QStringLiteral("MAS_PROMOTION") : QStringLiteral("MAS_PROMOTION_GROUP");
    return document;
}

std::optional<PromotionListingKind> kindOf(const QString &documentName) {
    // Matches the exact document name, not the menu entry text; an unknown name returns empty.
    for (int k = 0; k < kCount; ++k) {
        const auto kind = static_cast<PromotionListingKind>(k);
        if (document(kind).name == documentName)
            return kind;
    }
    return std::nullopt;
}

QList<ListingDocument> lineDocuments() {
    QList<ListingDocument> all;
    // The loop starts at 1 to leave out the headers, whose document belongs to the window.
    for (int k = 1; k < kCount; ++k)
        all.append(document(static_cast<PromotionListingKind>(k)));
    return all;
}

} // namespace PromotionListings

PromotionListingMaster::PromotionListingMaster(const QSqlDatabase &database,
                                               PromotionListingKind kind)
    : m_database(database), m_kind(kind) {}

std::unique_ptr<ReportRowSource> PromotionListingMaster::listingRows() {
    // The headers statement has no parameter.
    if (m_kind == PromotionListingKind::Headers)
        return std::make_unique<SqlRowSource>(m_database, headersStatement());
    return std::make_unique<SqlRowSource>(m_database, linesStatement(m_kind),
                                          QVariantList{PromotionListings::promotionType(m_kind)});
}

ListingRowSet PromotionListingMaster::listingRowsFor(const ReportLayout &) {
    ListingRowSet set;
    set.rows = listingRows();
    // Only the quantity-pricing listing gets a child source, linked by M_QTY_PRICE_CODE, which is
    // non-null only on the last line of each code.
    if (m_kind == PromotionListingKind::QuantityPricing)
        set.addChild(PromotionListings::kQuantityPrices, {}, {QStringLiteral("M_QTY_PRICE_CODE")},
                     SqlRowSource::forSubDetail(
                         m_database,
                         QStringLiteral("SELECT Q.M_QTY, Q.M_PRICE, Q.M_PRICE2, Q.M_LEVEL FROM "
                                        "MAS_PROMOTION_QTY_PRICE Q WHERE Q.M_CODE = ? ORDER BY "
                                        "Q.M_QTY, Q.M_PRICE"),
                         {}));
    return set;
}
