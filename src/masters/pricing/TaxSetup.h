#pragma once

#include "data/master/MasterFile.h"

// The tax codes and the terminals' four tax slots, all rows of MAS_TAX told apart by their group.
// Neither window stamps a file, copies records or prints a listing.
namespace TaxSetup {
inline const QString kSalesGroup = QStringLiteral("S");
inline const QString kPurchaseGroup = QStringLiteral("P");
inline const QString kSlotGroup = QStringLiteral("POS");
// Rates show in this picture wherever they are listed.
inline const QString kRatePicture = QStringLiteral("#,###,##0.00");

// The sales or purchase codes of the "Tax Master Setup" window.
MasterFileDefinition taxCodes();
// The four slots of the "POS Taxable Setup" window.
MasterFileDefinition taxSlots();
const QList<CodeName> &roundMethods();
const QList<CodeName> &calculations();
const QList<CodeName> &discountOrders(); // before or after the discount

// The slot's packed status as the terminals read it: tax system, round method, S'pore round,
// calculation, the rate in ten-thousandths on six digits and the discount order digit, padded
// with "0" to 20 characters.
QString packedStatus(const Table &slot);
} // namespace TaxSetup

// One page of tax codes: the rows of its group only, and a code typed into a row makes the row
// that group's code, dated today.
class TaxCodeRules {
public:
    TaxCodeRules(MasterFile &file, const QString &group);

private:
    MasterFile &m_file;
};

// The four slots: made once when none exist, never added or removed after that; a chosen sales
// code brings its rate, and every post dates the slot and packs its status.
class TaxSlotRules {
public:
    static const QString kInsertDenied; // "Insert Error !\n\r\n\rInsert Denied."
    static const QString kDeleteDenied; // "Delete Error !\n\r\n\rDelete Denied."

    explicit TaxSlotRules(MasterFile &file);

    // TAX1 to TAX4 when the table holds no slot yet; false when one could not be saved.
    bool createSlots();

private:
    void takeRate(Table &slot);
    bool datedAndPacked(Table &slot);

    MasterFile &m_file;
    bool m_creating = false;
};
