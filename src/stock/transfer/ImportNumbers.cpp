#include "stock/transfer/ImportNumbers.h"

#include <QLocale>
#include <QVarLengthArray>

#include <charconv>
#include <cmath>

std::optional<double> importNumber(const QString &text) {
    const QStringView trimmed = QStringView(text).trimmed();
    // A number field is read on every line of an import: the plain form is gathered in place,
    // and the workstation's separators are asked only when a character needs them.
    QVarLengthArray<char, 64> plain;
    qsizetype digitsBefore = 0;
    qsizetype digitsAfter = 0;
    QChar separator;
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            plain.append(char(c.unicode()));
            ++(separator.isNull() ? digitsBefore : digitsAfter);
        } else if (i == 0 && c == u'-') {
            plain.append('-');
        } else if (i == 0 && c == u'+') {
            continue; // the number reader takes no "+"
        } else if (separator.isNull() &&
                   (c == u'.' || QStringView(&c, 1) == QLocale().decimalPoint())) {
            separator = c;
            plain.append('.');
        } else {
            return std::nullopt;
        }
    }
    if (digitsBefore + digitsAfter == 0)
        return std::nullopt;
    if (!separator.isNull() && digitsBefore > 0 && digitsAfter == 3 &&
        QStringView(&separator, 1) == QLocale().groupSeparator())
        return std::nullopt;
    // Locale-free and exact, as the C locale reads it.
    double value = 0;
    const auto [end, error] = std::from_chars(plain.cbegin(), plain.cend(), value);
    if (error != std::errc() || end != plain.cend() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString notANumberText(const QString &place, const QString &value) {
    return QStringLiteral("%1: \"%2\" is not a number.").arg(place, value);
}
