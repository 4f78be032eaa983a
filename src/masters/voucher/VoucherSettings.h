#pragma once

#include <QString>

class IniFile;

// Register.ini [VOUCHER_OPTION]: the kind of vouchers the chain keeps, the range operations it
// allows and how generated voucher numbers are laid out. Read when a voucher window opens.
struct VoucherSettings {
    static const QString kSection; // "VOUCHER_OPTION"

    QString type = QStringLiteral("VC"); // "VC" counted, "VST" value vouchers, else both
    bool allowAddByRange = false;
    bool allowCopyByRange = false;
    bool allowVoucherUpdate = false;
    int headDigits = 7;  // width of the running-number part
    int priceDigits = 5; // width of the amount part
    bool ean8CheckDigit = false;
    bool ean13CheckDigit = false;

    // Counted vouchers have no face value; value vouchers have no counts.
    bool showsAmount() const { return type != QLatin1String("VC"); }
    bool showsCounts() const { return type != QLatin1String("VST"); }

    static VoucherSettings read(const IniFile &registerIni);
};
