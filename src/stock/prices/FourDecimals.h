#pragma once

#include <QList>
#include <QtGlobal>

// A value kept as a fixed-point number with four decimals, as costs and prices are remembered
// at the start of an edit: a change below the fourth decimal is no change.
class FourDecimals {
public:
    FourDecimals() = default;
    static FourDecimals of(double value) { return FourDecimals(qRound64(value * kScale)); }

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
