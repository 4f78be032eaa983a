#pragma once

#include <QString>

#include <optional>

class Table;
struct NumberPicture;
struct PricingSettings;

// The four number pictures the stock fields are shown, typed and rounded in.
enum class StockPicture { Quantity, Amount, Rate, Cost };

// Which picture each numeric field of the stock tables follows: the window shows and edits the
// field in it, and a typed value is rounded to its decimals (general rounding) before anything
// follows from it.
class StockFieldPictures {
public:
    // Nothing for a field that follows no picture.
    static std::optional<StockPicture> pictureOf(const QString &table, const QString &field);
    static const NumberPicture &picture(StockPicture kind, const PricingSettings &settings);
    // Rounds what is typed into the table's picture fields. Attach before any rule that reads
    // those fields, so the rules see the rounded value.
    static void roundTypedValues(Table &table, const PricingSettings &settings);
};
