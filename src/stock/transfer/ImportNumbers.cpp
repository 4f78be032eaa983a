#include "stock/transfer/ImportNumbers.h"

#include <QLocale>

#include <cmath>

std::optional<double> importNumber(const QString &text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    double value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok)
        value = QLocale::system().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString notANumberText(const QString &place, const QString &value) {
    return QStringLiteral("%1: \"%2\" is not a number.").arg(place, value);
}
