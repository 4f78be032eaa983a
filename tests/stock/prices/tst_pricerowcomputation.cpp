/*
 * Checks the price-row recomputations. Each test starts from a PriceRow and runs the function for
 * the field the user typed into. It passes a PricingContext built from a unit cost, a main or
 * child kind and the rounding switches, then compares every column with an expected row. typeInto
 * and typeIntoOffer map field names to those functions. Accepted rows must come back with no
 * refusal. Refused rows must return the given message and leave the row as it was.
 */
#include "stock/prices/PriceRowComputation.h"

#include "stock/prices/PricingFixture.h"

#include <QTest>

// QTest data columns and QFETCH need these types registered with the meta-type system.
Q_DECLARE_METATYPE(PriceRow)
Q_DECLARE_METATYPE(PriceOffer)

class TestPriceRowComputation : public QObject {
    Q_OBJECT

private slots:
    void accepted_data();
    void accepted();
    void refused_data();
    void refused();
    void offer_data();
    void offer();
    void calculatedFields_data();
    void calculatedFields();
    void costAndRatePicturesApart();
    void salesTaxPicked();
};

namespace {

constexpr int Off = -1; // price rounding switched off

// These are compared character for character with refusal->message, so the CR LF between title and
// body must match.
const QString QtyIsZero = QStringLiteral("Qty Is Zero !\r\nZero Quantity is not acceptable.");
const QString QtyMoreThanOfQty =
    QStringLiteral("Qty More Than Of Qty !\r\nQuantity must be less than Of Ouantity.");
const QString InvalidMarkdown =
    QStringLiteral("Invalid Mark Down !\r\nMark down must be less than 100%.");

// Runs the computation of the field the user typed into.
std::optional<PricingRefusal> typeInto(const QString &field, PriceRow &row,
                                       const PricingContext &context) {
    // Only mark-up, mark-down, quantity and of-quantity can refuse. The price, profit,
    // tax-inclusive and unit-cost branches fall through to nullopt. An unknown name stops the run
    // through qFatal rather than passing unnoticed.
    if (field == u"M_PRICE")
        recomputeFromPrice(row, context);
    else if (field == u"M_PROFIT")
        recomputeFromProfit(row, context);
    else if (field == u"M_MARKUP")
        return recomputeFromMarkup(row, context);
    else if (field == u"M_MARKDOWN")
        return recomputeFromMarkdown(row, context);
    else if (field == u"M_QTY")
        return recomputeFromQuantity(row, context);
    else if (field == u"M_OFQTY")
        return checkOfQuantity(row);
    else if (field == u"M_TAX_INCLUSIVE")
        recomputeFromTaxInclusive(row, context);
    else if (field == u"M_UNITCOST")
        recomputeFromUnitCost(row, context);
    else
        qFatal("unknown field");
    return std::nullopt;
}

void typeIntoOffer(const QString &field, PriceOffer &offer, double price,
                   const PricingSettings &settings) {
    // Any other field name, such as M_DISCPRICE in the tables, goes to recomputeFromOfferPrice.
    if (field == u"M_DISCAMT")
        recomputeFromDiscountAmount(offer, price, settings);
    else if (field == u"M_DISCPERC")
        recomputeFromDiscountPercent(offer, price, settings);
    else
        recomputeFromOfferPrice(offer, price, settings);
}

// Unrounded results carry binary noise far below a millionth of a cent.
bool sameValue(double actual, double expected) {
    // The tolerance is absolute, so unrounded expectations such as 6.542056074766349 must be
    // written with enough digits to land within 1e-9.
    return qAbs(actual - expected) < 1e-9;
}

// Printing both values at 17 significant digits shows which digit differs on a near-miss.
void compareValue(const char *column, double actual, double expected) {
    QVERIFY2(sameValue(actual, expected), qPrintable(QStringLiteral("%1 is %2, expected %3")
                                                         .arg(QLatin1String(column))
                                                         .arg(actual, 0, 'g', 17)
                                                         .arg(expected, 0, 'g', 17)));
}

// columns names discPerc, discAmt and discPrice in that order, so the first and second offer share
// this check under their own labels.
void compareOffer(const char *columns[3], const PriceOffer &actual, const PriceOffer &expected) {
    compareValue(columns[0], actual.discPerc, expected.discPerc);
    compareValue(columns[1], actual.discAmt, expected.discAmt);
    compareValue(columns[2], actual.discPrice, expected.discPrice);
}

// taxInclusive is the only field compared exactly. Every numeric column goes through the 1e-9
// tolerance.
void compareRow(const PriceRow &actual, const PriceRow &expected) {
    compareValue("M_QTY", actual.qty, expected.qty);
    compareValue("M_OFQTY", actual.ofQty, expected.ofQty);
    compareValue("M_PRICE", actual.price, expected.price);
    compareValue("M_TAX_RATE", actual.taxRate, expected.taxRate);
    QCOMPARE(actual.taxInclusive, expected.taxInclusive);
    compareValue("M_TAX_AMT", actual.taxAmt, expected.taxAmt);
    compareValue("M_SUBTOTAL", actual.subtotal, expected.subtotal);
    compareValue("M_PROFIT", actual.profit, expected.profit);
    compareValue("M_MARKUP", actual.markup, expected.markup);
    compareValue("M_MARKDOWN", actual.markdown, expected.markdown);
    const char *first[3] = {"M_DISCPERC", "M_DISCAMT", "M_DISCPRICE"};
    compareOffer(first, actual.offer, expected.offer);
    const char *second[3] = {"M_DISCPERC2", "M_DISCAMT2", "M_DISCPRICE2"};
    compareOffer(second, actual.offer2, expected.offer2);
}

// Starts from twoDecimalPricing and overrides only the switches, so general rounding keeps its
// nearest method. An Off price rounding stores RoundNearest as the unused method.
PricingContext pricingContext(double unitCost, bool child, bool generalRounding,
                              int priceRounding) {
    PricingContext context;
    context.settings = twoDecimalPricing();
    context.settings.generalRoundingCalculation = generalRounding;
    context.settings.priceRoundingCalculation = priceRounding != Off;
    context.settings.priceRoundingMethod = priceRounding == Off ? RoundNearest : priceRounding;
    context.unitCost = unitCost;
    context.kind = child ? PriceRowKind::Child : PriceRowKind::Main;
    return context;
}

} // namespace

// Rows are written in column order: qty, ofQty, price, taxRate, taxInclusive, taxAmt, subtotal,
// profit, markup, markdown, offer {discPerc, discAmt, discPrice}, offer2.
void TestPriceRowComputation::accepted_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("unitCost");
    QTest::addColumn<bool>("child");
    QTest::addColumn<bool>("generalRounding");
    QTest::addColumn<int>("priceRounding");
    QTest::addColumn<PriceRow>("before");
    QTest::addColumn<PriceRow>("expected");

    // Expected offers keep the typed discPrice and derive the rest. For example, 10.70 - 9.70 =
    // 1.00 off, which is 1.00 / 10.70 = 9.35 %. Against 10.00 before tax the same offer is 0.30
    // off, or 3 %.
    const PriceOffer offer970{0, 0, 9.70};
    const PriceOffer offer970Refreshed{9.35, 1.00, 9.70}; // against a 10.70 selling price
    const PriceOffer offer970BeforeTax{3, 0.30, 9.70};    // against a 10.00 price before tax
    const PriceOffer offer9{0, 0, 9};
    const PriceOffer offer9Refreshed{10, 1, 9}; // against a 10.00 selling price
    // With general rounding off, 1.00 / 10.70 × 100 stays at 9.345794392523366.
    const PriceOffer unrounded{9.345794392523366, 1.0, 9.70};

    // Selling price typed. The offer is measured against the price before tax.
    QTest::newRow("price 10.70 tax inclusive")
        << "M_PRICE" << 10.0 << false << true << Off
        << PriceRow{1, 1, 10.70, 7, true, 0, 0, 0, 0, 0, offer970, {}}
        << PriceRow{1, 1, 10.70, 7, true, 0.70, 10.00, 0, 0, 0, offer970BeforeTax, {}};
    // On an exclusive row 10.70 is the price before tax. Tax 10.70 × 7 % = 0.749 shows as 0.75,
    // profit is 10.70 - 10 = 0.70 and mark-up is 7 %. Mark-down is 0.70 / 10.70 = 6.54 %.
    QTest::newRow("price 10.70 tax exclusive")
        << "M_PRICE" << 10.0 << false << true << Off
        << PriceRow{1, 1, 10.70, 7, false, 0, 0, 0, 0, 0, offer970, {}}
        << PriceRow{1, 1, 10.70, 7, false, 0.75, 10.70, 0.70, 7, 6.54, offer970Refreshed, {}};
    // With general rounding off, tax stays 0.749 and mark-down 6.542056…, while price, profit and
    // mark-up are exact anyway.
    QTest::newRow("price 10.70 tax exclusive, general rounding off")
        << "M_PRICE" << 10.0 << false << false << Off
        << PriceRow{1, 1, 10.70, 7, false, 0, 0, 0, 0, 0, offer970, {}}
        << PriceRow{1, 1, 10.70, 7, false, 0.749, 10.70, 0.70, 7, 6.542056074766349, unrounded, {}};
    // Price 0 on cost 8 gives profit -8 and mark-up -100 %. Mark-down and offer % stay 0 instead
    // of dividing by the zero price. The offer amount becomes 0 - 5 = -5.
    QTest::newRow("price 0 leaves mark-down and offer % at 0")
        << "M_PRICE" << 8.0 << false << true << Off
        << PriceRow{1, 1, 0, 0, false, 0, 0, 0, 0, 0, {0, 0, 5}, {}}
        << PriceRow{1, 1, 0, 0, false, 0, 0, -8, -100, 0, {0, -5, 5}, {}};
    // A child row expects the same numbers as the main row at price 0.
    QTest::newRow("child price 0 leaves offer % at 0")
        << "M_PRICE" << 8.0 << true << true << Off
        << PriceRow{1, 1, 0, 0, false, 0, 0, 0, 0, 0, {0, 0, 5}, {}}
        << PriceRow{1, 1, 0, 0, false, 0, 0, -8, -100, 0, {0, -5, 5}, {}};
    // A child row takes the discount off the selling price but measures its percentage against
    // the price before tax.
    QTest::newRow("child price measures margins against the selling price")
        << "M_PRICE" << 10.0 << true << true << Off
        << PriceRow{1, 1, 10.70, 7, true, 0, 0, 0, 0, 0, offer970, {}}
        << PriceRow{1, 1, 10.70, 7, true, 0.70, 10.00, 0.70, 7, 6.54, {10, 1.00, 9.70}, {}};

    // Profit, mark-up and mark-down typed.
    QTest::newRow("profit 2 on cost 8")
        << "M_PROFIT" << 8.0 << false << true << Off
        << PriceRow{1, 1, 0, 0, false, 0, 0, 2, 0, 0, offer9, {}}
        << PriceRow{1, 1, 10, 0, false, 0, 10, 2, 25, 20, offer9Refreshed, {}};
    // A mark-up of 25 % on cost 8 gives 8 × 1.25 = 10, profit 2 and mark-down 2 / 10 = 20 %. The
    // 9.00 offer becomes 1.00 off, or 10 %.
    QTest::newRow("mark-up 25 on cost 8")
        << "M_MARKUP" << 8.0 << false << true << Off
        << PriceRow{1, 1, 0, 0, false, 0, 0, 0, 25, 0, offer9, {}}
        << PriceRow{1, 1, 10, 0, false, 0, 10, 2, 25, 20, offer9Refreshed, {}};
    // A mark-down of 20 % makes the profit a fifth of the price: 8 / (1 - 0.20) = 10.
    QTest::newRow("mark-down 20 on cost 8")
        << "M_MARKDOWN" << 8.0 << false << true << Off
        << PriceRow{1, 1, 0, 0, false, 0, 0, 0, 0, 20, offer9, {}}
        << PriceRow{1, 1, 10, 0, false, 0, 10, 2, 25, 20, offer9Refreshed, {}};
    // A negative mark-down prices below cost: 8 / 1.25 = 6.40, profit -1.60, mark-up -20 %. The
    // 6.00 offer is 0.40 off, or 6.25 %.
    QTest::newRow("mark-down below cost")
        << "M_MARKDOWN" << 8.0 << false << true << Off
        << PriceRow{1, 1, 0, 0, false, 0, 0, 0, 0, -25, {0, 0, 6}, {}}
        << PriceRow{1, 1, 6.40, 0, false, 0, 6.40, -1.60, -20, -25, {6.25, 0.40, 6}, {}};
    // Mark-up 0 on cost 10 gives 10 before tax. The inclusive 7 % rate then makes the selling
    // price 10.70 with 0.70 of tax.
    QTest::newRow("mark-up adds tax on an inclusive row")
        << "M_MARKUP" << 10.0 << false << true << Off
        << PriceRow{1, 1, 0, 7, true, 0, 0, 0, 0, 0, offer970, {}}
        << PriceRow{1, 1, 10.70, 7, true, 0.70, 10, 0, 0, 0, offer970Refreshed, {}};
    // Profit 0.70 on cost 10 sets the exclusive price to 10.70, and its tax 0.749 shows as 0.75.
    QTest::newRow("profit on an exclusive row")
        << "M_PROFIT" << 10.0 << false << true << Off
        << PriceRow{1, 1, 0, 7, false, 0, 0, 0.70, 0, 0, offer970, {}}
        << PriceRow{1, 1, 10.70, 7, false, 0.75, 10.70, 0.70, 7, 6.54, offer970Refreshed, {}};
    // Mark-up 25.0125 % on cost 8 gives 10.001, and round-up takes it to 10.01. Profit becomes
    // 2.01 and mark-down 2.01 / 10.01 = 20.08 %. The 9.00 offer is 1.01 off, or 10.09 %.
    QTest::newRow("price round up takes 10.001 to 10.01")
        << "M_MARKUP" << 8.0 << false << true << int(RoundUp)
        << PriceRow{1, 1, 0, 0, false, 0, 0, 0, 25.0125, 0, offer9, {}}
        << PriceRow{1, 1, 10.01, 0, false, 0, 10.01, 2.01, 25.0125, 20.08, {10.09, 1.01, 9}, {}};
    // Under round-up an exact 10.00 stays 10.00 rather than moving a cent.
    QTest::newRow("price round up keeps 10.00")
        << "M_MARKUP" << 8.0 << false << true << int(RoundUp)
        << PriceRow{1, 1, 0, 0, false, 0, 0, 0, 25, 0, offer9, {}}
        << PriceRow{1, 1, 10, 0, false, 0, 10, 2, 25, 20, offer9Refreshed, {}};
    // Mark-up 25.0875 % on cost 8 gives 10.007, and nearest takes it to 10.01.
    QTest::newRow("price round nearest takes 10.007 to 10.01")
        << "M_MARKUP" << 8.0 << false << true << int(RoundNearest)
        << PriceRow{1, 1, 0, 0, false, 0, 0, 0, 25.0875, 0, offer9, {}}
        << PriceRow{1, 1, 10.01, 0, false, 0, 10.01, 2.01, 25.0875, 20.08, {10.09, 1.01, 9}, {}};
    // Round-down takes 10.007 to 10.00, and the typed mark-up 25.0875 is kept as typed.
    QTest::newRow("price round down takes 10.007 to 10.00")
        << "M_MARKUP" << 8.0 << false << true << int(RoundDown)
        << PriceRow{1, 1, 0, 0, false, 0, 0, 0, 25.0875, 0, offer9, {}}
        << PriceRow{1, 1, 10, 0, false, 0, 10, 2, 25.0875, 20, offer9Refreshed, {}};
    // A child row stores the marked-up 10 as its price and leaves subtotal and tax at 0, even with
    // an inclusive 7 % rate.
    QTest::newRow("child mark-up sets the selling price without tax split")
        << "M_MARKUP" << 8.0 << true << true << Off
        << PriceRow{1, 1, 0, 7, true, 0, 0, 0, 25, 0, offer9, {}}
        << PriceRow{1, 1, 10, 7, true, 0, 0, 2, 25, 20, offer9Refreshed, {}};
    // As on the main row, profit 2 on cost 8 gives price 10, but the child subtotal stays 0.
    QTest::newRow("child profit") << "M_PROFIT" << 8.0 << true << true << Off
                                  << PriceRow{1, 1, 0, 0, false, 0, 0, 2, 0, 0, offer9, {}}
                                  << PriceRow{1, 1, 10, 0,  false,           0,
                                              0, 2, 25, 20, offer9Refreshed, {}};
    // A child mark-down also leaves the subtotal at 0 while filling price and margins.
    QTest::newRow("child mark-down")
        << "M_MARKDOWN" << 8.0 << true << true << Off
        << PriceRow{1, 1, 0, 0, false, 0, 0, 0, 0, 20, offer9, {}}
        << PriceRow{1, 1, 10, 0, false, 0, 0, 2, 25, 20, offer9Refreshed, {}};

    // Quantities.
    QTest::newRow("quantity 2 doubles the cost")
        << "M_QTY" << 5.0 << false << true << Off
        << PriceRow{2, 3, 12, 0, false, 0, 12, 7, 140, 58.33, {}, {}}
        << PriceRow{2, 3, 12, 0, false, 0, 12, 2, 20, 16.67, {}, {}};
    // Quantity 2 at cost 5 costs 10 against price 12: profit 2, mark-up 20 % and mark-down 2 / 12
    // = 16.67 %. The of-quantity 3 does not enter these numbers.
    QTest::newRow("child quantity measures against the selling price")
        << "M_QTY" << 5.0 << true << true << Off
        << PriceRow{2, 3, 12, 0, false, 0, 0, 7, 140, 58.33, {}, {}}
        << PriceRow{2, 3, 12, 0, false, 0, 0, 2, 20, 16.67, {}, {}};
    // An of-quantity equal to the quantity is accepted and changes nothing. Lower values are
    // covered in refused_data.
    QTest::newRow("of quantity equal to quantity")
        << "M_OFQTY" << 5.0 << false << true << Off
        << PriceRow{2, 2, 12, 0, false, 0, 12, 2, 20, 16.67, {}, {}}
        << PriceRow{2, 2, 12, 0, false, 0, 12, 2, 20, 16.67, {}, {}};

    // Tax-inclusive flag: the selling price stays, the rest follows.
    QTest::newRow("tax inclusive switched on")
        << "M_TAX_INCLUSIVE" << 10.0 << false << true << Off
        << PriceRow{1, 1, 10.70, 7, true, 0.75, 10.70, 0.70, 7, 6.54, offer970Refreshed, {}}
        << PriceRow{1, 1, 10.70, 7, true, 0.70, 10, 0, 0, 0, offer970Refreshed, {}};
    // Switching inclusive off makes 10.70 the price before tax again. Tax 0.749 shows as 0.75, and
    // the margins against cost 10 come back.
    QTest::newRow("tax inclusive switched off")
        << "M_TAX_INCLUSIVE" << 10.0 << false << true << Off
        << PriceRow{1, 1, 10.70, 7, false, 0.70, 10, 0, 0, 0, offer970Refreshed, {}}
        << PriceRow{1, 1, 10.70, 7, false, 0.75, 10.70, 0.70, 7, 6.54, offer970Refreshed, {}};
    // With a 0 rate the inclusive flag splits off no tax, so the row stays as it was.
    QTest::newRow("tax inclusive without a rate")
        << "M_TAX_INCLUSIVE" << 8.0 << false << true << Off
        << PriceRow{1, 1, 10, 0, true, 0, 10, 2, 25, 20, {}, {}}
        << PriceRow{1, 1, 10, 0, true, 0, 10, 2, 25, 20, {}, {}};

    // The item's unit cost changed: prices, taxes and offers stay.
    QTest::newRow("unit cost 5 to 6")
        << "M_UNITCOST" << 6.0 << false << true << Off
        << PriceRow{1, 1, 10, 0, false, 0, 10, 5, 100, 50, offer9Refreshed, {}}
        << PriceRow{1, 1, 10, 0, false, 0, 10, 4, 66.67, 40, offer9Refreshed, {}};
    // Margins use the subtotal 10, not the 10.70 selling price: profit 10 - 6 = 4, mark-up 66.67 %
    // and mark-down 40 %.
    QTest::newRow("unit cost on a row with tax included")
        << "M_UNITCOST" << 6.0 << false << true << Off
        << PriceRow{1, 1, 10.70, 7, true, 0.70, 10, 5, 100, 50, {}, {}}
        << PriceRow{1, 1, 10.70, 7, true, 0.70, 10, 4, 66.67, 40, {}, {}};
    // A zero subtotal is refilled from the price 12, giving profit 6, mark-up 100 % and mark-down
    // 50 % against cost 6.
    QTest::newRow("unit cost on a row without price before tax")
        << "M_UNITCOST" << 6.0 << false << true << Off
        << PriceRow{1, 1, 12, 0, false, 0, 0, 0, 0, 0, {}, {}}
        << PriceRow{1, 1, 12, 0, false, 0, 12, 6, 100, 50, {}, {}};
    // Cost 6 above price 5 gives profit -1 and mark-up -16.67 %, and mark-down is expected at 0.
    QTest::newRow("unit cost above the price")
        << "M_UNITCOST" << 6.0 << false << true << Off
        << PriceRow{1, 1, 5, 0, false, 0, 5, 0, 0, 0, {}, {}}
        << PriceRow{1, 1, 5, 0, false, 0, 5, -1, -16.67, 0, {}, {}};
    // At cost 0 the whole price is profit, and mark-up and mark-down are both expected at 0.
    QTest::newRow("unit cost 0") << "M_UNITCOST" << 0.0 << false << true << Off
                                 << PriceRow{1, 1, 10, 0, false, 0, 10, 5, 100, 50, {}, {}}
                                 << PriceRow{1, 1, 10, 0, false, 0, 10, 10, 0, 0, {}, {}};
    // A child row with a zero subtotal takes its margins from the price 10 without refilling the
    // subtotal.
    QTest::newRow("child unit cost") << "M_UNITCOST" << 6.0 << true << true << Off
                                     << PriceRow{1, 1, 10, 0, false, 0, 0, 5, 100, 50, {}, {}}
                                     << PriceRow{1, 1, 10, 0, false, 0, 0, 4, 66.67, 40, {}, {}};
}

void TestPriceRowComputation::accepted() {
    QFETCH(QString, field);
    QFETCH(double, unitCost);
    QFETCH(bool, child);
    QFETCH(bool, generalRounding);
    QFETCH(int, priceRounding);
    QFETCH(PriceRow, before);
    QFETCH(PriceRow, expected);

    PriceRow row = before;
    const auto refusal =
        typeInto(field, row, pricingContext(unitCost, child, generalRounding, priceRounding));
    // The refusal text goes into the failure message, so an unexpected refusal shows which check
    // fired.
    QVERIFY2(!refusal, qPrintable(refusal ? refusal->message : QString()));
    compareRow(row, expected);
}

void TestPriceRowComputation::refused_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("unitCost");
    QTest::addColumn<PriceRow>("row");
    QTest::addColumn<QString>("message"); // empty: refused silently

    // Mark-up and mark-down without a positive cost are refused with an empty message.
    QTest::newRow("mark-up without cost")
        << "M_MARKUP" << 0.0 << PriceRow{1, 1, 10, 0, false, 0, 10, 10, 0, 0, {}, {}} << "";
    QTest::newRow("mark-up on a negative cost")
        << "M_MARKUP" << -1.0 << PriceRow{1, 1, 10, 0, false, 0, 10, 11, 0, 0, {}, {}} << "";
    QTest::newRow("mark-down without cost")
        << "M_MARKDOWN" << 0.0 << PriceRow{1, 1, 10, 0, false, 0, 10, 10, 0, 20, {}, {}} << "";
    // A mark-down of 100 % or more would make 8 / (1 - m) infinite or negative, so it is refused
    // with InvalidMarkdown.
    QTest::newRow("mark-down of 100 %")
        << "M_MARKDOWN" << 8.0 << PriceRow{1, 1, 10, 0, false, 0, 10, 2, 25, 100, {}, {}}
        << InvalidMarkdown;
    QTest::newRow("mark-down above 100 %")
        << "M_MARKDOWN" << 8.0 << PriceRow{1, 1, 10, 0, false, 0, 10, 2, 25, 150, {}, {}}
        << InvalidMarkdown;
    // The quantity field checks both zero and a quantity above the of-quantity. The of-quantity
    // field runs the same two checks through checkOfQuantity.
    QTest::newRow("quantity 0") << "M_QTY" << 5.0
                                << PriceRow{0, 2, 10, 0, false, 0, 10, 5, 100, 50, {}, {}}
                                << QtyIsZero;
    QTest::newRow("quantity 3 of 2")
        << "M_QTY" << 5.0 << PriceRow{3, 2, 10, 0, false, 0, 10, 5, 100, 50, {}, {}}
        << QtyMoreThanOfQty;
    QTest::newRow("of quantity 0")
        << "M_OFQTY" << 5.0 << PriceRow{1, 0, 10, 0, false, 0, 10, 5, 100, 50, {}, {}} << QtyIsZero;
    QTest::newRow("of quantity 2 below quantity 3")
        << "M_OFQTY" << 5.0 << PriceRow{3, 2, 10, 0, false, 0, 10, 5, 100, 50, {}, {}}
        << QtyMoreThanOfQty;
}

void TestPriceRowComputation::refused() {
    QFETCH(QString, field);
    QFETCH(double, unitCost);
    QFETCH(PriceRow, row);
    QFETCH(QString, message);

    PriceRow changed = row;
    const auto refusal = typeInto(field, changed, pricingContext(unitCost, false, true, Off));
    QVERIFY(refusal);
    QCOMPARE(refusal->message, message);
    // A refusal must leave every field as it was, compared with PriceRow's operator==.
    QVERIFY(changed == row);
}

void TestPriceRowComputation::offer_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("priceRounding");
    QTest::addColumn<double>("price");
    QTest::addColumn<PriceOffer>("before"); // discPerc, discAmt, discPrice
    QTest::addColumn<PriceOffer>("expected");

    // 2 off 10 is 20 %, and it leaves an offer price of 8.
    QTest::newRow("amount 2 off 10")
        << "M_DISCAMT" << Off << 10.0 << PriceOffer{0, 2, 0} << PriceOffer{20, 2, 8};
    QTest::newRow("15 % off 10") << "M_DISCPERC" << Off << 10.0 << PriceOffer{15, 0, 0}
                                 << PriceOffer{15, 1.50, 8.50};
    // Typing the offer price derives the rest: 10 - 7.50 = 2.50 off, which is 25 %.
    QTest::newRow("offer price 7.50 on 10")
        << "M_DISCPRICE" << Off << 10.0 << PriceOffer{0, 0, 7.50} << PriceOffer{25, 2.50, 7.50};
    // On price 0 the percentage is reset to 0 and the offer price becomes 0 - 2 = -2.
    QTest::newRow("amount on price 0")
        << "M_DISCAMT" << Off << 0.0 << PriceOffer{50, 2, 0} << PriceOffer{0, 2, -2};
    // The amount here is 0 - 5 = -5, with the percentage reset to 0.
    QTest::newRow("offer price on price 0")
        << "M_DISCPRICE" << Off << 0.0 << PriceOffer{50, 0, 5} << PriceOffer{0, -5, 5};
    // 33 % of 9.99 is 3.2967. The offer price 9.99 - 3.2967 = 6.6933 rounds up to 6.70, and the
    // amount follows as 9.99 - 6.70 = 3.29.
    QTest::newRow("percent under price round up")
        << "M_DISCPERC" << int(RoundUp) << 9.99 << PriceOffer{33, 0, 0}
        << PriceOffer{33, 3.29, 6.70};
    // 10 - 3.333 = 6.667 rounds up to 6.67, while the typed amount 3.333 stays and the percentage
    // is 33.33.
    QTest::newRow("amount under price round up")
        << "M_DISCAMT" << int(RoundUp) << 10.0 << PriceOffer{0, 3.333, 0}
        << PriceOffer{33.33, 3.333, 6.67};
}

void TestPriceRowComputation::offer() {
    QFETCH(QString, field);
    QFETCH(int, priceRounding);
    QFETCH(double, price);
    QFETCH(PriceOffer, before);
    QFETCH(PriceOffer, expected);

    PriceOffer offer = before;
    // Only the settings are used, with general rounding on. The offer functions take the price but
    // no unit cost.
    typeIntoOffer(field, offer, price, pricingContext(0, false, true, priceRounding).settings);
    const char *columns[3] = {"discPerc", "discAmt", "discPrice"};
    compareOffer(columns, offer, expected);
}

void TestPriceRowComputation::calculatedFields_data() {
    QTest::addColumn<double>("unitCost");
    QTest::addColumn<double>("qty");
    QTest::addColumn<double>("totalCost");
    QTest::addColumn<double>("subtotal");
    QTest::addColumn<double>("taxAmt");
    QTest::addColumn<double>("priceAfterTax");

    // Always rounded to the cost decimals, whatever the rounding switches say (here all off).
    QTest::newRow("cent fractions round") << 1.005 << 1.0 << 1.01 << 10.70 << 0.749 << 11.45;
    // 0.333 × 3 = 0.999 becomes 1.00. In the row above, 1.005 becomes 1.01 and 10.70 + 0.749 =
    // 11.449 becomes 11.45.
    QTest::newRow("quantity above 1") << 0.333 << 3.0 << 1.00 << 10.0 << 0.70 << 10.70;
    // 2.5 × 0.5 = 1.25 already fits the cost picture, and a zero subtotal and tax give 0.
    QTest::newRow("part of a unit") << 2.5 << 0.5 << 1.25 << 0.0 << 0.0 << 0.0;
}

void TestPriceRowComputation::calculatedFields() {
    QFETCH(double, unitCost);
    QFETCH(double, qty);
    QFETCH(double, totalCost);
    QFETCH(double, subtotal);
    QFETCH(double, taxAmt);
    QFETCH(double, priceAfterTax);

    // Both switches are off, so any rounding seen here comes from totalCost and priceAfterTax
    // themselves.
    const PricingSettings settings = pricingContext(0, false, false, Off).settings;
    QCOMPARE(::totalCost(unitCost, qty, settings), totalCost);
    PriceRow row;
    row.subtotal = subtotal;
    row.taxAmt = taxAmt;
    QCOMPARE(::priceAfterTax(row, settings), priceAfterTax);
}

// Costs at three decimals, rates and percentages at one, amounts at two: each field keeps the
// decimals of its own picture, and the offer of a typed price is a cost-picture percentage.
void TestPriceRowComputation::costAndRatePicturesApart() {
    // Traced against cost 9.1234, profit 10.70 - 9.1234 = 1.5766 shows as 1.577. Mark-up 17.28 %
    // shows as 17.3 and mark-down 14.73 % as 14.7. Tax 0.749 shows as 0.7, and the offer's 1.00 /
    // 10.70 shows as 9.346.
    PricingContext context = pricingContext(9.1234, false, true, Off);
    context.settings.pictures.cost = NumberPicture::fromPicture(QStringLiteral("0.000"));
    context.settings.pictures.rate = NumberPicture::fromPicture(QStringLiteral("0.0"));
    PriceRow row{1, 1, 10.70, 7, false, 0, 0, 0, 0, 0, {0, 0, 9.70}, {}};
    recomputeFromPrice(row, context);
    compareRow(row, PriceRow{1,
                             1,
                             10.70,
                             7,
                             false,
                             0.7,
                             10.7,
                             1.577,
                             17.3,
                             14.7,
                             PriceOffer{9.346, 1.00, 9.70},
                             {}});
}

// Picking sales tax S6 (6 %) on a tax-inclusive price of 10.60 splits off 0.60 of tax.
void TestPriceRowComputation::salesTaxPicked() {
    PriceRow row{1, 1, 10.60, 0, true, 0, 10.60, 0, 0, 0, {}, {}};
    // With general rounding off, 10.60 / 1.06 = 10.00 still splits exactly into 0.60 of tax, and
    // profit is 10.00 - 8 = 2.00.
    recomputeFromSalesTax(row, 6, pricingContext(8.0, false, false, Off));
    QCOMPARE(row.taxRate, 6.0);
    QCOMPARE(row.taxAmt, 0.60);
    QCOMPARE(row.subtotal, 10.00);
    QCOMPARE(row.profit, 2.00);
}

QTEST_GUILESS_MAIN(TestPriceRowComputation)
#include "tst_pricerowcomputation.moc"
