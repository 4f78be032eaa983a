#include "stock/StockFieldPictures.h"

#include "data/table/Table.h"
#include "stock/prices/PriceRounding.h"

#include <QHash>

namespace {

using FieldPictures = QList<QPair<QString, StockPicture>>;

const QHash<QString, FieldPictures> &fieldPictures() {
    using enum StockPicture;
    static const QHash<QString, FieldPictures> pictures = {
        {"MAS_STOCK",
         {{"M_UNITCOST", Cost},
          {"M_ORDERCOST", Cost},
          {"M_UNITCOST_OLD", Cost},
          {"M_RECVUNIT", Quantity},
          {"M_SALEUNIT", Quantity},
          {"M_ORDQTY", Quantity},
          {"M_MINLEVEL", Quantity},
          {"M_NORMLEVEL", Quantity},
          {"M_MAXLEVEL", Quantity},
          {"M_COMMISSION", Rate}}},
        {"MAS_STOCK_PRICE",
         {{"TOTAL_COST", Cost},
          {"M_PROFIT", Cost},
          {"M_TAX_AMT", Cost},
          {"M_SUBTOTAL", Cost},
          {"PRICE_AFTER_TAX", Cost},
          {"M_QTY", Quantity},
          {"M_OFQTY", Quantity},
          {"M_PRICE", Amount},
          {"M_DISCAMT", Amount},
          {"M_DISCPRICE", Amount},
          {"M_PRICE_OLD", Amount},
          {"M_DISCPRICE_OLD", Amount},
          {"M_MARKUP", Rate},
          {"M_MARKDOWN", Rate},
          {"M_DISCPERC", Rate}}},
        {"MAS_STOCK_SUPP",
         {{"M_ORDERCOST", Cost}, {"M_ORDERCOST2", Cost}, {"M_SPCORDERCOST", Cost}}},
        {"MAS_STOCK_HM", {{"M_QTY", Quantity}, {"COMPONENT_UNITCOST", Cost}, {"TOTAL_COST", Cost}}},
        {"MAS_PURCHASE_AMOUNT", {{"M_PRICEFROM", Amount}, {"M_PRICETO", Amount}}},
        {"MAS_STOCK_PURC_AMT", {{"M_QTY", Quantity}, {"M_PRICE", Amount}}},
    };
    return pictures;
}

} // namespace

std::optional<StockPicture> StockFieldPictures::pictureOf(const QString &table,
                                                          const QString &field) {
    for (const auto &[name, kind] : fieldPictures().value(table.toUpper())) {
        if (name == field.toUpper())
            return kind;
    }
    return std::nullopt;
}

const NumberPicture &StockFieldPictures::picture(StockPicture kind,
                                                 const PricingSettings &settings) {
    switch (kind) {
    case StockPicture::Quantity:
        return settings.pictures.quantity;
    case StockPicture::Amount:
        return settings.pictures.amount;
    case StockPicture::Rate:
        return settings.pictures.rate;
    case StockPicture::Cost:
        break;
    }
    return settings.pictures.cost;
}

void StockFieldPictures::roundTypedValues(Table &table, const PricingSettings &settings) {
    for (const auto &[field, kind] : fieldPictures().value(table.definition().name)) {
        if (!table.definition().column(field))
            continue; // a calculated field is never typed
        const int decimals = picture(kind, settings).decimals;
        table.onFieldChanged(field, [&settings, decimals](Table &row, const QString &name) {
            const QVariant typed = row.value(name);
            if (typed.isNull())
                return;
            const double rounded =
                roundByRule(typed.toDouble(), decimals, RoundingRule::General, settings);
            if (rounded == typed.toDouble())
                return;
            Table::FieldEventSuspension quiet(row, {name});
            row.setValue(name, rounded);
        });
    }
}
