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
        if (i > 0 && (length - i) % 3 == 0)
            grouped += u',';
        grouped += digits.at(i);
    }
    return grouped;
}

} // namespace

QString formatNumber(double value, const QString &picture) {
    const Picture layout = readPicture(picture);
    double rounded = value;
    RoundToMode(value, -layout.decimals, RoundNearest, &rounded); // on failure show it as it is
    if (!std::isfinite(rounded))
        return QString::number(rounded);

    const QString plain = QString::number(std::fabs(rounded), 'f', layout.decimals);
    const qsizetype point = plain.indexOf(u'.');
    QString integerDigits = point < 0 ? plain : plain.left(point);
    const QString fraction = point < 0 ? QString() : plain.mid(point);

    // An optional digit shows no leading zero: "#.##" shows 0.5 as ".50".
    if (integerDigits == u"0")
        integerDigits.clear();
    if (integerDigits.size() < layout.forcedIntegerDigits)
        integerDigits =
            QString(layout.forcedIntegerDigits - integerDigits.size(), u'0') + integerDigits;
    if (layout.grouped)
        integerDigits = groupThousands(integerDigits);

    const QString sign = rounded < 0.0 ? QStringLiteral("-") : QString();
    return sign + integerDigits + fraction;
}
