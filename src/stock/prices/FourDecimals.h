#pragma once

#include <QList>
#include <QtGlobal>

#include <algorithm>
#include <cmath>

// A value kept as a fixed-point number with four decimals, as costs and prices are remembered
// at the start of an edit: a change below the fourth decimal is no change.
class FourDecimals {
public:
    // The largest amount kept to the fourth decimal exactly (a double holds 15 to 16 digits);
    // a larger one is refused where it is typed.
    static constexpr double kLargest = 99999999999.9999;

    FourDecimals() = default;
    // A value beyond kLargest (stored before the bound, or by another program) is taken as
    // kLargest rather than overflowing the conversion.
    static FourDecimals of(double value) {
        return FourDecimals(qRound64(std::clamp(value, -kLargest, kLargest) * kScale));
    }
    static bool holds(double value) { return std::abs(value) <= kLargest; }

    double value() const { return double(m_units) / kScale; }

    // Amounts added up at four decimals, so binary fractions never add up to a stray last digit.
    static double sum(const QList<double> &values) {
        qint64 units = 0;
        for (double value : values)
            units += of(value).m_units;
        return FourDecimals(units).value();
    }

    friend bool operator==(FourDecimals, FourDecimals) = default;

private:
    static constexpr double kScale = 10000.0;
    explicit FourDecimals(qint64 units) : m_units(units) {}
    qint64 m_units = 0;
};
