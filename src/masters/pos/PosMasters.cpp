/*
 * Builds the master-file definitions of the till lists: tenders, discounts, premiums, money notes,
 * shifts and foreign rates. Most of them start from codeListFile through posFile, which drops the
 * shared edit fields and puts code, description and other description first in the grid. Payment
 * and money note are built from masterFileOf by hand. Number columns take the pictures passed in,
 * while shift times and exchange amounts use the fixed formats declared here. The code/name lists
 * are given to the grid columns that hold coded values.
 */
#include "masters/pos/PosMasters.h"

#include "columns/MAS_DISCOUNT.h"
#include "columns/MAS_EXCHANGE.h"
#include "columns/MAS_MONEYNOTE.h"
#include "columns/MAS_PAYMENT.h"
#include "columns/MAS_PREMIUM.h"
#include "columns/MAS_SHIFT.h"
#include "data/master/CodeListFile.h"
#include "masters/pos/PosWindows.h"

const QString PosMasters::kTimeFormat = QStringLiteral("hh:mm");
const QString PosMasters::kExchangeFormat = QStringLiteral("0.0000");

namespace {

// The three columns every one of these files starts with; then its own.
MasterFileDefinition posFile(const WindowDescriptor &window, const QString &connectionName,
                             int descriptionWidth, const QList<GridColumn> &ownColumns,
                             const QStringList &copySet) {
    // copySet goes straight to codeListFile; whatever grid and edit fields it sets are then
    // replaced.
    MasterFileDefinition file = codeListFile(window, connectionName, copySet);
    file.editFields.clear(); // every one has its own page
    // Both description columns share descriptionWidth: discount gets 20 and 20, premium 33 and 33.
    // The code column is 11 wide in each file.
    file.gridColumns = {
        {CodeListColumns::M_CODE, QStringLiteral("Code"), 11},
        {CodeListColumns::M_DESC, QStringLiteral("Description"), descriptionWidth},
        {CodeListColumns::M_ODESC, QStringLiteral("Other Description"), descriptionWidth}};
    file.gridColumns += ownColumns;
    return file;
}

} // namespace

// Built on the first call and shared afterwards. The grid's M_PAYTYPE column is given this list,
// which pairs each two-letter code with its name.
const QList<CodeName> &PosMasters::paymentTypes() {
    static const QList<CodeName> types{
        {QStringLiteral("CS"), QStringLiteral("Cash")},
        {QStringLiteral("CR"), QStringLiteral("Credit Card")},
        {QStringLiteral("CH"), QStringLiteral("Charge To Account")},
        {QStringLiteral("PP"), QStringLiteral("Prepaid")},
        {QStringLiteral("CQ"), QStringLiteral("Cheque")},
        {QStringLiteral("VC"), QStringLiteral("Gift Voucher / Coupon")},
        {QStringLiteral("HB"), QStringLiteral("House Bon")},
        {QStringLiteral("OT"), QStringLiteral("Others")},
        {QStringLiteral("ED"), QStringLiteral("E-Debit Card")},
        {QStringLiteral("EF"), QStringLiteral("Electronic Fund Transfer EFT")}};
    return types;
}

const QList<CodeName> &PosMasters::discountTypes() {
    static const QList<CodeName> types{{QStringLiteral("P"), QStringLiteral("Percentage")},
                                       {QStringLiteral("A"), QStringLiteral("Amount")}};
    return types;
}

const QList<CodeName> &PosMasters::discountStatuses() {
    static const QList<CodeName> statuses{{QStringLiteral("D"), QStringLiteral("Discount")},
                                          {QStringLiteral("S"), QStringLiteral("Store Voucher")},
                                          {QStringLiteral("V"), QStringLiteral("Vendor Voucher")}};
    return statuses;
}

MasterFileDefinition PosMasters::payment(const NumberPictures &pictures) {
    const QString &amount = pictures.amount.picture;
    MasterFileDefinition file = masterFileOf(PosWindows::payment());
    file.connectionName = QStringLiteral("CoPaymentDB");
    file.order = {MAS_PAYMENT::M_CODE};
    file.sortableColumns = {MAS_PAYMENT::M_CODE, MAS_PAYMENT::M_DESC, MAS_PAYMENT::M_PAYTYPE,
                            MAS_PAYMENT::M_SEQNO};
    // Grid entries read column, caption and width, then an optional picture, a flag that is set
    // only for Default, a list of code/name pairs and a format. Seq.No. uses the picture "0".
    file.gridColumns = {
        {MAS_PAYMENT::M_CODE, QStringLiteral("Code"), 11},
        {MAS_PAYMENT::M_DESC, QStringLiteral("Description"), 21},
        {MAS_PAYMENT::M_PAYTYPE, QStringLiteral("Payment Type"), 21, {}, false, paymentTypes()},
        {MAS_PAYMENT::M_DEFAULT, QStringLiteral("Default"), 6, {}, true},
        {MAS_PAYMENT::M_SEQNO, QStringLiteral("Seq.No."), 7, QStringLiteral("0")},
        {MAS_PAYMENT::M_HIGHLIMIT, QStringLiteral("High Limit"), 9, amount},
        {MAS_PAYMENT::M_LOWLIMIT, QStringLiteral("Low Limit"), 9, amount}};
    file.lookupColumns = codeListLookup();
    // Remarks 4 and 5, the limits and the rounding stay with the tender they belong to.
    file.copySet = {MAS_PAYMENT::M_DEFAULT,  MAS_PAYMENT::M_DESC,     MAS_PAYMENT::M_DRAWER,
                    MAS_PAYMENT::M_ODESC,    MAS_PAYMENT::M_PAYTYPE,  MAS_PAYMENT::M_POINT,
                    MAS_PAYMENT::M_REMARK1,  MAS_PAYMENT::M_REMARK2,  MAS_PAYMENT::M_REMARK3,
                    MAS_PAYMENT::M_REMNOTE1, MAS_PAYMENT::M_REMNOTE2, MAS_PAYMENT::M_REMNOTE3,
                    MAS_PAYMENT::M_GLCODE,   MAS_PAYMENT::M_SEQNO};
    return file;
}

MasterFileDefinition PosMasters::discount(const NumberPictures &pictures) {
    MasterFileDefinition file = posFile(
        PosWindows::discount(), QStringLiteral("CoDiscountDB"), 20,
        {{MAS_DISCOUNT::M_DISCOUNT, QStringLiteral("Rate"), 9, pictures.rate.picture},
         {MAS_DISCOUNT::M_DISCOUNT_TYPE,
          QStringLiteral("Rate Type"),
          11,
          {},
          false,
          discountTypes()},
         {MAS_DISCOUNT::M_STATUS, QStringLiteral("Status"), 14, {}, false, discountStatuses()}},
        {MAS_DISCOUNT::M_DESC, MAS_DISCOUNT::M_DISCOUNT, MAS_DISCOUNT::M_ODESC});
    // This assignment replaces whatever sortable columns posFile set. Status is listed as sortable
    // here; rate and rate type are not.
    file.sortableColumns = {MAS_DISCOUNT::M_CODE, MAS_DISCOUNT::M_DESC, MAS_DISCOUNT::M_STATUS};
    return file;
}

MasterFileDefinition PosMasters::premium(const NumberPictures &pictures) {
    // Same layout as discount, but with a single rate column and wider descriptions (33).
    return posFile(PosWindows::premium(), QStringLiteral("CoPremiumDB"), 33,
                   {{MAS_PREMIUM::M_PREMIUM, QStringLiteral("Rate (%)"), 9, pictures.rate.picture}},
                   {MAS_PREMIUM::M_DESC, MAS_PREMIUM::M_ODESC, MAS_PREMIUM::M_PREMIUM});
}

// Money notes have no code: the description is their key.
MasterFileDefinition PosMasters::moneyNote(const NumberPictures &pictures) {
    MasterFileDefinition file = masterFileOf(PosWindows::moneyNote());
    file.connectionName = QStringLiteral("CoMoneyNoteDB");
    // The description is the key and also the only order and sort column. codeListLookup is not
    // used, so the lookup lists the two descriptions instead.
    file.keyField = MAS_MONEYNOTE::M_DESC;
    file.order = {MAS_MONEYNOTE::M_DESC};
    file.sortableColumns = {MAS_MONEYNOTE::M_DESC};
    file.gridColumns = {
        {MAS_MONEYNOTE::M_DESC, QStringLiteral("Description"), 38},
        {MAS_MONEYNOTE::M_ODESC, QStringLiteral("Other Description"), 38},
        {MAS_MONEYNOTE::M_RATE, QStringLiteral("Amount"), 11, pictures.amount.picture}};
    file.lookupColumns = {{MAS_MONEYNOTE::M_DESC, QStringLiteral("Description")},
                          {MAS_MONEYNOTE::M_ODESC, QStringLiteral("Other Description")}};
    // Only the other description is in the copy set; the description is the key.
    file.copySet = {MAS_MONEYNOTE::M_ODESC};
    return file;
}

MasterFileDefinition PosMasters::shift() {
    // Both times take kTimeFormat in the format slot and have no picture, so shift needs no
    // pictures argument.
    return posFile(
        PosWindows::shift(), QStringLiteral("CoShiftDB"), 28,
        {{MAS_SHIFT::M_STARTTIME, QStringLiteral("Start Time"), 10, {}, false, {}, kTimeFormat},
         {MAS_SHIFT::M_ENDTIME, QStringLiteral("End Time"), 10, {}, false, {}, kTimeFormat}},
        {MAS_SHIFT::M_DESC, MAS_SHIFT::M_ENDTIME, MAS_SHIFT::M_ODESC, MAS_SHIFT::M_STARTTIME});
}

MasterFileDefinition PosMasters::foreignRate() {
    // kExchangeFormat goes in the picture slot, so local and foreign show four decimals whatever
    // pictures are configured. The symbol column has no picture.
    MasterFileDefinition file =
        posFile(PosWindows::foreignRate(), QStringLiteral("CoExchangeDB"), 23,
                {{MAS_EXCHANGE::M_LOCAL, QStringLiteral("Local"), 10, kExchangeFormat},
                 {MAS_EXCHANGE::M_FOREIGN, QStringLiteral("Foreign"), 10, kExchangeFormat},
                 {MAS_EXCHANGE::M_SYMBOL, QStringLiteral("Symbol"), 8}},
                {MAS_EXCHANGE::M_DESC, MAS_EXCHANGE::M_FOREIGN, MAS_EXCHANGE::M_LOCAL,
                 MAS_EXCHANGE::M_ODESC, MAS_EXCHANGE::M_SYMBOL});
    return file;
}
