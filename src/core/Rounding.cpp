#include "core/Rounding.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// The decimal range of a double: a step outside it is a caller's mistake.
constexpr int MaxDigitPosition = 308;
constexpr int MinDigitPosition = -324;

constexpr double Nudge = 0.000001;

// A finite non-zero double as sign, significant digits and exponent: value = digits x 10^exponent.
struct DecimalText {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

DecimalText shortestDecimal(double value) {
    char buffer[64];
    const auto converted =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view text(buffer, converted.ptr - buffer);

    DecimalText decimal;
    std::size_t position = 0;
    if (text[position] == '-') {
        decimal.negative = true;
        ++position;
    }
    const std::size_t exponentMark = text.find('e');
    int fractionDigits = 0;
    bool afterPoint = false;
    for (; position < exponentMark; ++position) {
        if (text[position] == '.') {
            afterPoint = true;
            continue;
        }
        decimal.digits += text[position];
        if (afterPoint)
            ++fractionDigits;
    }
    std::string_view exponentText = text.substr(exponentMark + 1);
    if (exponentText.front() == '+')
        exponentText.remove_prefix(1);
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    decimal.exponent = exponent - fractionDigits;
    return decimal;
}

// Called only when digits are dropped; the shortest text has no trailing zeros, so the dropped
// part is never zero.
bool awayFromZero(int mode, bool negative, char firstDropped) {
    switch (mode) {
    case RoundNearest:
        return firstDropped >= '5';
    case RoundDown:
        return negative;
    case RoundUp:
        return !negative;
    default:
        return false;
    }
}

} // namespace

bool RoundToMode(double value, int digitPosition, int mode, double *result) {
    if (!std::isfinite(value) || mode < RoundNearest || mode > RoundTruncate ||
        digitPosition < MinDigitPosition || digitPosition > MaxDigitPosition)
        return false;
    if (value == 0.0) {
        *result = 0.0;
        return true;
    }

    const DecimalText decimal = shortestDecimal(value);
    const int droppedCount = digitPosition - decimal.exponent;
    if (droppedCount <= 0) {
        *result = value; // already a whole multiple of the step
        return true;
    }

    const int digitCount = static_cast<int>(decimal.digits.size());
    const int keptCount = digitCount - droppedCount;
    std::uint64_t kept = 0;
    for (int i = 0; i < keptCount; ++i)
        kept = kept * 10 + (decimal.digits[i] - '0');
    // When every digit lies below the step, the first dropped digit is an implied leading zero.
    const char firstDropped = keptCount >= 0 ? decimal.digits[keptCount] : '0';
    if (awayFromZero(mode, decimal.negative, firstDropped))
        ++kept;
    if (kept == 0) {
        *result = 0.0;
        return true;
    }

    const std::string text =
        (decimal.negative ? "-" : "") + std::to_string(kept) + "e" + std::to_string(digitPosition);
    double rounded = 0.0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), rounded);
    if (parsed.ec != std::errc() || !std::isfinite(rounded))
        return false;
    *result = rounded;
    return true;
}

double roundValue(double value, int digits, int mode, bool enabled) {
    if (!enabled || value == 0.0)
        return value;
    // Truncation moves toward zero, so its nudge must point away from zero: nudging a negative
    // value upwards would truncate -10.00 to -9.99.
    double nudged = value + Nudge;
    if (mode == RoundUp || (mode == RoundTruncate && value < 0.0))
        nudged = value - Nudge;
    double rounded = 0.0;
    if (!RoundToMode(nudged, digits, mode, &rounded))
        return value;
    return rounded;
}
