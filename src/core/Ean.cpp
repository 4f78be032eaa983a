/*
 * Completes and corrects GS1 check digits of EAN-8 and EAN-13 codes. normaliseEanCode passes only
 * all-digit codes of 7 or 8, or 12 or 13 characters, whose switch is on for the kind;
 * completeOrCorrect then recomputes the digit from the data part with gs1CheckDigit and tells the
 * user through Messages when an entered digit was wrong.
 */
#include "core/Ean.h"

#include "core/Messages.h"

#include <algorithm>

namespace {

constexpr int Ean8DataLength = 7;
constexpr int Ean13DataLength = 12;

// GS1 weights the data digit next to the check digit by 3, then alternates 1 and 3 leftwards.
QString gs1CheckDigit(const QString &digits, int dataLength) {
    int sum = 0;
    for (int i = 0; i < dataLength; ++i) {
        // The data digit at i = dataLength - 1 gets weight 3. For "1234567": 3+2+9+4+15+6+21 = 60,
        // so the check digit is 0.
        const int weight = (dataLength - i) % 2 == 1 ? 3 : 1;
        // Reads digits as ASCII; normaliseEanCode has already checked them, callers of the public
        // functions must.
        sum += weight * (digits.at(i).unicode() - u'0');
    }
    // The outer % 10 turns a sum that is already a multiple of 10 into 0 rather than 10.
    return QString::number((10 - sum % 10) % 10);
}

bool isAllDigits(const QString &code) {
    // An empty code passes, but its length 0 matches no EAN length, so normaliseEanCode returns it
    // unchanged.
    return std::all_of(code.cbegin(), code.cend(),
                       [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
}

bool ean8On(EanKind kind, const EanSwitches &switches) {
    switch (kind) {
    case EanKind::Plu:
        return switches.pluEan8;
    case EanKind::Barcode:
        return switches.barcodeEan8;
    case EanKind::Alu:
        return switches.aluEan8;
    }
    // Reached only for a value outside the enumerators; such a kind has no handling.
    return false;
}

bool ean13On(EanKind kind, const EanSwitches &switches) {
    switch (kind) {
    case EanKind::Plu:
        return switches.pluEan13;
    case EanKind::Barcode:
        return switches.barcodeEan13;
    case EanKind::Alu:
        return switches.aluEan13;
    }
    return false;
}

// A code of dataLength digits gets its check digit; one of dataLength + 1 digits gets a wrong
// check digit replaced, after telling the user.
QString completeOrCorrect(const QString &code, int dataLength, Messages &messages) {
    const QString data = code.left(dataLength);
    const QString corrected = data + gs1CheckDigit(code, dataLength);
    // A 7-digit entry differs in size, so completion is silent; "12345671" is reported as
    // "12345671 --> 12345670", while "12345670" equals corrected and passes quietly.
    if (code.size() == dataLength + 1 && code != corrected) {
        messages.information("Incorrect Check Digit !\r\nSystem will auto assign the correct "
                             "Check Digit.\r\n" +
                             code + " --> " + corrected);
    }
    return corrected;
}

} // namespace

QString ean8CheckDigit(const QString &digits) {
    return gs1CheckDigit(digits, Ean8DataLength);
}

QString ean13CheckDigit(const QString &digits) {
    return gs1CheckDigit(digits, Ean13DataLength);
}

QString normaliseEanCode(const QString &code, EanKind kind, const EanSwitches &switches,
                         Messages &messages) {
    if (!isAllDigits(code))
        return code;
    const int length = static_cast<int>(code.size());
    // The length ranges 7–8 and 12–13 never overlap, so at most one branch applies; with the
    // switch off the code comes back as typed.
    if ((length == Ean8DataLength || length == Ean8DataLength + 1) && ean8On(kind, switches))
        return completeOrCorrect(code, Ean8DataLength, messages);
    if ((length == Ean13DataLength || length == Ean13DataLength + 1) && ean13On(kind, switches))
        return completeOrCorrect(code, Ean13DataLength, messages);
    return code;
}
