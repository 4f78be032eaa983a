/*
 * Holds the menu descriptors of the price level and measurement windows. Each is built once on
 * first use and returned by reference, and descriptors() copies both.
 */
#include "masters/pricing/PricingWindows.h"

const WindowDescriptor &PricingWindows::priceLevel() {
    // PricingWindowFactories pairs this number with the window's creator.
    static const WindowDescriptor window{.number = 20,
                                         .accessCode = QStringLiteral("PRICEL"),
                                         .caption = QStringLiteral("Price Level"),
                                         .section = MenuSection::kDataEntry,
                                         .position = 1,
                                         .table = QStringLiteral("MAS_PRICELEVEL"),
                                         .fileCode = QStringLiteral("PRICEL"),
                                         .listingDocument = QStringLiteral("Price Level")};
    return window;
}

// The measurement listing prints each measurement with its conversions under it.
const WindowDescriptor &PricingWindows::measurement() {
    // The left joins keep a measurement that has no links as one row with empty link columns. The
    // second join brings the target measurement's description as M_QTYDESC. Ordering by code and
    // then by target keeps each measurement's links together.
    static const WindowDescriptor window{
        .number = 43,
        .accessCode = QStringLiteral("MEASUR"),
        .caption = QStringLiteral("Measurement"),
        .section = MenuSection::kDataEntry,
        .position = 8,
        .table = QStringLiteral("MAS_MEASUREMENT"),
        .fileCode = QStringLiteral("MEASUR"),
        .listingDocument = QStringLiteral("Measurement"),
        .listingRows = QStringLiteral(
            "SELECT M.M_CODE, M.M_DESC, M.M_ODESC, L.M_QTY, L.M_QTYCODE, Q.M_DESC AS M_QTYDESC "
            "FROM MAS_MEASUREMENT M "
            "LEFT JOIN MAS_MEASUREMENT_LINK L ON L.M_CODE = M.M_CODE "
            "LEFT JOIN MAS_MEASUREMENT Q ON Q.M_CODE = L.M_QTYCODE "
            "ORDER BY M.M_CODE, L.M_QTYCODE")};
    return window;
}

QList<WindowDescriptor> PricingWindows::descriptors() {
    // Price level first, then measurement.
    return {priceLevel(), measurement()};
}
