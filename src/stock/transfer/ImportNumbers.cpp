#include "stock/transfer/ImportNumbers.h"

#include <QLocale>

#include <cmath>

std::optional<double> importNumber(const QString &text) {
    const QString trimmed = text.trimmed();
    const QLocale locale;
    const QString localPoint = locale.decimalPoint();
    qsizetype digitsBefore = 0;
    qsizetype digitsAfter = 0;
    QString separator;
    QString plain;
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            plain += c;
            ++(separator.isEmpty() ? digitsBefore : digitsAfter);
        } else if (i == 0 && (c == u'-' || c == u'+')) {
            plain += c;
        } else if (separator.isEmpty() && (c == u'.' || QStringView(&c, 1) == localPoint)) {
            separator = c;
            plain += u'.';
        } else {
            return std::nullopt;
        }
    }
    if (digitsBefore + digitsAfter == 0)
        return std::nullopt;
    if (!separator.isEmpty() && separator == locale.groupSeparator() && digitsBefore > 0 &&
        digitsAfter == 3)
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString notANumberText(const QString &place, const QString &value) {
    return QStringLiteral("%1: \"%2\" is not a number.").arg(place, value);
}
