/*
 * Rounds amounts under the configured rules and works out how many decimals a total's display
 * picture shows, then formats totals with them.
 */
#include "stock/prices/PriceRounding.h"

#include "core/NumberFormat.h"

double roundByRule(double value, int decimals, RoundingRule rule, const PricingSettings &settings) {
    switch (rule) {
    case RoundingRule::General:
        return roundValue(value, -decimals, settings.generalRoundingMethod,
                          settings.generalRoundingCalculation);
    case RoundingRule::Price:
        return roundValue(value, -decimals, settings.priceRoundingMethod,
                          settings.priceRoundingCalculation);
    case RoundingRule::Fixed:
        break;
    }
    // Fixed ignores the settings: it always rounds to the nearest, with the calculation switch
    // passed as on.
    return roundValue(value, -decimals, RoundNearest, true);
}

std::optional<int> totalDisplayDecimals(const QString &picture) {
    constexpr int MostDecimals = 4;
    for (int decimals = MostDecimals; decimals >= 1; --decimals) {
        // Looks for the "." counting back from the end. For example, "#,##0.00" has size 8, so for
        // 2 decimals the position is 8-1-2=5, which holds ".", giving 2.
        const qsizetype point = picture.size() - 1 - decimals;
        if (point >= 0 && picture.at(point) == u'.')
            return decimals;
    }
    // A picture with no point that ends in "0", such as "#,##0", shows whole numbers.
    if (picture.endsWith(u'0'))
        return 0;
    return std::nullopt;
}

QString formatTotal(double value, const QString &picture) {
    const std::optional<int> decimals = totalDisplayDecimals(picture);
    if (!decimals)
        return {};
    QString grouped = QStringLiteral("#,##0");
    if (*decimals > 0)
        grouped += u'.' + QString(*decimals, u'0');
    return formatNumber(value, grouped);
}
