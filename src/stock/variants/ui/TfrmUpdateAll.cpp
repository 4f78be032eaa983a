/*
 * Builds the modal dialog that copies a parent stock item's ticked fields to its children and then
 * runs that copy. The constructor sets a range on the module's second items table, on M_REMARK, to
 * the current item's M_PLUCODE. It then shows those rows and their prices in two grids and lays
 * out one check box for each ChildUpdate entry. run() gathers the ticked entry indexes, reads a
 * ParentSnapshot by the parent's M_PLULINKID and hands it to ChildUpdate together with the shared
 * BarProgress. Afterwards it refreshes the item, price and supplier-link tables and finds the
 * parent row again. Cancel reads the same BarProgress to choose between stopping a run and
 * closing.
 */
#include "stock/variants/ui/TfrmUpdateAll.h"

#include "columns/MAS_STOCK.h"
#include "data/DatabaseConnection.h"
#include "data/SqlRunner.h"
#include "data/table/Table.h"
#include "data/ui/BrowseGrid.h"
#include "data/ui/FileWindowHost.h"
#include "stock/TdmStock.h"
#include "stock/ui/TfrmStock.h"
#include "stock/variants/ChildUpdate.h"
#include "stock/variants/ParentSnapshot.h"
#include "stock/variants/ui/BarProgress.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("Stock->Update Attribute & Size Child");

// Each column gives a field, a caption, a width, an optional display format and, on Discountable
// and Active only, a trailing true flag.
QList<GridColumn> childColumns() {
    using namespace MAS_STOCK;
    const QString amount = QStringLiteral("#,##0.00");
    return {{M_BARCODE, "Barcode", 17},
            {M_DESC, "Description", 24},
            {M_COLOR, "Attribute", 10},
            {M_SIZE, "Size", 10},
            {M_UNITCOST, "Unit Cost", 9, amount},
            {M_MAXLEVEL, "Max Level", 7, "#0"},
            {M_MINLEVEL, "Min Level", 7, "#0"},
            {M_NORMLEVEL, "Normal Order", 7, "#0"},
            {M_ORDQTY, "Reorder Level", 7, "#0"},
            {M_DISCOUNT, "Discountable", 5, {}, true},
            {M_ACTIVE, "Active", 5, {}, true},
            {M_SHELF, "Shelf", 6},
            {M_ALU, "ALU", 14},
            {M_PURCHASE_TAX, "M_PURCHASE_TAX", 8},
            {M_SALES_TAX, "M_SALES_TAX", 8}};
}

// The price grid names its fields as plain strings. The three money columns and the two discount
// columns share the two-decimal format.
QList<GridColumn> priceColumns() {
    const QString amount = QStringLiteral("#,##0.00");
    return {{"M_LEVEL", "Price Level", 9},
            {"M_QTY", "Quantity", 5, "#0"},
            {"M_OFQTY", "Of Quantity", 5, "#0"},
            {"M_PRICE", "Selling Price", 10, amount},
            {"M_PROFIT", "Profit Amt", 8, amount},
            {"M_DISCPERC", "Discount %", 7, amount},
            {"M_DISCPRICE", "Discount Price", 9, amount}};
}

} // namespace

TfrmUpdateAll::TfrmUpdateAll(TfrmStock &stock)
    : LoggedToolDialog(stock.windowHost().userCode(), kCaption, &stock), m_stock(stock) {
    setWindowModality(Qt::ApplicationModal);
    TdmStock &module = stock.module();
    Table &children = module.secondItems();
    // The range is set before the grids are built on this table, so the children grid is tied to
    // the parent row that is current when the dialog opens.
    children.setRange({MAS_STOCK::M_REMARK}, {module.items().text(MAS_STOCK::M_PLUCODE)});

    auto *layout = new QVBoxLayout(this);
    // With stretch factors 2 and 1, the children grid takes two thirds of the spare height and the
    // price grid one third.
    layout->addWidget(new BrowseGrid(children, childColumns(), {}, this), 2);
    layout->addWidget(new BrowseGrid(module.secondItemPrices(), priceColumns(), {}, this), 1);
    auto *ticks = new QGroupBox;
    auto *tickLayout = new QGridLayout(ticks);
    const QList<ChildUpdate::Entry> &entries = ChildUpdate::entries();
    // This is the ceiling of entries/4, so the boxes fill at most four columns, top to bottom. For
    // example, 10 entries give perColumn 3, entry 7 lands at row 1, column 2, and the columns hold
    // 3, 3, 3 and 1 boxes. With no entries the loop never divides by the zero.
    const int perColumn = int(entries.size() + 3) / 4;
    for (int entry = 0; entry < entries.size(); ++entry) {
        auto *box = new QCheckBox(entries.at(entry).caption);
        // A box's index in m_entries matches its ChildUpdate entry index, and run() passes those
        // indexes on as the ticked set.
        m_entries.append(box);
        tickLayout->addWidget(box, entry % perColumn, entry / perColumn);
    }
    layout->addWidget(ticks);
    auto *status = new QLabel;
    auto *bar = new QProgressBar;
    m_progress = std::make_unique<BarProgress>(*status, *bar);
    // Finishing before any run leaves the progress in the state that Cancel tests with
    // isRunning(), so Cancel closes the dialog until OK is pressed.
    m_progress->finish();
    layout->addWidget(status);
    layout->addWidget(bar);
    auto *buttons = new QHBoxLayout;
    m_tickAll = new QPushButton(QStringLiteral("Tick All"));
    m_untickAll = new QPushButton(QStringLiteral("Un-tick All"));
    m_ok = new QPushButton(QStringLiteral("&OK"));
    m_cancel = new QPushButton(QStringLiteral("&Cancel"));
    for (QPushButton *button : {m_tickAll, m_untickAll})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    connect(m_tickAll, &QPushButton::clicked, this, [this] { tickAll(true); });
    connect(m_untickAll, &QPushButton::clicked, this, [this] { tickAll(false); });
    connect(m_ok, &QPushButton::clicked, this, &TfrmUpdateAll::run);
    // While the children are written, Cancel stops after the child being written.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (m_progress->isRunning())
            m_progress->requestStop();
        else
            reject();
    });
    // OK starts enabled only when the user holds the CHGMAS right.
    m_ok->setEnabled(stock.windowHost().hasRight(QStringLiteral("CHGMAS")));
    resize(1000, 640);
}

TfrmUpdateAll::~TfrmUpdateAll() = default;

void TfrmUpdateAll::tickAll(bool ticked) {
    for (QCheckBox *box : m_entries)
        box->setChecked(ticked);
}

void TfrmUpdateAll::run() {
    // Holds the positions of the ticked boxes, which match the order of ChildUpdate::entries().
    QSet<int> ticked;
    for (int entry = 0; entry < m_entries.size(); ++entry) {
        if (m_entries.at(entry)->isChecked())
            ticked.insert(entry);
    }
    TdmStock &module = m_stock.module();
    Table &items = module.items();
    // The PLU and link codes are saved before the update, so that locate() can find this row again
    // after items.refresh() below.
    const QString pluCode = items.text(MAS_STOCK::M_PLUCODE);
    const QString linkCode = items.text(MAS_STOCK::M_LINKCODE);
    SqlRunner sql(module.connection().database(), m_stock.windowHost().messages());
    // Tick All, Un-tick All and OK stay disabled while children are written. Cancel stays enabled
    // because it is what asks the run to stop.
    for (QPushButton *button : {m_tickAll, m_untickAll, m_ok})
        button->setEnabled(false);
    m_progress->start(QStringLiteral("...Reading..."), 0);
    // When no snapshot comes back, no child is written, but the steps below still run: the
    // progress finishes, the tables refresh and the buttons come back.
    if (const std::optional<ParentSnapshot> parent =
            ParentSnapshot::read(sql, items.text(MAS_STOCK::M_PLULINKID))) {
        ChildUpdate update(module, sql);
        update.run(*parent, ticked, *m_progress,
                   [this](const QString &status) { m_progress->setStatus(status); });
    }
    // Finishing here, whatever happened above, returns Cancel to closing the dialog.
    m_progress->finish();
    // The refreshes let the stock window show what the update wrote. locate() then restores the
    // row saved before the run.
    items.refresh();
    items.locate({MAS_STOCK::M_PLUCODE, MAS_STOCK::M_LINKCODE}, {pluCode, linkCode});
    module.prices().refresh();
    module.supplierLinks().refresh();
    for (QPushButton *button : {m_tickAll, m_untickAll, m_ok})
        button->setEnabled(true);
}
