#pragma once

#include <QString>

class Messages;

// Which code of a stock item is being entered; stored as "P", "B" and "A".
enum class EanKind { Plu, Barcode, Alu };

// Per kind of code, whether EAN-8 and EAN-13 check digits are completed and corrected.
struct EanSwitches {
    bool pluEan8 = false;
    bool pluEan13 = false;
    bool barcodeEan8 = false;
    bool barcodeEan13 = false;
    bool aluEan8 = false;
    bool aluEan13 = false;
};

// The GS1 check digit of the first 7 digits; digits must hold at least 7 digits.
QString ean8CheckDigit(const QString &digits);
// The GS1 check digit of the first 12 digits; digits must hold at least 12 digits.
QString ean13CheckDigit(const QString &digits);

// Completes a 7 or 12 digit code with its check digit, and corrects the check digit of an 8 or
// 13 digit code (telling the user), when handling is on for the kind; any other code is returned
// unchanged.
QString normaliseEanCode(const QString &code, EanKind kind, const EanSwitches &switches,
                         Messages &messages);
