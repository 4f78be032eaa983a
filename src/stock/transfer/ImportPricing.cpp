/*
 * Works out a price row's subtotal, tax, profit, mark-up and mark-down from an imported price,
 * cost and tax rate, and names the first figure that came out infinite or NaN so the row can be
 * refused. Text imports get both tax readings kept to two decimals; spreadsheet imports get one
 * reading rounded by the pricing settings' general rule.
 */
#include "stock/transfer/ImportPricing.h"

#include "stock/prices/PriceRounding.h"

#include <cmath>

namespace {

// Nearest rounding at two decimals through roundValue; every TextImportPrice figure passes through
// here.
double twoDecimals(double value) {
    return roundValue(value, -2, RoundNearest, true);
}

// Profit and margins of a price before tax over a cost; a cost of 0 (or below) is all profit.
TextImportPrice::Figures margins(double subtotal, double tax, double cost) {
    TextImportPrice::Figures figures;
    figures.subtotal = twoDecimals(subtotal);
    figures.tax = twoDecimals(tax);
    figures.profit = twoDecimals(subtotal - cost);
    // Subtotal 12, cost 10: profit 2, mark-up 20, mark-down 16.67; with no positive subtotal the
    // mark-down is 0.
    figures.markup = cost > 0.0 ? twoDecimals((subtotal - cost) / cost * 100.0) : 100.0;
    figures.markdown = subtotal > 0.0 ? twoDecimals((subtotal - cost) / subtotal * 100.0) : 0.0;
    return figures;
}

// The first of the named figures that is not a finite number, or empty.
QString firstUnstorable(std::initializer_list<std::pair<double, const char *>> figures) {
    for (const auto &[value, name] : figures) {
        if (!std::isfinite(value))
            return QLatin1String(name);
    }
    return {};
}

QString unstorable(const TextImportPrice::Figures &figures) {
    return firstUnstorable({{figures.subtotal, "subtotal"},
                            {figures.tax, "tax amount"},
                            {figures.profit, "profit"},
                            {figures.markup, "mark-up"},
                            {figures.markdown, "mark-down"}});
}

} // namespace

QString TextImportPrice::unstorableFigure() const {
    // The tax-on-top set is checked first; the tax-included set is reported only when the first is
    // all finite.
    const QString onTop = unstorable(taxOnTop);
    return onTop.isEmpty() ? unstorable(taxIncluded) : onTop;
}

QString SheetImportPrice::unstorableFigure() const {
    return firstUnstorable({{subtotal, "subtotal"},
                            {tax, "tax amount"},
                            {profit, "profit"},
                            {markup, "mark-up"},
                            {markdown, "mark-down"}});
}

QString unstorableFigureText(const QString &place, double price, double cost,
                             const QString &figure) {
    return QStringLiteral("%1: price %2 with cost %3 gives a %4 too large to store.")
        .arg(place, QString::number(price, 'g', 15), QString::number(cost, 'g', 15), figure);
}

TextImportPrice textImportPrice(double price, double cost, double rate) {
    // Rate 10, price 110: tax on top 11; net 100 with included tax 10. A zero rate leaves the
    // price as the net and both taxes 0.
    const double tax = rate != 0.0 ? rate / 100.0 * price : 0.0;
    const double net = rate != 0.0 ? price / ((100.0 + rate) / 100.0) : price;
    const double includedTax = rate != 0.0 ? rate / 100.0 * net : 0.0;
    TextImportPrice figures;
    figures.taxOnTop = margins(price, tax, cost);
    figures.taxIncluded = margins(net, includedTax, cost);
    return figures;
}

SheetImportPrice sheetImportPrice(double price, double cost, double rate, bool taxInclusive,
                                  const PricingSettings &settings) {
    SheetImportPrice row;
    row.subtotal = price;
    // Price 110, rate 10 and tax inclusive give subtotal 100 and tax 10; otherwise the tax is
    // added on the price. Subtotal and tax are left unrounded.
    if (rate != 0.0 && taxInclusive) {
        row.subtotal = price / ((rate + 100.0) / 100.0);
        row.tax = price - row.subtotal;
    } else if (rate != 0.0) {
        row.tax = rate / 100.0 * price;
    }
    const NumberPictures &pictures = settings.pictures;
    row.profit =
        roundByRule(row.subtotal - cost, pictures.cost.decimals, RoundingRule::General, settings);
    // A zero cost returns at once, with mark-up 100 and mark-down left at 0.
    if (cost == 0.0) {
        row.markup = 100.0;
        return row;
    }
    row.markup = roundByRule(row.profit / cost * 100.0, pictures.rate.decimals,
                             RoundingRule::General, settings);
    // Mark-down stays 0 when the cost exceeds the subtotal or the subtotal is 0; cost 80 and
    // subtotal 100 give mark-up 25 and mark-down 20.
    if (cost <= row.subtotal && row.subtotal != 0.0)
        row.markdown = roundByRule(row.profit / row.subtotal * 100.0, pictures.rate.decimals,
                                   RoundingRule::General, settings);
    return row;
}
