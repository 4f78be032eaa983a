/*
 * Builds a NumberPicture from a configured picture: upper-cased, its decimal count from
 * decimalCount, a standard "##0" picture with that many decimals, and a rounding digit of minus
 * that count.
 */
#include "core/NumberPicture.h"

#include "core/TextHelpers.h"

NumberPicture NumberPicture::fromPicture(const QString &configured) {
    NumberPicture result;
    result.picture = configured.toUpper();
    result.decimals = decimalCount(result.picture);
    result.standardPicture = QStringLiteral("##0");
    // With 2 decimals the standard picture becomes "##0.00" and roundingDigit -2; with none it
    // stays "##0".
    if (result.decimals > 0)
        result.standardPicture += u'.' + QString(result.decimals, u'0');
    result.roundingDigit = -result.decimals;
    return result;
}
