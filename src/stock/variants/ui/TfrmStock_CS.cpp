/*
 * Builds the attribute-and-size window for the stock window's current item. It has a Setup page
 * that creates an item's layout from a MAS_COLORSIZE template or shows the existing layout, a
 * Matrix page that shows one chosen field of every child item in a grid of attributes by sizes, a
 * Linear page that edits the children as rows, and a price panel for the children's prices.
 * m_matrix holds the parent PLU code, the layout and the Setup.ini switches. The module's
 * secondItems table is ranged to that parent's children, and both the matrix and the linear grid
 * edit it. showSetup reloads the layout and children and rebuilds the matrix. Children use 1-based
 * row and column numbers while the QTableWidget is 0-based.
 */
#include "stock/variants/ui/TfrmStock_CS.h"

#include "columns/MAS_COLORSIZE.h"
#include "columns/MAS_STOCK.h"
#include "columns/MAS_STOCK_CS.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/RunningConfig.h"
#include "data/DatabaseConnection.h"
#include "data/master/CodeList.h"
#include "data/master/MasterFile.h"
#include "data/table/Table.h"
#include "data/ui/BrowseGrid.h"
#include "data/ui/CodePickerDelegate.h"
#include "data/ui/DetailPanel.h"
#include "data/ui/DialogProgress.h"
#include "data/ui/FileWindowHost.h"
#include "data/ui/HostEnvironment.h"
#include "data/ui/TdlgTrimmingSearch.h"
#include "masters/size/AttributeSizeNames.h"
#include "stock/StockUser.h"
#include "stock/TdmStock.h"
#include "stock/prices/MixAndMatch.h"
#include "stock/prices/PriceLevelDescription.h"
#include "stock/prices/PriceRowEditing.h"
#include "stock/ui/TfrmStock.h"
#include "stock/variants/ui/TdlgCSModify.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QSlider>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Starting row height and column width of the matrix, in pixels; resetMatrixSize also moves the
// sliders back to these.
constexpr int kDefaultRowHeight = 20;
constexpr int kDefaultColumnWidth = 60;

// The cell editor of the view shown: a Yes/No list for flags, typed text for the others.
class CellDelegate : public QStyledItemDelegate {
public:
    // The view is held by reference to the window's m_view, so editors follow a later choice of
    // view without a new delegate. The delegate must not outlive the referenced values.
    CellDelegate(const int &view, const NumberPictures &pictures, QObject *parent)
        : QStyledItemDelegate(parent), m_view(view), m_pictures(pictures) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &) const override {
        // m_view must be a valid index into the entries here, because at() does not check it.
        const MatrixView::Editor editor = MatrixView::entries().at(m_view).editor;
        if (editor == MatrixView::Editor::YesNo) {
            auto *choice = new QComboBox(parent);
            choice->addItems({QStringLiteral("Yes"), QStringLiteral("No")});
            return choice;
        }
        auto *edit = new QLineEdit(parent);
        if (editor != MatrixView::Editor::Text) {
            // Plain numbers with no more decimals than the view's picture shows; how large a
            // number may be is told when it is stored.
            const int decimals =
                NumberPicture::fromPicture(MatrixView::pictureOf(editor, m_pictures)).decimals;
            // With 2 decimals the pattern is -?[0-9]*(\.[0-9]{0,2})?: "12.5" and "-3" are
            // accepted, while "1.234" and "1,000" are refused. With 0 decimals only whole numbers
            // are accepted.
            edit->setValidator(new QRegularExpressionValidator(
                QRegularExpression(decimals > 0
                                       ? QStringLiteral("-?[0-9]*(\\.[0-9]{0,%1})?").arg(decimals)
                                       : QStringLiteral("-?[0-9]*")),
                edit));
        }
        return edit;
    }
    // Grouping commas are stripped, so "1,234.50" opens as "1234.50", which the validator accepts.
    void setEditorData(QWidget *editor, const QModelIndex &index) const override {
        if (auto *choice = qobject_cast<QComboBox *>(editor))
            choice->setCurrentText(index.data().toString());
        else
            static_cast<QLineEdit *>(editor)->setText(index.data().toString().remove(u','));
    }
    // Text is handed on unconverted; the itemChanged handler passes it to storeCell, where it is
    // converted and checked.
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override {
        const auto *choice = qobject_cast<QComboBox *>(editor);
        model->setData(index,
                       choice ? choice->currentText() : static_cast<QLineEdit *>(editor)->text());
    }

private:
    const int &m_view;
    const NumberPictures &m_pictures;
};

// Wrapping is off so that each line stays one name or code.
QPlainTextEdit *memo(bool readOnly) {
    auto *edit = new QPlainTextEdit;
    edit->setReadOnly(readOnly);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    return edit;
}

// The memos appear in the same order as their captions: attribute names, attribute codes, size
// names, size codes. Callers index them that way.
QGroupBox *memoPanel(const std::array<QPlainTextEdit *, 4> &memos) {
    auto *panel = new QGroupBox;
    auto *layout = new QGridLayout(panel);
    const char *captions[] = {"Attribute Name", "Attribute Code", "Size Name", "Size Code"};
    for (int n = 0; n < 4; ++n) {
        layout->addWidget(new QLabel(QLatin1String(captions[n])), 0, n);
        layout->addWidget(memos[size_t(n)], 1, n);
    }
    layout->addWidget(new QLabel(QStringLiteral("Attribute > 999 X 10 Char's")), 2, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Size > 999 X 10 Char's")), 2, 2, 1, 2);
    return panel;
}

// Hides the grid's columns whose Setup.ini switch is on; a column may need every one of its
// switches on (the first offer's fields go only with both offer switches).
void hideSwitchedOff(BrowseGrid &grid, const VariantSettings &settings,
                     const QList<QPair<QStringList, QStringList>> &switches) {
    // A switch entry with an empty key list counts as all disabled and always hides its fields.
    // Columns are only ever hidden here, never shown again.
    const QList<GridColumn> &columns = grid.columns();
    for (const auto &[keys, fields] : switches) {
        const bool off = std::all_of(keys.begin(), keys.end(), [&settings](const QString &key) {
            return settings.isDisabled(key);
        });
        // When the entry is not off, the loop condition ends the scan at once.
        for (int column = 0; off && column < columns.size(); ++column) {
            if (fields.contains(columns.at(column).field))
                grid.hideColumn(column);
        }
    }
}

// "Un Lock Column" and "Lock Column" over a grid: one frozen leading column less or more.
QHBoxLayout *lockButtons(BrowseGrid &grid) {
    auto *bar = new QHBoxLayout;
    const std::pair<const char *, void (BrowseGrid::*)()> locks[] = {
        {"Un Lock Column", &BrowseGrid::unlockOneColumn},
        {"Lock Column", &BrowseGrid::lockOneMoreColumn}};
    for (const auto &[caption, slot] : locks) {
        auto *button = new QPushButton(QLatin1String(caption));
        QObject::connect(button, &QPushButton::clicked, &grid, slot);
        bar->addWidget(button);
    }
    bar->addStretch();
    return bar;
}

// Every grid in this window shares the window's caption.
MasterFileDefinition gridFile(const QString &table, const QList<GridColumn> &columns) {
    MasterFileDefinition definition;
    definition.caption = AttributeSizeMatrix::kWindowCaption;
    definition.tableName = table;
    definition.gridColumns = columns;
    return definition;
}

} // namespace

TfrmStock_CS::TfrmStock_CS(TfrmStock &stock)
    : LoggedToolDialog(stock.windowHost().userCode(), AttributeSizeMatrix::kWindowCaption, &stock),
      m_stock(stock), m_module(stock.module()), m_messages(stock.windowHost().messages()),
      m_matrix(
          stock.module(), stock.windowHost().messages(),
          VariantSettings::read(IniFile(
              QDir(stock.windowHost().programFolder()).filePath(QStringLiteral("Setup.ini"))))),
      m_templates(
          std::make_unique<Table>(stock.module().connection(), QStringLiteral("MAS_COLORSIZE"))) {
    // The window blocks the whole application while it is open.
    setWindowModality(Qt::ApplicationModal);
    // This is cleared again in the destructor.
    stock.setWorkingWindow(AttributeSizeMatrix::kWindowCaption, true);
    // A child brings its parent.
    Table &items = m_module.items();
    // An item with a positive matrix row and column is a child. Its M_REMARK is searched for as
    // the parent's PLU code, which matches the secondItems range set below.
    if (items.number(MAS_STOCK::M_CS_ROW) > 0 && items.number(MAS_STOCK::M_CS_COL) > 0)
        m_matrix.locateParent(items.text(MAS_STOCK::M_REMARK));
    // Templates are only browsed here; the browser hides its editing commands too.
    m_templates->setOrder({MAS_COLORSIZE::M_CODE});
    m_templates->setReadOnly(true);
    m_templates->open();
    // Children are the items whose M_REMARK equals the parent PLU code. Both the matrix and the
    // Linear page work through this ranged table.
    m_module.secondItems().setRange({MAS_STOCK::M_REMARK}, {m_matrix.parentPluCode()});

    auto *layout = new QVBoxLayout(this);
    auto *pages = new QTabWidget;
    auto *subPages = new QTabWidget;
    subPages->addTab(createSetupPage(), QStringLiteral("Setup"));
    subPages->addTab(createMatrixPage(), QStringLiteral("Matrix"));
    subPages->addTab(createLinearPage(), QStringLiteral("Linear"));
    pages->addTab(subPages, QStringLiteral("Attribute && Size"));
    auto *split = new QSplitter(Qt::Vertical);
    split->addWidget(pages);
    split->addWidget(createPricePanel());
    // The price rows keep room for several rows below the matrix.
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 1);
    layout->addWidget(split);
    auto *close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("close"));
    // Not auto-default, so pressing Enter, for instance after editing a cell, does not trigger
    // Close.
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(1100, 680);
    // Connected only after createSetupPage has made the template memos that showTemplate fills.
    connect(m_templates.get(), &Table::currentChanged, this, &TfrmStock_CS::showTemplate);
    // showTemplate needs the memos, and showSetup needs the setup stack, the price panel and the
    // matrix grid. So both run only after every page is built.
    showTemplate();
    showSetup();
}

// Children and their prices may have changed here, so the stock window's own tables are refreshed
// on close.
TfrmStock_CS::~TfrmStock_CS() {
    m_stock.setWorkingWindow({});
    m_module.items().refresh();
    m_module.prices().refresh();
}

bool TfrmStock_CS::mayChange() const {
    return m_stock.windowHost().hasRight(StockRight::kChangeMasters);
}

QWidget *TfrmStock_CS::createSetupPage() {
    // Page 0 is the template browser and page 1 the item's layout; showSetup picks between them
    // with hasLayout.
    m_setup = new QStackedWidget;
    // The template browser: the navigator moves, refreshes and searches; the templates are
    // changed in their own window.
    auto *browser = new QWidget;
    auto *browserLayout = new QVBoxLayout(browser);
    MasterFileDefinition templates =
        gridFile(QStringLiteral("MAS_COLORSIZE"),
                 {{MAS_COLORSIZE::M_CODE, QStringLiteral("Code"), 8},
                  {MAS_COLORSIZE::M_DESC, QStringLiteral("Description"), 30}});
    templates.lookupColumns = {{MAS_COLORSIZE::M_CODE, QStringLiteral("Code")},
                               {MAS_COLORSIZE::M_DESC, QStringLiteral("Description")}};
    m_templateFile =
        std::make_unique<MasterFile>(templates, masterFileEnvironment(m_stock.windowHost()),
                                     m_module.connection(), *m_templates);
    using Command = FileNavigator::Command;
    auto *templatePanel = new DetailPanel(QString(), *m_templateFile, {Command::Search});
    templatePanel->setFlat(true);
    for (Command hidden :
         {Command::Insert, Command::Delete, Command::Edit, Command::Post, Command::Cancel})
        templatePanel->navigator().hideCommand(hidden);
    // Only Search is handled. It runs a trimming search on the template code, with the match mode
    // taken from the running configuration.
    connect(templatePanel, &DetailPanel::otherCommand, this, [this](Command command) {
        if (command != Command::Search)
            return;
        const FileWindowHost &host = m_stock.windowHost();
        TdlgTrimmingSearch::findIn(*m_templateFile,
                                   TrimmingSearch::matchFromSetting(
                                       host.runningConfig().general.defaultTrimingSearchRecord),
                                   MAS_COLORSIZE::M_CODE, this);
    });
    m_create = new QPushButton(QStringLiteral("Create"));
    m_create->setToolTip(QStringLiteral("Create Colour & Size"));
    // Creating a layout needs the change-masters right.
    m_create->setEnabled(mayChange());
    connect(m_create, &QPushButton::clicked, this, &TfrmStock_CS::createFromTemplate);
    templatePanel->navigator().layout()->addWidget(m_create);
    browserLayout->addWidget(templatePanel, 1);
    // The template memos can be typed into, and the event filter cleans the name memos when they
    // lose focus.
    for (QPlainTextEdit *&edit : m_templateMemos) {
        edit = memo(false);
        edit->installEventFilter(this);
    }
    browserLayout->addWidget(memoPanel(m_templateMemos), 2);
    m_setup->addWidget(browser);

    // The layout of an item that has one.
    auto *layoutView = new QWidget;
    auto *layoutLayout = new QVBoxLayout(layoutView);
    const QList<GridColumn> layoutColumns = {
        {MAS_STOCK_CS::M_CS, QStringLiteral("Code"), 8},
        {MAS_STOCK_CS::M_DESC, QStringLiteral("Description"), 30}};
    // The layout memos are read-only; showSetup fills them from m_layout.
    layoutLayout->addWidget(new BrowseGrid(m_module.layouts(), layoutColumns, {}, layoutView), 1);
    for (QPlainTextEdit *&edit : m_layoutMemos)
        edit = memo(true);
    layoutLayout->addWidget(memoPanel(m_layoutMemos), 2);
    m_setup->addWidget(layoutView);
    return m_setup;
}

QWidget *TfrmStock_CS::createMatrixPage() {
    auto *page = new QWidget;
    auto *layout = new QGridLayout(page);
    auto *selector = new QGroupBox;
    auto *choices = new QGridLayout(selector);
    m_views = new QButtonGroup(this);
    const QList<MatrixView::Entry> &entries = MatrixView::entries();
    // The views are split into two columns, the first one taking the odd one. For example, 7
    // entries give 4 per column, so view 5 lands at row 1, column 1.
    const int perColumn = int(entries.size() + 1) / 2;
    for (int view = 0; view < entries.size(); ++view) {
        auto *choice = new QRadioButton(entries.at(view).caption);
        m_views->addButton(choice, view);
        choices->addWidget(choice, view % perColumn, view / perColumn);
    }
    m_views->button(0)->setChecked(true);
    connect(m_views, &QButtonGroup::idClicked, this, &TfrmStock_CS::chooseView);
    layout->addWidget(selector, 0, 0, 2, 1, Qt::AlignTop);

    m_grid = new QTableWidget;
    // The delegate reads m_view by reference, so it follows each chooseView.
    m_grid->setItemDelegate(new CellDelegate(m_view, m_module.settings().pricing.pictures, m_grid));
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // Converted to 1-based numbers. When no cell is current, Qt passes -1, which selectCell
    // ignores.
    connect(m_grid, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { selectCell(row + 1, column + 1); });
    // Rebuilds and redraws set m_filling, so only the user's own edits are stored.
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (!m_filling)
            storeCell(item->row() + 1, item->column() + 1, item->text());
    });
    // Cells without a child have no flags, so activating them opens no editor.
    connect(m_grid, &QTableWidget::activated, this, [this](const QModelIndex &index) {
        if (m_grid->item(index.row(), index.column())->flags() & Qt::ItemIsEditable)
            m_grid->editItem(m_grid->item(index.row(), index.column()));
    });
    auto *menu = new QMenu(m_grid);
    QAction *defaultSize = menu->addAction(QStringLiteral("Default Matrix Size"));
    defaultSize->setToolTip(QStringLiteral("Reset Row And Column Size To  Default"));
    connect(defaultSize, &QAction::triggered, this, &TfrmStock_CS::resetMatrixSize);
    QAction *newAttribute = menu->addAction(QStringLiteral("New Attribute"));
    QAction *newSize = menu->addAction(QStringLiteral("New Size"));
    newAttribute->setEnabled(mayChange());
    newSize->setEnabled(mayChange());
    // Both actions need the change-masters right; askForName also requires the item's M_CS to be
    // filled.
    connect(newAttribute, &QAction::triggered, this, [this] { askForName(true); });
    connect(newSize, &QAction::triggered, this, [this] { askForName(false); });
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &at) { menu->popup(m_grid->viewport()->mapToGlobal(at)); });
    layout->addWidget(m_grid, 0, 1);

    // Row heights range from 1 to 100 pixels and column widths from 1 to 200. Moving a slider sets
    // the default size of every row or column.
    m_rowSize = new QSlider(Qt::Vertical);
    m_rowSize->setRange(1, 100);
    m_rowSize->setToolTip(QStringLiteral("Adjust Row Size"));
    m_columnSize = new QSlider(Qt::Horizontal);
    m_columnSize->setRange(1, 200);
    m_columnSize->setToolTip(QStringLiteral("Adjust Column Size"));
    connect(m_rowSize, &QSlider::valueChanged, this,
            [this](int height) { m_grid->verticalHeader()->setDefaultSectionSize(height); });
    connect(m_columnSize, &QSlider::valueChanged, this,
            [this](int width) { m_grid->horizontalHeader()->setDefaultSectionSize(width); });
    layout->addWidget(m_rowSize, 0, 2);
    layout->addWidget(m_columnSize, 1, 1);
    layout->setColumnStretch(1, 1);
    // Called once the sliders and grid exist, to set both to the defaults.
    resetMatrixSize();
    return page;
}

QWidget *TfrmStock_CS::createLinearPage() {
    const auto flag = [](const QString &field, const char *title) {
        return GridColumn{field, QLatin1String(title), 5, {}, true};
    };
    using namespace MAS_STOCK;
    QList<GridColumn> columns = {
        {M_DESC, QStringLiteral("Description"), 24},
        {M_COLOR, QStringLiteral("Attribute"), 10, {}, false, {}, {}, true},
        {M_SIZE, QStringLiteral("Size"), 10, {}, false, {}, {}, true},
        {M_UNITCOST, QStringLiteral("Unit Cost"), 9, QStringLiteral("#,##0.00")},
        {M_ORDERCOST, QStringLiteral("Order Cost"), 9, QStringLiteral("#,##0.00")},
        {M_ORDQTY, QStringLiteral("Reorder Level"), 8, QStringLiteral("#0")},
        {M_NORMLEVEL, QStringLiteral("Normal Order"), 8, QStringLiteral("#0")},
        {M_MINLEVEL, QStringLiteral("Min Level"), 8, QStringLiteral("#0")},
        {M_MAXLEVEL, QStringLiteral("Max Level"), 8, QStringLiteral("#0")},
        {M_COMMISSION, QStringLiteral("Commission %"), 8, QStringLiteral("#0.00")},
        {M_NO_RECEIPT, QStringLiteral("# Receipt"), 6, QStringLiteral("0")},
        {M_QTY_PER_RCPT, QStringLiteral("Qty Per Rcpt"), 6, QStringLiteral("0")},
        flag(M_DISCOUNT, "Discountable"),
        flag(M_ACTIVE, "Active"),
        flag(M_SALESPERSON, "Prompt SP"),
        flag(M_BELOWCOST, "Below Cost"),
        {M_POINT_COLLECT, QStringLiteral("Point Given"), 6, QStringLiteral("0")},
        {M_POINT, QStringLiteral("Point Redeem"), 6, QStringLiteral("0")},
        {M_BARCODE, QStringLiteral("Barcode"), 17},
        {M_ALU, QStringLiteral("ALU"), 16}};
    // This file edits the same ranged children table as the matrix, so the two pages show the same
    // rows.
    m_childFile = std::make_unique<MasterFile>(gridFile(QStringLiteral("MAS_STOCK"), columns),
                                               masterFileEnvironment(m_stock.windowHost()),
                                               m_module.connection(), m_module.secondItems());
    m_childPanel = new DetailPanel(QString(), *m_childFile);
    using Command = FileNavigator::Command;
    // Rows are neither added nor removed here; only the buttons are hidden.
    for (Command hidden : {Command::Insert, Command::Delete})
        m_childPanel->navigator().button(hidden)->hide();
    m_childPanel->grid().editInPlace();
    // The switches that turn matrix views off hide the same fields here.
    QList<QPair<QStringList, QStringList>> switches;
    for (const MatrixView::Entry &entry : MatrixView::entries()) {
        if (!entry.disableKey.isEmpty())
            switches.append({{entry.disableKey}, {entry.field}});
    }
    hideSwitchedOff(m_childPanel->grid(), m_matrix.settings(), switches);

    auto *page = new QWidget;
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addLayout(lockButtons(m_childPanel->grid()));
    pageLayout->addWidget(m_childPanel);
    return page;
}

QWidget *TfrmStock_CS::createPricePanel() {
    const QString amount = QStringLiteral("#,##0.00");
    // The description field is added to the children's price table before a grid column is defined
    // on it.
    PriceLevelDescription::addTo(m_module.secondItemPrices());
    const QList<GridColumn> columns = {
        {"M_LEVEL", "Price Level", 9},
        {PriceLevelDescription::kField, "Description", 16, {}, false, {}, {}, true},
        {PriceRowEditing::kTotalCost, "Total Cost", 9, amount, false, {}, {}, true},
        {"M_QTY", "Quantity", 5, "#0"},
        {"M_OFQTY", "Of Quantity", 5, "#0"},
        {"M_PRICE", "Selling Price", 10, amount},
        {"M_PROFIT", "Profit Amt", 8, amount},
        {"M_MARKUP", "Mark Up %", 7, amount},
        {"M_MARKDOWN", "Mark Dw %", 7, amount},
        {"M_DISCPERC", "Discount %", 7, amount},
        {"M_DISCAMT", "Discount Amt", 8, amount},
        {"M_DISCPRICE", "Discount Price", 9, amount},
        {"M_DATEACTIVE", "Date Active", 4, {}, true},
        {"M_DATEFROM", "Date From", 10},
        {"M_DATETO", "Date To", 10},
        {"M_TIMEACTIVE", "Time Active", 4, {}, true},
        {"M_TIMEFROM", "Time From", 8, {}, false, {}, "hh:mm"},
        {"M_TIMETO", "Time To", 8, {}, false, {}, "hh:mm"},
        {"M_MIX_MATCH", "Mix & Match", 10, {}, false, MixAndMatch::choices()}};
    m_childPriceFile =
        std::make_unique<MasterFile>(gridFile(QStringLiteral("MAS_STOCK_PRICE"), columns),
                                     masterFileEnvironment(m_stock.windowHost()),
                                     m_module.connection(), m_module.secondItemPrices());
    using Command = FileNavigator::Command;
    m_pricePanel = new DetailPanel(QString(), *m_childPriceFile,
                                   {Command::SaveBookmark, Command::RestoreBookmark});
    m_pricePanel->grid().editInPlace();
    // A level is picked from the price levels, never typed.
    CodePickerDelegate::install(m_pricePanel->grid(), QStringLiteral("M_LEVEL"),
                                CodeList::read(m_module.connection().database(),
                                               QStringLiteral("MAS_PRICELEVEL"),
                                               CodeList::Order::ByCode));
    const QString dateOffer = QStringLiteral("DISABLE_DATE_OFFER");
    const QString timeOffer = QStringLiteral("DISABLE_TIME_OFFER");
    // The discount columns go only when both offer switches are set. With only DISABLE_DATE_OFFER
    // set, the three date columns are hidden and the discounts stay.
    hideSwitchedOff(m_pricePanel->grid(), m_matrix.settings(),
                    {{{QStringLiteral("DISABLE_QTY")}, {"M_QTY", "M_OFQTY", "M_MIX_MATCH"}},
                     {{QStringLiteral("DISABLE_PROFIT")}, {"M_PROFIT", "M_MARKUP", "M_MARKDOWN"}},
                     {{dateOffer}, {"M_DATEACTIVE", "M_DATEFROM", "M_DATETO"}},
                     {{timeOffer}, {"M_TIMEACTIVE", "M_TIMEFROM", "M_TIMETO"}},
                     {{dateOffer, timeOffer}, {"M_DISCPERC", "M_DISCAMT", "M_DISCPRICE"}}});
    auto *panel = new QWidget;
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addLayout(lockButtons(m_pricePanel->grid()));
    panelLayout->addWidget(m_pricePanel);
    // Without the "STKPRI" right the whole price panel is hidden, including its lock buttons.
    panel->setVisible(m_stock.windowHost().hasRight(QStringLiteral("STKPRI")));
    return panel;
}

// The memo order follows the template fields: rows (attribute names), attribute codes, columns
// (size names), size codes.
void TfrmStock_CS::showTemplate() {
    const QString fields[] = {MAS_COLORSIZE::M_ROW, MAS_COLORSIZE::M_COLOR_CODE,
                              MAS_COLORSIZE::M_COLUMN, MAS_COLORSIZE::M_SIZE_CODE};
    for (int n = 0; n < 4; ++n)
        m_templateMemos[size_t(n)]->setPlainText(m_templates->text(fields[n]));
}

void TfrmStock_CS::showSetup() {
    const bool hasLayout = m_matrix.hasLayout();
    // An item without a layout gets the template browser, and its price panel is disabled until a
    // layout exists.
    m_setup->setCurrentIndex(hasLayout ? 1 : 0);
    m_pricePanel->setEnabled(hasLayout);
    // A copy of the layout is kept in m_layout for buildMatrix and storeCell.
    m_layout = m_matrix.layout();
    const QStringList memos[] = {m_layout.attributes, m_layout.attributeCodes, m_layout.sizes,
                                 m_layout.sizeCodes};
    for (int n = 0; n < 4; ++n)
        m_layoutMemos[size_t(n)]->setPlainText(memos[n].join(u'\n'));
    // The children are refreshed before the matrix is rebuilt from them.
    m_module.secondItems().refresh();
    buildMatrix();
}

void TfrmStock_CS::resetMatrixSize() {
    m_rowSize->setValue(kDefaultRowHeight);
    m_columnSize->setValue(kDefaultColumnWidth);
    // Setting the slider emits valueChanged only when its value actually changes, so the sizes are
    // also set directly here.
    m_grid->verticalHeader()->setDefaultSectionSize(kDefaultRowHeight);
    m_grid->horizontalHeader()->setDefaultSectionSize(kDefaultColumnWidth);
}

void TfrmStock_CS::chooseView(int view) {
    // QList::value gives a default entry for an unknown index; its empty disable key then lets the
    // view through.
    const MatrixView::Entry &entry = MatrixView::entries().value(view);
    // A disabled view is refused: its message is shown, the previous view's button is checked
    // again with signals blocked, and m_view stays unchanged.
    if (!entry.disableKey.isEmpty() && m_matrix.settings().isDisabled(entry.disableKey)) {
        m_messages.information(entry.disabledMessage);
        const QSignalBlocker quiet(m_views);
        m_views->button(m_view)->setChecked(true);
        return;
    }
    m_view = view;
    // Also called with views that are not yet checked, so the button is checked here quietly to
    // avoid a second call.
    if (m_views->checkedId() != view) {
        const QSignalBlocker quiet(m_views);
        m_views->button(view)->setChecked(true);
    }
    buildMatrix();
}

void TfrmStock_CS::buildMatrix() {
    // A parent with no children yet gives an empty child map rather than none.
    const std::optional<MatrixView::Children> children =
        MatrixView::readChildren(m_matrix.sql(), m_matrix.parentPluCode());
    m_children = children ? *children : MatrixView::Children();
    DialogProgress progress(this);
    const QList<QStringList> cells = MatrixView::build(
        m_view, m_layout, m_children, m_module.settings().pricing.pictures, progress);
    // Set before clear() and reset only after the last item, so filling the grid stores nothing.
    m_filling = true;
    m_grid->clear();
    m_grid->setRowCount(m_layout.rows());
    m_grid->setColumnCount(m_layout.columns());
    m_grid->setHorizontalHeaderLabels(m_layout.sizes);
    m_grid->setVerticalHeaderLabels(m_layout.attributes);
    // The first two views are never editable, and the others only with the change-masters right.
    const bool editable = m_view >= 2 && mayChange();
    for (int row = 0; row < m_layout.rows(); ++row) {
        for (int column = 0; column < m_layout.columns(); ++column) {
            auto *item = new QTableWidgetItem(cells.at(row).at(column));
            // From view 2 on, a cell with no child item has no flags at all: it cannot be selected
            // or edited. For example, in view 3, grid cell (0, 1) is empty unless child {1, 2}
            // exists.
            const bool nil = m_view >= 2 && !m_children.contains({row + 1, column + 1});
            Qt::ItemFlags flags = nil ? Qt::NoItemFlags : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (editable && !nil)
                flags |= Qt::ItemIsEditable;
            item->setFlags(flags);
            m_grid->setItem(row, column, item);
        }
    }
    m_filling = false;
}

// Moves the children table to the child at that 1-based position, so the Linear page's current row
// follows the matrix cell.
void TfrmStock_CS::selectCell(int row, int column) {
    if (row < 1 || column < 1)
        return;
    m_module.secondItems().locate({MAS_STOCK::M_CS_ROW, MAS_STOCK::M_CS_COL}, {row, column});
}

void TfrmStock_CS::storeCell(int row, int column, const QString &text) {
    const MatrixView::Entry &entry = MatrixView::entries().value(m_view);
    // storedValue converts the text for the current view. A refusal is shown, and whether anything
    // is written then depends only on whether a value came back.
    const MatrixView::Stored stored =
        MatrixView::storedValue(m_view, text, m_module.settings().pricing.pictures);
    if (!stored.refusal.isEmpty())
        m_messages.error(stored.refusal);
    const std::optional<QVariant> &value = stored.value;
    Table &children = m_module.secondItems();
    // Only a cell known to have a child, and found in the table, is written.
    const bool found = m_children.contains({row, column}) &&
                       children.locate({MAS_STOCK::M_CS_ROW, MAS_STOCK::M_CS_COL}, {row, column});
    if (found && value && children.edit()) {
        {
            // Costs are stored here even for users who may not type them on the stock window.
            const Table::FieldEventSuspension costs(
                children, {MAS_STOCK::M_UNITCOST, MAS_STOCK::M_ORDERCOST});
            children.setValue(entry.field, *value);
        }
        // On a successful post, the cached child takes the value as the table now holds it; a
        // failed post is cancelled.
        if (children.post())
            m_children[{row, column}].insert(entry.field, children.value(entry.field));
        else
            children.cancel();
    }
    // Drawn from what is stored, in the view's format.
    const QVariantMap *child =
        m_children.contains({row, column}) ? &m_children[{row, column}] : nullptr;
    // Guards the redraw so that setText does not re-enter storeCell through itemChanged.
    m_filling = true;
    m_grid->item(row - 1, column - 1)
        ->setText(MatrixView::cellText(m_view, m_layout, row, column, child,
                                       m_module.settings().pricing.pictures));
    m_filling = false;
}

void TfrmStock_CS::createFromTemplate() {
    // The template is taken from the current template row together with the memos' current text,
    // which may have been edited.
    AttributeSizeMatrix::Template chosen{
        m_templates->text(MAS_COLORSIZE::M_CODE),  m_templates->text(MAS_COLORSIZE::M_DESC),
        m_templates->text(MAS_COLORSIZE::M_ODESC), m_templateMemos[0]->toPlainText(),
        m_templateMemos[1]->toPlainText(),         m_templateMemos[2]->toPlainText(),
        m_templateMemos[3]->toPlainText()};
    DialogProgress progress(this);
    m_matrix.create(chosen, progress);
    // What was typed into the memos is never kept in the template.
    showTemplate();
    // Reloads the layout just created, so the stack switches to the layout page and the matrix is
    // rebuilt.
    showSetup();
}

void TfrmStock_CS::askForName(bool attribute) {
    // A blank M_CS stops the action with an error before any name is asked for.
    if (m_module.items().text(MAS_STOCK::M_CS).trimmed().isEmpty()) {
        m_messages.error(AttributeSizeMatrix::kBlank, Messages::Button::Cancel);
        return;
    }
    TdlgCSModify dialog(attribute ? TdlgCSModify::Adding::Attribute : TdlgCSModify::Adding::Size,
                        this);
    if (dialog.exec() == QDialog::Accepted)
        addName(attribute, dialog.name());
}

void TfrmStock_CS::addName(bool attribute, const QString &name) {
    DialogProgress progress(this);
    if (attribute)
        m_matrix.addAttribute(name, progress);
    else
        m_matrix.addSize(name, progress);
    // The added name only appears after the layout and matrix are reloaded.
    showSetup();
}

void TfrmStock_CS::cleanTemplateNames() {
    // A warning's box takes the focus from the memo, which leaves it: that leave finds the names
    // not yet cut and must not warn of them again.
    if (m_cleaning)
        return;
    // The rollback clears m_cleaning again on every return.
    const QScopedValueRollback cleaning(m_cleaning, true);
    // Only the name memos, attribute and size names, are cleaned; the code memos are left as
    // typed.
    for (QPlainTextEdit *edit : {m_templateMemos[0], m_templateMemos[2]}) {
        QStringList names = AttributeSizeNames::lines(edit->toPlainText());
        const bool cut = AttributeSizeNames::cutLongNames(names, m_messages);
        const bool removed = AttributeSizeNames::removeBlankLines(names);
        // The memo is rewritten only when a name was cut or a blank line removed.
        if (cut || removed)
            edit->setPlainText(names.join(u'\n'));
    }
}

bool TfrmStock_CS::eventFilter(QObject *watched, QEvent *event) {
    // A template memo losing focus triggers cleaning. The event is always passed on, never
    // consumed.
    if (event->type() == QEvent::FocusOut &&
        std::find(m_templateMemos.begin(), m_templateMemos.end(), watched) != m_templateMemos.end())
        cleanTemplateNames();
    return LoggedToolDialog::eventFilter(watched, event);
}
