/*
 * Formats a double by a display picture. readPicture reduces the picture to forced integer digits,
 * a decimal count and a grouping flag; formatNumber caches that per thread, rounds with
 * RoundToMode, takes the fixed-point text of the absolute value, then pads, groups and adds the
 * sign again.
 */
#include "core/NumberFormat.h"

#include "core/Rounding.h"

#include <cmath>

namespace {

struct Picture {
    int forcedIntegerDigits = 0;
    int decimals = 0;
    bool grouped = false;
};

bool isDigitMark(QChar ch) {
    return ch == u'0' || ch == u'#';
}

Picture readPicture(const QString &picture) {
    Picture result;
    const qsizetype point = picture.lastIndexOf(u'.');
    const QStringView integerPart =
        point < 0 ? QStringView(picture) : QStringView(picture).left(point);
    // Only '0' forces digits: "##0.000" gives one forced digit and 3 decimals, "#,###,##0" one
    // forced digit with grouping.
    result.forcedIntegerDigits = static_cast<int>(integerPart.count(u'0'));
    result.grouped = integerPart.contains(u',');
    if (point >= 0) {
        for (QChar ch : QStringView(picture).mid(point + 1))
            result.decimals += isDigitMark(ch) ? 1 : 0;
    }
    return result;
}

QString groupThousands(const QString &digits) {
    QString grouped;
    const qsizetype length = digits.size();
    for (qsizetype i = 0; i < length; ++i) {
        // A comma goes before each digit whose remaining count is a multiple of 3: "1234567" gives
        // "1,234,567".
        if (i > 0 && (length - i) % 3 == 0)
            grouped += u',';
        grouped += digits.at(i);
    }
    return grouped;
}

} // namespace

QString formatNumber(double value, const QString &picture) {
    // Listings format column after column by the same few pictures: read each once per thread.
    thread_local QString lastPicture;
    thread_local Picture lastLayout;
    if (picture != lastPicture) {
        lastLayout = readPicture(picture);
        lastPicture = picture;
    }
    const Picture &layout = lastLayout;
    double rounded = value;
    // rounded starts as value, so a failed rounding leaves the original value to be shown.
    RoundToMode(value, -layout.decimals, RoundNearest, &rounded); // on failure show it as it is
    if (!std::isfinite(rounded))
        return QString::number(rounded);

    // The absolute value is formatted so the minus is added once, in front of any padding and
    // grouping.
    const QString plain = QString::number(std::fabs(rounded), 'f', layout.decimals);
    // The point's index counted from the end: "12.50" with 2 decimals gives 5 - 2 - 1 = 2.
    const qsizetype point = layout.decimals > 0 ? plain.size() - layout.decimals - 1 : -1;
    QStringView integerDigits = point < 0 ? QStringView(plain) : QStringView(plain).left(point);
    const QStringView fraction = point < 0 ? QStringView() : QStringView(plain).mid(point);

    // An optional digit shows no leading zero: "#.##" shows 0.5 as ".50".
    if (integerDigits == u"0")
        integerDigits = {};
    // For "0.00" and 0.5 the cleared integer part gets one padding zero back, giving "0.50".
    const qsizetype padding = qMax<qsizetype>(0, layout.forcedIntegerDigits - integerDigits.size());
    if (!layout.grouped && padding == 0 && rounded >= 0.0)
        return integerDigits.isEmpty() && !plain.isEmpty() ? fraction.toString() : plain;
    QString digits(padding, u'0');
    digits += integerDigits;
    if (layout.grouped)
        digits = groupThousands(digits);
    QString result;
    result.reserve(digits.size() + fraction.size() + 1);
    // Negative zero is not below 0.0, so a value rounding to zero shows no minus.
    if (rounded < 0.0)
        result += u'-';
    result += digits;
    result += fraction;
    return result;
}
