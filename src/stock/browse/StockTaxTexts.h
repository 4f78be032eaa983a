#pragma once

#include <QString>

#include <optional>

class SqlRunner;

// What the stock window's tax page shows beside its boxes and pickers.
class StockTaxTexts {
public:
    struct Tax {
        QString description;
        double rate = 0.0;
    };
    // The POS tax of box n (1..4): "TAX1 - Service (6%)", or "N/A" when none is defined.
    static QString posTaxText(SqlRunner &sql, int box);
    // The purchase ("P") or sales ("S") tax of that code, nothing when there is none.
    static std::optional<Tax> tax(SqlRunner &sql, const QString &group, const QString &code);
};
