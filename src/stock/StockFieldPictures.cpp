/*
 * Records which numeric fields of each stock table use which number picture (cost, quantity,
 * amount or rate), and rounds values typed into them to that picture's decimals. The map is keyed
 * by table name. Its field lists include calculated fields that have no column. pictureOf looks a
 * field up, picture maps a kind to the pricing settings, and roundTypedValues hooks each real
 * column of a table.
 */
#include "stock/StockFieldPictures.h"

#include "columns/MAS_PURCHASE_AMOUNT.h"
#include "columns/MAS_STOCK.h"
#include "columns/MAS_STOCK_HM.h"
#include "columns/MAS_STOCK_PRICE.h"
#include "columns/MAS_STOCK_PURC_AMT.h"
#include "columns/MAS_STOCK_REORD.h"
#include "columns/MAS_STOCK_SUPP.h"
#include "columns/TMP_OPEN_BALANCE.h"
#include "data/table/Table.h"
#include "stock/prices/PriceRounding.h"

#include <QHash>

namespace {

using FieldPictures = QList<QPair<QString, StockPicture>>;

const QHash<QString, FieldPictures> &fieldPictures() {
    using enum StockPicture;
    // Built once on first use and kept for the life of the program.
    static const QHash<QString, FieldPictures> pictures = {
        {"MAS_STOCK",
         {{MAS_STOCK::M_UNITCOST, Cost},
          {MAS_STOCK::M_ORDERCOST, Cost},
          {MAS_STOCK::M_UNITCOST_OLD, Cost},
          {MAS_STOCK::M_RECVUNIT, Quantity},
          {MAS_STOCK::M_SALEUNIT, Quantity},
          {MAS_STOCK::M_ORDQTY, Quantity},
          {MAS_STOCK::M_MINLEVEL, Quantity},
          {MAS_STOCK::M_NORMLEVEL, Quantity},
          {MAS_STOCK::M_MAXLEVEL, Quantity},
          {MAS_STOCK::M_COMMISSION, Rate}}},
        {"MAS_STOCK_PRICE",
         {{"TOTAL_COST", Cost},
          {MAS_STOCK_PRICE::M_PROFIT, Cost},
          {MAS_STOCK_PRICE::M_TAX_AMT, Cost},
          {MAS_STOCK_PRICE::M_SUBTOTAL, Cost},
          {"PRICE_AFTER_TAX", Cost},
          {MAS_STOCK_PRICE::M_QTY, Quantity},
          {MAS_STOCK_PRICE::M_OFQTY, Quantity},
          {MAS_STOCK_PRICE::M_PRICE, Amount},
          {MAS_STOCK_PRICE::M_DISCAMT, Amount},
          {MAS_STOCK_PRICE::M_DISCPRICE, Amount},
          {MAS_STOCK_PRICE::M_PRICE_OLD, Amount},
          {MAS_STOCK_PRICE::M_DISCPRICE_OLD, Amount},
          {MAS_STOCK_PRICE::M_MARKUP, Rate},
          {MAS_STOCK_PRICE::M_MARKDOWN, Rate},
          {MAS_STOCK_PRICE::M_DISCPERC, Rate}}},
        {"MAS_STOCK_SUPP",
         {{MAS_STOCK_SUPP::M_ORDERCOST, Cost},
          {MAS_STOCK_SUPP::M_ORDERCOST2, Cost},
          {MAS_STOCK_SUPP::M_SPCORDERCOST, Cost}}},
        {"MAS_STOCK_HM",
         {{MAS_STOCK_HM::M_QTY, Quantity}, {"COMPONENT_UNITCOST", Cost}, {"TOTAL_COST", Cost}}},
        {"MAS_PURCHASE_AMOUNT",
         {{MAS_PURCHASE_AMOUNT::M_PRICEFROM, Amount}, {MAS_PURCHASE_AMOUNT::M_PRICETO, Amount}}},
        {"MAS_STOCK_REORD",
         {{MAS_STOCK_REORD::M_ORDQTY, Quantity},
          {MAS_STOCK_REORD::M_NORMLEVL, Quantity},
          {MAS_STOCK_REORD::M_MINLEVEL, Quantity},
          {MAS_STOCK_REORD::M_MAXLEVEL, Quantity}}},
        {"TMP_OPEN_BALANCE", {{TMP_OPEN_BALANCE::S_QTY, Quantity}}},
        {"MAS_STOCK_PURC_AMT",
         {{MAS_STOCK_PURC_AMT::M_QTY, Quantity}, {MAS_STOCK_PURC_AMT::M_PRICE, Amount}}},
    };
    return pictures;
}

} // namespace

std::optional<StockPicture> StockFieldPictures::pictureOf(const QString &table,
                                                          const QString &field) {
    // An unknown table yields an empty list and so no picture. Both the table name and the field
    // are upper-cased before they are compared.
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
    // Cost falls through to the final return, which also covers values outside the enum.
    case StockPicture::Cost:
        break;
    }
    return settings.pictures.cost;
}

void StockFieldPictures::roundTypedValues(Table &table, const PricingSettings &settings) {
    // Looked up with the definition's name as it stands, without the upper-casing pictureOf
    // applies.
    for (const auto &[field, kind] : fieldPictures().value(table.definition().name)) {
        if (!table.definition().column(field))
            continue; // a calculated field is never typed
        // The decimals are fixed now, but the settings are captured by reference, so they must
        // outlive the table's hooks.
        const int decimals = picture(kind, settings).decimals;
        table.onFieldChanged(field, [&settings, decimals](Table &row, const QString &name) {
            const QVariant typed = row.value(name);
            // A cleared field stays null rather than becoming zero.
            if (typed.isNull())
                return;
            const double rounded =
                roundByRule(typed.toDouble(), decimals, RoundingRule::General, settings);
            // With 2 decimals, 1.234 is written back as 1.23, while 1.23 returns here unchanged.
            if (rounded == typed.toDouble())
                return;
            // The field's events are suspended for this write so that the rounded value does not
            // set this hook off again.
            Table::FieldEventSuspension quiet(row, {name});
            row.setValue(name, rounded);
        });
    }
}
