/*
 * Defines the six till-list window descriptors, each built on the first call and kept in a
 * function-local static. All of them share the POS maintenance menu section and use the access
 * code as the file code. Only payment also carries its own listing query.
 */
#include "masters/pos/PosWindows.h"

namespace {

WindowDescriptor posWindow(int number, const QString &code, const QString &caption, int position,
                           const QString &table, const QString &listing) {
    // Designated initialisers fill only these fields; the rest keep WindowDescriptor's defaults.
    return {.number = number,
            .accessCode = code,
            .caption = caption,
            .section = MenuSection::kPosMaintenance,
            .position = position,
            .table = table,
            .fileCode = code,
            .listingDocument = listing};
}

// The payment listing names each kind of tender; the kinds it has no name for print blank.
const QString kPaymentListingRows = QStringLiteral(
    "SELECT M_CODE, M_DESC, M_ODESC, M_PAYTYPE, "
    "CASE M_PAYTYPE WHEN 'CS' THEN 'Cash' WHEN 'CR' THEN 'Credit Card' "
    "WHEN 'CH' THEN 'Charge To Account' WHEN 'PP' THEN 'Prepaid' WHEN 'CQ' THEN 'Cheque' "
    "WHEN 'VC' THEN 'Gift Voucher/Coupon' WHEN 'OT' THEN 'Others' END AS M_PAYTYPE_NAME, "
    "M_DRAWER, M_DEFAULT, M_POINT FROM MAS_PAYMENT ORDER BY M_CODE");

} // namespace

const WindowDescriptor &PosWindows::shift() {
    // Window numbers run from 13 to 18 and menu positions from 1 to 6, in the order shift,
    // payment, discount, premium, money note, foreign rate.
    static const WindowDescriptor window =
        posWindow(13, QStringLiteral("SHIFTX"), QStringLiteral("Shift"), 1,
                  QStringLiteral("MAS_SHIFT"), QStringLiteral("Shift"));
    return window;
}

const WindowDescriptor &PosWindows::payment() {
    // An immediately called lambda lets the static be built and then given its listing rows in a
    // single initialisation.
    static const WindowDescriptor window = [] {
        WindowDescriptor payment =
            posWindow(14, QStringLiteral("PAYMEN"), QStringLiteral("Payment"), 2,
                      QStringLiteral("MAS_PAYMENT"), QStringLiteral("Payment"));
        // The query's CASE has no ELSE and no WHEN for HB, ED or EF, so those tenders get a NULL
        // type name.
        payment.listingRows = kPaymentListingRows;
        return payment;
    }();
    return window;
}

const WindowDescriptor &PosWindows::discount() {
    static const WindowDescriptor window =
        posWindow(15, QStringLiteral("DISCOU"), QStringLiteral("Discount"), 3,
                  QStringLiteral("MAS_DISCOUNT"), QStringLiteral("Discount"));
    return window;
}

const WindowDescriptor &PosWindows::premium() {
    static const WindowDescriptor window =
        posWindow(16, QStringLiteral("PREMIU"), QStringLiteral("Premium"), 4,
                  QStringLiteral("MAS_PREMIUM"), QStringLiteral("Premium"));
    return window;
}

const WindowDescriptor &PosWindows::moneyNote() {
    static const WindowDescriptor window =
        posWindow(17, QStringLiteral("MONEYN"), QStringLiteral("Money Note"), 5,
                  QStringLiteral("MAS_MONEYNOTE"), QStringLiteral("Money Note"));
    return window;
}

const WindowDescriptor &PosWindows::foreignRate() {
    static const WindowDescriptor window =
        posWindow(18, QStringLiteral("FOREIG"), QStringLiteral("Foreign Rate"), 6,
                  QStringLiteral("MAS_EXCHANGE"), QStringLiteral("Exchange"));
    return window;
}

QList<WindowDescriptor> PosWindows::descriptors() {
    // Listed in menu-position order.
    return {shift(), payment(), discount(), premium(), moneyNote(), foreignRate()};
}
