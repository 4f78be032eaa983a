/*
 * Builds the price-level tab of the stock edit page. createEditPage calls createPricePage after
 * the forms exist, and it fills m_pricePanel and m_priceMapper, which hidePriceColumn later relies
 * on. The tab holds coded mix-and-match and sales tax pickers, a grid over the module's price
 * rows, a detail panel bound to the same mapper, and buttons that open price tools.
 */
#include "columns/MAS_STOCK_PRICE.h"
#include "data/ui/BrowseGrid.h"
#include "data/ui/DetailPanel.h"
#include "data/ui/EditPageBinder.h"
#include "data/ui/FieldMapper.h"
#include "data/ui/LookupComboBox.h"
#include "stock/TdmStock.h"
#include "stock/prices/MixAndMatch.h"
#include "stock/prices/PriceLevelDescription.h"
#include "stock/prices/PriceRowEditing.h"
#include "stock/ui/TfrmStock.h"
#include "ui_StockPricePage.h"
#include <QCheckBox>

void TfrmStock::createPricePage() {
    QList<std::pair<QString, QString>> mixAndMatch;
    // Choices become name and code pairs, so the combo shows the name and stores the code.
    for (const CodeName &choice : MixAndMatch::choices())
        mixAndMatch.append({choice.name, choice.code});
    setCodedChoices(m_prices->priceMixMatch, mixAndMatch);
    fillTaxCodes(m_prices->priceTax, QStringLiteral("S"));
    m_prices->priceTax->setListColumns({0, 1, 2});
    m_prices->priceTax->setMinimumContentsLength(8);
    applyPictures(m_prices->priceRow, QStringLiteral("MAS_STOCK_PRICE"));
    applyPictures(m_prices->pricingDetailsPanel, QStringLiteral("MAS_STOCK_PRICE"));

    Table &priceRows = module().prices();
    // This adds the level description as a field on the price rows, which the Description column
    // reads.
    PriceLevelDescription::addTo(priceRows);
    using namespace MAS_STOCK_PRICE;
    // Columns take a field, a caption, a width and an optional format. The fifth member is set
    // true for tax inclusive and the active flags, and mix and match also carries its choice list.
    m_pricePanel =
        createDetailPage(m_prices->priceRow, m_prices->priceGridPlace, priceRows,
                         {{M_LEVEL, "P.Level", 9},
                          {PriceLevelDescription::kField, "Description", 16},
                          {PriceRowEditing::kTotalCost, "Total Cost", 9, "#,##0.00"},
                          {M_QTY, "Qty", 5, "#0"},
                          {M_OFQTY, "Of Qty", 5, "#0"},
                          {M_PRICE, "Selling Price", 10, "#,##0.00"},
                          {M_SALES_TAX, "Tax", 6},
                          {M_TAX_INCLUSIVE, "Tax Inclusive", 4, {}, true},
                          {M_TAX_AMT, "Tax Amt", 8, "#,##0.00"},
                          {M_SUBTOTAL, "Price Before Tax", 10, "#,##0.00"},
                          {PriceRowEditing::kPriceAfterTax, "Price After Tax", 10, "#,##0.00"},
                          {M_PROFIT, "Profit Amt", 8, "#,##0.00"},
                          {M_MARKUP, "Mark Up %", 7, "#,##0.00"},
                          {M_MARKDOWN, "Mark Dw %", 7, "#,##0.00"},
                          {M_DISCPERC, "Discount %", 7, "#,##0.00"},
                          {M_DISCAMT, "Discount -", 8, "#,##0.00"},
                          {M_DISCPRICE, "Offer Price", 9, "#,##0.00"},
                          {M_DATEACTIVE, "Date Active", 4, {}, true},
                          {M_DATEFROM, "Date From", 10},
                          {M_DATETO, "Date To", 10},
                          {M_TIMEACTIVE, "Time Active", 4, {}, true},
                          {M_TIMEFROM, "Time From", 8},
                          {M_TIMETO, "Time To", 8},
                          {M_MIX_MATCH, "Mix & Match", 10, {}, false, MixAndMatch::choices()},
                          {M_DATEACTIVE2, "Date Active 2", 4, {}, true},
                          {M_DATEFROM2, "Date From (2)", 10},
                          {M_DATETO2, "Date To (2)", 10},
                          {M_TIMEACTIVE2, "Time Active (2)", 4, {}, true},
                          {M_TIMEFROM2, "Time From (2)", 8},
                          {M_TIMETO2, "Time To (2)", 8},
                          {M_DISCAMT2, "Discount (2) -", 8, "#,##0.00"},
                          {M_DISCPRICE2, "Offer Price (2)", 9, "#,##0.00"},
                          {M_STATUS, "Status", 4}},
                         m_priceMapper);
    // The status column drops down the row's periodical offers.
    BrowseGrid *priceGrid = &m_pricePanel->grid();
    connect(priceGrid, &QAbstractItemView::clicked, this,
            [this, priceGrid](const QModelIndex &index) {
                // The clicked column is matched by its field rather than by its position.
                if (priceGrid->columns().value(index.column()).field == MAS_STOCK_PRICE::M_STATUS)
                    openTool(StockTool::PeriodicalOfferPrice);
            });
    // The detail panel is bound to the grid's row mapper, so both edit the same price row. The tax
    // picker is bound as a choice on M_SALES_TAX.
    EditPageBinder::bind(*m_priceMapper, m_prices->pricingDetailsPanel);
    m_priceMapper->bindChoice(m_prices->priceTax, MAS_STOCK_PRICE::M_SALES_TAX);
    // The details panel starts hidden and follows the pricing-details check box.
    m_prices->pricingDetailsPanel->setVisible(false);
    connect(m_prices->pricingDetails, &QCheckBox::toggled, m_prices->pricingDetailsPanel,
            &QWidget::setVisible);
    connect(m_prices->packagePricing, &QPushButton::clicked, this,
            [this] { openTool(StockTool::PackagePrice); });
    connect(m_prices->costPriceHistory, &QPushButton::clicked, this,
            [this] { openTool(StockTool::CostPriceHistory); });
    connect(m_prices->scaleBridgeLink, &QPushButton::clicked, this, &TfrmStock::startScaleBridge);
    connect(m_prices->copyPriceRange, &QLabel::linkActivated, this, [this] {
        openTool(StockTool::CopyPriceRange);
        // Copying can change price rows, so the table is read again afterwards.
        module().prices().refresh();
    });
    connect(m_prices->lockColumn, &QPushButton::clicked, &m_pricePanel->grid(),
            &BrowseGrid::lockOneMoreColumn);
    connect(m_prices->unlockColumn, &QPushButton::clicked, &m_pricePanel->grid(),
            &BrowseGrid::unlockOneColumn);
}

void TfrmStock::hidePriceColumn(const QString &field) {
    // Every grid column whose field matches is hidden. A field with no column changes nothing.
    BrowseGrid &grid = m_pricePanel->grid();
    for (int column = 0; column < grid.columns().size(); ++column) {
        if (grid.columns().at(column).field == field)
            grid.setColumnHidden(column, true);
    }
}
