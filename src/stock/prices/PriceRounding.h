#pragma once

#include "stock/prices/PriceRow.h"

#include <QString>

#include <optional>

// General rounding applies GENERAL_ROUNDING_METHOD when GENERAL_ROUNDING_CALCULATION is on,
// price rounding PRICE_ROUNDING_METHOD when PRICE_ROUNDING_CALCULATION is on; fixed rounding
// always rounds to the nearest.
enum class RoundingRule { General, Price, Fixed };

// value rounded to the given number of decimals under the rule; unchanged when the rule is
// switched off or the rounding fails.
double roundByRule(double value, int decimals, RoundingRule rule, const PricingSettings &settings);

// The decimals a total cost or total price shows, read from the shape of its picture: a "."
// fifth-, fourth-, third- or second-last gives 4, 3, 2 or 1; otherwise a picture ending in "0"
// gives 0. Empty for a picture that fits none of these.
std::optional<int> totalDisplayDecimals(const QString &picture);

// A total shown with thousands separators and the decimals of its picture; empty when the
// picture gives no decimals.
QString formatTotal(double value, const QString &picture);
