/*
 * Lists MAS_STOCK items on a database connection of the dialog's own, with their four tax flags
 * editable in place, and switches a whole tax column for the listed items at once. The tax system
 * is read from the database at construction. It decides the caption, whether the fourth tax column
 * shows, and whether posted rows are checked against StockTaxableRules::invalidMessage. m_filter
 * builds the listing condition and is also handed to switchColumn; applyFilter copies the pickers'
 * codes into it. m_on holds each column's on/off state, and the toggle buttons are always redrawn
 * from it.
 */
#include "stock/variants/ui/TdlgStockTaxable.h"

#include "columns/MAS_STOCK.h"
#include "core/Messages.h"
#include "data/DatabaseConnection.h"
#include "data/SqlRunner.h"
#include "data/master/MasterFile.h"
#include "data/table/Table.h"
#include "data/ui/BrowseGrid.h"
#include "data/ui/CodeListModel.h"
#include "data/ui/DialogProgress.h"
#include "data/ui/FileWindowHost.h"
#include "data/ui/LookupComboBox.h"
#include "stock/ui/TfrmStock.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Tax n sits in grid column 3 + n: Tax 1 in column 3, Tax 4 in column 6. The toggles are placed by
// this and, under three taxes, column 6 is hidden.
constexpr int kFirstTaxColumn = 3; // after PLU code, description and barcode

} // namespace

TdlgStockTaxable::TdlgStockTaxable(TfrmStock &stock)
    : QDialog(&stock), m_messages(stock.windowHost().messages()),
      m_connection(std::make_unique<DatabaseConnection>(QStringLiteral("coStockTaxable"),
                                                        DatabaseAlias::QuorApp,
                                                        stock.windowHost().databaseSettings())),
      m_items(std::make_unique<Table>(*m_connection, QStringLiteral("MAS_STOCK"))) {
    SqlRunner sql(m_connection->database(), m_messages);
    // The tax system is read once and kept for the life of the dialog.
    m_system = StockTaxableRules::taxSystem(sql);
    setWindowTitle(QStringLiteral("Stock Taxable") + StockTaxableRules::captionSuffix(m_system));
    Table &items = *m_items;
    items.setOrder({MAS_STOCK::M_PLUCODE});
    // The initial listing uses the default-constructed filter.
    items.setFilter(StockTaxableRules::listCondition(m_filter));
    // Without the "CHGMAS" right the grid cannot be edited, and the toggles below are disabled
    // too.
    items.setReadOnly(!stock.windowHost().hasRight(QStringLiteral("CHGMAS")));
    // Under the four-tax system every post is checked first. For example, a row with only Tax 1 at
    // "T" gives flags {true, false, false, false}; a non-empty message from invalidMessage is
    // shown and the post is refused. Other systems post unchecked.
    items.onBeforePost([this](Table &row) {
        if (m_system != TaxSystem::FourTaxes)
            return true;
        TaxFlags flags{};
        for (int tax = 0; tax < 4; ++tax)
            flags[size_t(tax)] = row.text(StockTaxableRules::column(tax)) == u"T";
        const QString refusal = StockTaxableRules::invalidMessage(flags);
        if (refusal.isEmpty())
            return true;
        m_messages.error(refusal);
        return false;
    });
    // Post errors are reported through MasterFile's common handler, and its return value is passed
    // back to the table.
    items.onPostError([this](Table &, DbErrorKind kind, const QString &text) {
        return MasterFile::reportPostError(m_messages, kind, text);
    });
    items.open();

    auto *layout = new QVBoxLayout(this);
    auto *filterBar = new QHBoxLayout;
    // Each picker pairs a caption with the code table that fills its list.
    const std::pair<const char *, const char *> linkages[] = {{"Brand", "MAS_BRAND"},
                                                              {"Category", "MAS_CATEGORY"},
                                                              {"Group", "MAS_GROUP"},
                                                              {"Department", "MAS_DEPARTMENT"}};
    for (int n = 0; n < 4; ++n) {
        auto *picker = new LookupComboBox;
        // The model is parented to its picker, so it is freed together with the picker.
        auto *codes =
            new CodeListModel(m_connection->database(), QLatin1String(linkages[n].second), picker);
        codes->fill(CodeList::Order::ByCode);
        picker->setModel(codes);
        picker->setListColumns({0, 1, 2});
        // No code is chosen at first; applyFilter reads index -1 as an empty code.
        picker->setCurrentIndex(-1);
        picker->setMinimumContentsLength(8);
        filterBar->addWidget(new QLabel(QLatin1String(linkages[n].first)));
        filterBar->addWidget(picker);
        m_pickers[size_t(n)] = picker;
    }
    m_filterStock = new QCheckBox(QStringLiteral("Filter Stock"));
    // The filter is re-read only when the checkbox is clicked; choosing a picker entry alone does
    // not relist the items.
    connect(m_filterStock, &QCheckBox::clicked, this, &TdlgStockTaxable::applyFilter);
    filterBar->addWidget(m_filterStock);
    filterBar->addStretch();
    layout->addLayout(filterBar);

    // Each toggle sits above its tax column.
    auto *toggles = new QWidget;
    for (int tax = 0; tax < 4; ++tax) {
        auto *toggle = new QPushButton(QStringLiteral("Tax %1").arg(tax + 1), toggles);
        toggle->setCheckable(true);
        connect(toggle, &QPushButton::clicked, this, [this, tax] { toggleColumn(tax); });
        m_toggles[size_t(tax)] = toggle;
    }
    // The container is one button high, because the toggles are placed by hand and give it no size
    // hint.
    toggles->setFixedHeight(m_toggles[0]->sizeHint().height());
    layout->addWidget(toggles);
    const QList<GridColumn> columns = {
        {MAS_STOCK::M_PLUCODE, QStringLiteral("Plu Code"), 15, {}, false, {}, {}, true},
        {MAS_STOCK::M_DESC, QStringLiteral("Description"), 30, {}, false, {}, {}, true},
        {MAS_STOCK::M_BARCODE, QStringLiteral("Barcode"), 17, {}, false, {}, {}, true},
        {MAS_STOCK::M_TAX1, QStringLiteral("Tax 1"), 5, {}, true},
        {MAS_STOCK::M_TAX2, QStringLiteral("Tax 2"), 5, {}, true},
        {MAS_STOCK::M_TAX3, QStringLiteral("Tax 3"), 5, {}, true},
        {MAS_STOCK::M_TAX4, QStringLiteral("Tax 4"), 5, {}, true}};
    auto *grid =
        new BrowseGrid(items, columns,
                       {MAS_STOCK::M_PLUCODE, MAS_STOCK::M_DESC, MAS_STOCK::M_BARCODE,
                        MAS_STOCK::M_TAX1, MAS_STOCK::M_TAX2, MAS_STOCK::M_TAX3, MAS_STOCK::M_TAX4},
                       this);
    grid->editInPlace();
    // Sorting on any column other than the PLU code adds the PLU code as a tie-breaker. For
    // example, sorting by description orders on {M_DESC, M_PLUCODE}.
    connect(grid, &BrowseGrid::sortRequested, this, [this](const QString &field) {
        m_items->setOrder(field == MAS_STOCK::M_PLUCODE ? QStringList{field}
                                                        : QStringList{field, MAS_STOCK::M_PLUCODE});
    });
    // Each toggle's x is the grid frame width plus the row header width plus its column's viewport
    // position, and its width is the column's width. This keeps it directly above its tax column.
    const auto placeToggles = [grid, this] {
        const int left = grid->frameWidth() + grid->verticalHeader()->width();
        for (int tax = 0; tax < 4; ++tax) {
            const int column = kFirstTaxColumn + tax;
            m_toggles[size_t(tax)]->setGeometry(
                left + grid->horizontalHeader()->sectionViewportPosition(column), 0,
                grid->horizontalHeader()->sectionSize(column), m_toggles[0]->sizeHint().height());
        }
    };
    // The toggles are repositioned whenever the header's geometry changes or a column is resized.
    connect(grid->horizontalHeader(), &QHeaderView::geometriesChanged, this, placeToggles);
    connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, placeToggles);
    // Three taxes hide grid column 6 and the Tax 4 toggle together.
    if (m_system == TaxSystem::ThreeTaxes) {
        grid->hideColumn(kFirstTaxColumn + 3);
        m_toggles[3]->hide();
    }
    layout->addWidget(grid, 1);

    auto *buttons = new QHBoxLayout;
    // The navigation buttons call Table member functions through pointers; their bool results are
    // ignored.
    const std::pair<const char *, bool (Table::*)()> moves[] = {{"First", &Table::first},
                                                                {"Prior", &Table::prior},
                                                                {"Next", &Table::next},
                                                                {"Last", &Table::last}};
    for (const auto &[caption, move] : moves) {
        auto *button = new QPushButton(QLatin1String(caption));
        connect(button, &QPushButton::clicked, this, [this, move] { (m_items.get()->*move)(); });
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto *close = new QPushButton(QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    for (QPushButton *toggle : m_toggles)
        toggle->setEnabled(!items.isReadOnly());
    // This runs after the table is open and the toggles exist, because it reads the first row and
    // sets the toggles' checked state.
    takeFirstItemsColumn();
    resize(900, 600);
}

// The table was built on m_connection, so it is released first.
TdlgStockTaxable::~TdlgStockTaxable() {
    m_items.reset();
}

// The first tax the first listed item has switches its column's state on.
void TdlgStockTaxable::takeFirstItemsColumn() {
    // Moves the cursor to the first listed row. Entries already on are never cleared here; only
    // one more can be switched on.
    m_items->first();
    for (int tax = 0; tax < 4; ++tax) {
        if (m_items->text(StockTaxableRules::column(tax)) == u"T") {
            m_on[size_t(tax)] = true;
            break;
        }
    }
    for (int tax = 0; tax < 4; ++tax)
        m_toggles[size_t(tax)]->setChecked(m_on[size_t(tax)]);
}

// "Filter Stock" unchecked keeps the codes but marks the filter inactive for listCondition.
void TdlgStockTaxable::applyFilter() {
    m_filter.active = m_filterStock->isChecked();
    QString *codes[] = {&m_filter.brand, &m_filter.category, &m_filter.group, &m_filter.department};
    for (int n = 0; n < 4; ++n) {
        // The model is the CodeListModel set in the constructor. A picker with no choice gives an
        // empty code.
        const auto *model = static_cast<CodeListModel *>(m_pickers[size_t(n)]->model());
        const int row = m_pickers[size_t(n)]->currentIndex();
        *codes[n] = row < 0 ? QString() : model->codeAt(row);
    }
    m_items->setFilter(StockTaxableRules::listCondition(m_filter));
    takeFirstItemsColumn();
}

void TdlgStockTaxable::toggleColumn(int tax) {
    // A pending row edit is posted first. If that post fails, the clicked button's checked state,
    // which the click has already flipped, is put back and nothing is switched.
    if (m_items->isEditing() && !m_items->post()) {
        m_toggles[size_t(tax)]->setChecked(m_on[size_t(tax)]);
        return;
    }
    // The state is flipped and redrawn before the column is switched in the database. The table is
    // then refreshed so the grid shows the rewritten flags.
    m_on[size_t(tax)] = !m_on[size_t(tax)];
    m_toggles[size_t(tax)]->setChecked(m_on[size_t(tax)]);
    SqlRunner sql(m_connection->database(), m_messages);
    DialogProgress progress(this);
    StockTaxableRules::switchColumn(sql, tax, m_on[size_t(tax)], m_system, m_filter, progress);
    m_items->refresh();
}
