/*
 * Parses filter specs of the form name=from..to into optional ranges: one per code or number pair,
 * plus a date pair for "change". It also checks the numeric pairs and builds the criteria header
 * of a listing. setFromText sets one filter per call; validate is a separate step covering only
 * mark up and mark down. criteriaText gives an empty string when no filter is set.
 */
#include "stock/listing/StockListingFilter.h"

namespace {

QString rangeText(const std::optional<StockRange> &range) {
    // An unset range still prints, as " To " alone.
    return range ? range->from + QStringLiteral(" To ") + range->to : QStringLiteral(" To ");
}

bool isNumber(const QString &text) {
    bool ok = false;
    // Surrounding spaces are ignored; an empty or non-numeric bound fails.
    text.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

// Position matters: index i of a name selects pairs[i] in setFromText. "change" is index 10, one
// past the ten pairs, so it is handled before the array is used.
QStringList StockListingFilter::rangeNames() {
    return {QStringLiteral("brand"),      QStringLiteral("category"), QStringLiteral("group"),
            QStringLiteral("department"), QStringLiteral("level"),    QStringLiteral("supplier"),
            QStringLiteral("markup"),     QStringLiteral("markdown"), QStringLiteral("shelf"),
            QStringLiteral("tax"),        QStringLiteral("change")};
}

bool StockListingFilter::setFromText(const QString &spec, QString *errorText) {
    const qsizetype equals = spec.indexOf(u'=');
    // ".." is searched only after the '=', and a missing '=' (-1) or an empty name ('=' at 0) is
    // refused. For "brand=A..C", equals is 5 and dots is 7.
    const qsizetype dots = spec.indexOf(QStringLiteral(".."), equals + 1);
    if (equals <= 0 || dots < 0) {
        *errorText = QStringLiteral("A filter reads name=from..to, not \"%1\".").arg(spec);
        return false;
    }
    const QString name = spec.left(equals).trimmed().toLower();
    // The bounds are not trimmed: "from" is the text between '=' and the first "..", and "to" is
    // everything after it. "brand=A..C" gives "A" and "C".
    const StockRange range{spec.mid(equals + 1, dots - equals - 1), spec.mid(dots + 2)};
    std::optional<StockRange> *pairs[] = {&brand,    &category, &group,    &department, &priceLevel,
                                          &supplier, &markUp,   &markDown, &shelf,      &taxCode};
    // The name is trimmed and lowercased first, so "Brand " matches "brand".
    const qsizetype index = rangeNames().indexOf(name);
    if (index < 0) {
        *errorText = QStringLiteral("Unknown filter \"%1\"; known: %2.")
                         .arg(name, rangeNames().join(QStringLiteral(", ")));
        return false;
    }
    if (name == QLatin1String("change")) {
        // Both dates must parse as yyyy-mm-dd, or the filter is refused and changeDates stays as
        // it was.
        const QDate from = QDate::fromString(range.from, Qt::ISODate);
        const QDate to = QDate::fromString(range.to, Qt::ISODate);
        if (!from.isValid() || !to.isValid()) {
            *errorText = QStringLiteral("The change filter takes dates as yyyy-mm-dd..yyyy-mm-dd.");
            return false;
        }
        changeDates = std::make_pair(from, to);
        return true;
    }
    *pairs[index] = range;
    return true;
}

bool StockListingFilter::isEmpty() const {
    return !brand && !category && !group && !department && !priceLevel && !supplier && !markUp &&
           !markDown && !shelf && !taxCode && !changeDates;
}

bool StockListingFilter::validate(QString *errorText) const {
    // Only mark up and mark down must be numbers; the code pairs accept any text.
    const std::pair<const char *, const std::optional<StockRange> *> typed[] = {
        {"Mark Up %", &markUp}, {"Mark Down %", &markDown}};
    for (const auto &[caption, range] : typed) {
        if (!*range)
            continue;
        // "from" is checked before "to", and only the first bad bound is reported.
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
    // The supplier listing always prints these four lines, set or not, and never brand, category,
    // group, department, shelf or tax.
    if (kind == StockListingKind::BySupplier) {
        // The price level line has always ended the other way round.
        return text + supplierLine.first + rangeText(supplier) + QStringLiteral("\r\n") +
               levelLine.first + rangeText(priceLevel) + QStringLiteral("\n\r") + markUpLine.first +
               rangeText(markUp) + QStringLiteral("\r\n") + markDownLine.first +
               rangeText(markDown);
    }
    // A grouped price listing shows supplier and no tax code, with shelf last. Every other listing
    // shows tax and no supplier. Each chosen line prints even when its range is unset.
    if (kind == StockListingKind::WithPrice && grouping != StockPriceGrouping::None)
        lines = {brandLine,    categoryLine, groupLine,    departmentLine, levelLine,
                 supplierLine, markUpLine,   markDownLine, shelfLine};
    else
        lines = {brandLine, categoryLine, groupLine,    departmentLine, shelfLine,
                 levelLine, markUpLine,   markDownLine, taxLine};
    QStringList parts;
    for (const Line &line : lines)
        parts.append(line.first + rangeText(*line.second));
    // Lines are joined by CRLF, with no break after the last one.
    return text + parts.join(QStringLiteral("\r\n"));
}
