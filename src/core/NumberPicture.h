#pragma once

#include <QString>

// A display picture of the configuration ("0.00", "#,##0") with the values every window
// derives from it once.
struct NumberPicture {
    QString picture;         // as configured, upper-cased
    int decimals = 0;        // characters after the last "."
    QString standardPicture; // "##0" plus "." and one "0" per decimal: the edit picture
    int roundingDigit = 0;   // -decimals, the digit position the rounding helper takes

    static NumberPicture fromPicture(const QString &configured);

    friend bool operator==(const NumberPicture &, const NumberPicture &) = default;
};

struct NumberPictures {
    NumberPicture quantity;
    NumberPicture amount;
    NumberPicture exchange;
    NumberPicture rate;
    NumberPicture variance;
    NumberPicture cost;
    NumberPicture tax;

    friend bool operator==(const NumberPictures &, const NumberPictures &) = default;
};
