#include "stock/listing/StockListingFilter.h"

namespace {

QString rangeText(const std::optional<StockRange> &range) {
    return range ? range->from + QStringLiteral(" To ") + range->to : QStringLiteral(" To ");
}

bool isNumber(const QString &text) {
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

bool StockListingFilter::isEmpty() const {
    return !brand && !category && !group && !department && !priceLevel && !supplier && !markUp &&
           !markDown && !shelf && !taxCode && !changeDates;
}

bool StockListingFilter::validate(QString *errorText) const {
    const std::pair<const char *, const std::optional<StockRange> *> typed[] = {
        {"Mark Up %", &markUp}, {"Mark Down %", &markDown}};
    for (const auto &[caption, range] : typed) {
        if (!*range)
            continue;
        for (const QString &bound : {(*range)->from, (*range)->to}) {
            if (!isNumber(bound)) {
                *errorText = QStringLiteral("%1 must be a number: \"%2\" is not one.")
                                 .arg(QLatin1String(caption), bound);
                return false;
            }
        }
    }
    return true;
}

QString StockListingFilter::criteriaText(StockListingKind kind, StockPriceGrouping grouping) const {
    if (isEmpty())
        return {};
    using Line = std::pair<QString, const std::optional<StockRange> *>;
    QList<Line> lines;
    const Line brandLine{QStringLiteral("Brand       : "), &brand};
    const Line categoryLine{QStringLiteral("Category    : "), &category};
    const Line groupLine{QStringLiteral("Group       : "), &group};
    const Line departmentLine{QStringLiteral("Department  : "), &department};
    const Line shelfLine{QStringLiteral("Shelf       : "), &shelf};
    const Line levelLine{QStringLiteral("Price Level : "), &priceLevel};
    const Line supplierLine{QStringLiteral("Supplier    : "), &supplier};
    const Line markUpLine{QStringLiteral("Mark Up %   : "), &markUp};
    const Line markDownLine{QStringLiteral("Mark Down % : "), &markDown};
    const Line taxLine{QStringLiteral("Tax Code    : "), &taxCode};
    QString text = QStringLiteral("Filter Criteria :-\r\n");
    if (kind == StockListingKind::BySupplier) {
        // The price level line has always ended the other way round.
        return text + supplierLine.first + rangeText(supplier) + QStringLiteral("\r\n") +
               levelLine.first + rangeText(priceLevel) + QStringLiteral("\n\r") + markUpLine.first +
               rangeText(markUp) + QStringLiteral("\r\n") + markDownLine.first +
               rangeText(markDown);
    }
    if (kind == StockListingKind::WithPrice && grouping != StockPriceGrouping::None)
        lines = {brandLine,    categoryLine, groupLine,    departmentLine, levelLine,
                 supplierLine, markUpLine,   markDownLine, shelfLine};
    else
        lines = {brandLine, categoryLine, groupLine,    departmentLine, shelfLine,
                 levelLine, markUpLine,   markDownLine, taxLine};
    QStringList parts;
    for (const Line &line : lines)
        parts.append(line.first + rangeText(*line.second));
    return text + parts.join(QStringLiteral("\r\n"));
}
