#include "stock/ui/TfrmStock.h"

#include "columns/MAS_STOCK.h"
#include "columns/MAS_STOCK_PRICE.h"
#include "columns/MAS_STOCK_SUPP.h"
#include "columns/MAS_SUPPLIER.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/RunningConfig.h"
#include "data/DatabaseConnection.h"
#include "data/SqlRunner.h"
#include "data/master/RightCheck.h"
#include "data/ui/BrowseGrid.h"
#include "data/ui/CodePickers.h"
#include "data/ui/DetailPanel.h"
#include "data/ui/EditPageBinder.h"
#include "data/ui/FieldMapper.h"
#include "data/ui/FileWindowHost.h"
#include "data/ui/HostEnvironment.h"
#include "data/ui/LookupComboBox.h"
#include "data/ui/TdlgTrimmingSearch.h"
#include "stock/StockFieldPictures.h"
#include "stock/StockSettings.h"
#include "stock/StockUser.h"
#include "stock/StockWindows.h"
#include "stock/TdmStock.h"
#include "stock/browse/StockBrowseColumns.h"
#include "stock/browse/StockBrowseFilter.h"
#include "stock/browse/StockCommandRules.h"
#include "stock/browse/StockFastSearch.h"
#include "stock/browse/StockTaxTexts.h"
#include "stock/items/ItemStatus.h"
#include "stock/items/StockLinkage.h"
#include "stock/prices/MixAndMatch.h"
#include "stock/prices/PriceLevelDescription.h"
#include "stock/ui/StockFilterBarWidget.h"
#include "stock/ui/TdlgFastSearch.h"
#include "stock/ui/TdlgFastTracking.h"
#include "ui_StockDataPage.h"
#include "ui_StockHeader.h"
#include "ui_StockInformationPage.h"
#include "ui_StockMorePage.h"
#include "ui_StockPricePage.h"
#include "ui_StockReorderPage.h"
#include "ui_StockSupplierPage.h"
#include "ui_StockTaxPage.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <numeric>

const QString TfrmStock::kSaveStockFirst = QStringLiteral("Please Save The Stock First !");

namespace {

const QString kSupplierDescription = QStringLiteral("SUPPLIER_DESC");
const QString kSupplierConsignmentRate = QStringLiteral("SUPPLIER_CONS_RATE");
const QString kSupplierMemo = QStringLiteral("SUPPLIER_MEMO");

QString settingsFile(const FileWindowHost &host, const QString &name) {
    return QDir(host.programFolder()).filePath(name);
}

MasterFileDefinition stockFile() {
    using namespace MAS_STOCK;
    MasterFileDefinition file = masterFileOf(StockWindows::descriptors().first());
    file.tableName = QStringLiteral("MAS_STOCK");
    file.keyField = M_PLULINKID;
    file.insertFocus = M_PLUCODE;
    file.editFocus = M_DESC;
    file.order = {M_PLUCODE, M_LINKCODE};
    file.sortableColumns = {M_PLUCODE, M_DESC, M_TYPE, M_BARCODE, M_ALU};
    for (const StockBrowseColumn &column : StockBrowseColumns::all())
        file.gridColumns.append({column.field, column.caption, column.width});
    file.lookupColumns = {{M_PLUCODE, "Plu Code"},        {M_DESC, "Description"},
                          {M_ODESC, "Other Description"}, {M_SHORTDESC, "Short Description"},
                          {M_COLOR, "Attribute"},         {M_SIZE, "Size"},
                          {M_BARCODE, "Barcode"},         {M_ALU, "ALU"},
                          {M_PLULINKID, "Plu Link ID"},   {M_BRAND, "Brand"},
                          {M_CATEGORY, "Category"},       {M_GROUP, "Group"},
                          {M_DEPARTMENT, "Department"},   {M_TYPE, "Type"}};
    file.markedRowsField = M_PROMCODE;
    return file;
}

// A list of display texts whose field keeps a code: the model's second column.
void setCodedChoices(QComboBox *combo, const QList<std::pair<QString, QString>> &choices) {
    auto *model = new QStandardItemModel(combo);
    for (const auto &[text, code] : choices)
        model->appendRow({new QStandardItem(text), new QStandardItem(code)});
    combo->setModel(model);
    combo->setModelColumn(0);
    combo->setProperty("valueColumn", 1);
}

const QList<std::pair<QString, QString>> &typeChoices() {
    static const QList<std::pair<QString, QString>> choices = {
        {"Normal Item", "NM"},        {"Attribute & Size", "CS"}, {"Un-Countable Package", "HM"},
        {"Countable Package", "CP"},  {"Plu With Price", "PP"},   {"Plu With Weight", "PW"},
        {"Non Inventory Item", "SI"}, {"Non Found PLU", "NF"}};
    return choices;
}

// Codes of a tax group with their description and rate, code first.
void fillTaxCodes(QComboBox *picker, QSqlDatabase db, const QString &group) {
    auto *model = new QStandardItemModel(picker);
    SqlRunner(db).forEachRow(
        QStringLiteral("SELECT M_CODE, M_DESC, M_RATE FROM MAS_TAX WHERE M_TAX_GROUP = ? "
                       "ORDER BY M_CODE"),
        {group}, [model](const QSqlQuery &row) {
            model->appendRow({new QStandardItem(row.value(0).toString()),
                              new QStandardItem(row.value(1).toString()),
                              new QStandardItem(QString::number(row.value(2).toDouble()))});
        });
    picker->setModel(model);
}

} // namespace

// --- creating -------------------------------------------------------------------------------

TdmStock *TfrmStock::openModule(FileWindowHost &host, StockWindowState &window) {
    const IniFile setupIni(settingsFile(host, QStringLiteral("Setup.ini")));
    const IniFile registerIni(settingsFile(host, QStringLiteral("Register.ini")));
    const StockSettings settings = StockSettings::read(setupIni, registerIni, host.runningConfig());
    const StockUser user{host.userCode(), int(host.linkFilter().kind()),
                         [&host](const QString &code) { return host.hasRight(code); }};
    auto *module = new TdmStock(host.databaseSettings(), settings, user, window, host.messages());
    module->open();
    return module;
}

TfrmStock::TfrmStock(FileWindowHost &host, QWidget *parent)
    : TfrmStock(host, openModule(host, *this), parent) {}

TfrmStock::TfrmStock(FileWindowHost &host, TdmStock *module, QWidget *parent)
    : TfrmFileMain(stockFile(), host, module->connection(), module->items(), module, parent),
      m_module(module),
      m_settings(StockWindowSettings::read(IniFile(settingsFile(host, "Setup.ini")))),
      m_link(host.linkFilter()),
      m_sql(std::make_unique<SqlRunner>(module->connection().database(), host.messages())),
      m_activeWindow(kStockWindow) {
    m_filterBar = new StockFilterBarWidget(module->connection().database());
    setBrowseHeader(m_filterBar);
    connect(m_filterBar, &StockFilterBarWidget::changed, this, &TfrmStock::applyFilter);
    setEditPage(createEditPage());
    bindPickers();
    createCommands();
    createColumnMenu();
    applyRights();
    applySwitches();
    m_filterBar->applyLinkFilter(m_link);
    applyFilter();

    Table &items = table();
    connect(&items, &Table::currentChanged, this, &TfrmStock::itemChanged);
    connect(&items, &Table::stateChanged, this, &TfrmStock::itemChanged);
    connect(&pages(), &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 1)
            selectSubPageByRights();
    });
    if (!m_settings.loadGrid) {
        browseGrid().setAttached(false);
        browseGrid().hide();
        showEditPage();
    }
    selectSubPageByRights();
    itemChanged();
}

// The detail panels go before the files they show.
TfrmStock::~TfrmStock() {
    delete m_subPages;
}

QWidget *TfrmStock::createEditPage() {
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    m_headerPanel = new QWidget;
    m_header = std::make_unique<Ui::StockHeader>();
    m_header->setupUi(m_headerPanel);
    layout->addWidget(m_headerPanel);
    m_subPages = new QTabWidget;
    layout->addWidget(m_subPages, 1);

    const auto addPage = [this](auto &form, const QString &caption) {
        using Form = typename std::remove_reference_t<decltype(form)>::element_type;
        form = std::make_unique<Form>();
        auto *widget = new QWidget;
        form->setupUi(widget);
        m_subPages->addTab(widget, caption);
        return widget;
    };
    addPage(m_information, QStringLiteral(" Information [1] "));
    addPage(m_prices, QStringLiteral(" Price Level [2] "));
    addPage(m_taxes, QStringLiteral("Tax Setting [3]"));
    addPage(m_suppliers, QStringLiteral("Supplier Link [4]"));
    addPage(m_more, QStringLiteral("More Setting  [5]"));
    addPage(m_reorder, QStringLiteral("Store Reorder Level [6]"));
    addPage(m_data, QStringLiteral("Stock Data [7]"));
    m_subPages->addTab(new QWidget, QStringLiteral("Shelf Tag Link [8]"));
    m_subPages->setTabVisible(ShelfTags, false);

    setCodedChoices(m_header->type, typeChoices());
    m_header->type->installEventFilter(this);
    setCodedChoices(m_more->consignmentStock, {{"True", "T"}, {"False", "F"}});
    QList<std::pair<QString, QString>> mixAndMatch;
    for (const CodeName &choice : MixAndMatch::choices())
        mixAndMatch.append({choice.name, choice.code});
    setCodedChoices(m_prices->priceMixMatch, mixAndMatch);
    fillTaxCodes(m_taxes->purchaseTax, module().connection().database(), QStringLiteral("P"));
    fillTaxCodes(m_taxes->salesTax, module().connection().database(), QStringLiteral("S"));
    fillTaxCodes(m_prices->priceTax, module().connection().database(), QStringLiteral("S"));
    for (LookupComboBox *picker : {m_prices->priceTax, m_taxes->purchaseTax, m_taxes->salesTax}) {
        picker->setListColumns({0, 1, 2});
        picker->setMinimumContentsLength(8);
    }
    m_header->type->setProperty("field", MAS_STOCK::M_TYPE);
    m_more->consignmentStock->setProperty("field", MAS_STOCK::M_CONS_FLAG);
    applyPictures(page, QStringLiteral("MAS_STOCK"));
    applyPictures(m_prices->priceRow, QStringLiteral("MAS_STOCK_PRICE"));
    applyPictures(m_prices->pricingDetailsPanel, QStringLiteral("MAS_STOCK_PRICE"));
    applyPictures(m_suppliers->supplierRow, QStringLiteral("MAS_STOCK_SUPP"));
    applyPictures(m_reorder->reorderRow, QStringLiteral("MAS_STOCK_REORD"));

    Table &priceRows = module().prices();
    PriceLevelDescription::addTo(priceRows);
    // The supplier's own description and consignment rate beside its code.
    const auto supplierColumn = [this](const QString &column) {
        return [this, column](const RecordValues &row) {
            return m_sql
                ->firstRow(
                    QStringLiteral("SELECT %1 FROM MAS_SUPPLIER WHERE M_CODE = ?").arg(column),
                    {row.value(MAS_STOCK_SUPP::M_SUPPLIER)})
                .value(0);
        };
    };
    module().supplierLinks().addCalculatedField(kSupplierDescription,
                                                supplierColumn(MAS_SUPPLIER::M_DESC));
    module().supplierLinks().addCalculatedField(kSupplierConsignmentRate,
                                                supplierColumn(MAS_SUPPLIER::M_CONS_RATE));
    // Grids read no memos with their rows; the memo column reads each shown row's own.
    module().supplierLinks().addCalculatedField(kSupplierMemo, [this](const RecordValues &row) {
        return m_sql
            ->firstRow(
                QStringLiteral("SELECT M_MEMO FROM MAS_STOCK_SUPP WHERE M_PLULINKID = ? "
                               "AND M_SUPPLIER = ?"),
                {row.value(MAS_STOCK_SUPP::M_PLULINKID), row.value(MAS_STOCK_SUPP::M_SUPPLIER)})
            .value(0);
    });
    m_pricePanel =
        createDetailPage(m_prices->priceRow, m_prices->priceGridPlace, priceRows,
                         {{"M_LEVEL", "P.Level", 6},
                          {"LEVEL_DESC", "Description", 16},
                          {"TOTAL_COST", "Total Cost", 9, "#,##0.00"},
                          {"M_QTY", "Qty", 5, "#0"},
                          {"M_OFQTY", "Of Qty", 5, "#0"},
                          {"M_PRICE", "Selling Price", 10, "#,##0.00"},
                          {"M_SALES_TAX", "Tax", 6},
                          {"M_TAX_INCLUSIVE", "Tax Inclusive", 4, {}, true},
                          {"M_TAX_AMT", "Tax Amt", 8, "#,##0.00"},
                          {"M_SUBTOTAL", "Price Before Tax", 10, "#,##0.00"},
                          {"PRICE_AFTER_TAX", "Price After Tax", 10, "#,##0.00"},
                          {"M_PROFIT", "Profit Amt", 8, "#,##0.00"},
                          {"M_MARKUP", "Mark Up %", 7, "#,##0.00"},
                          {"M_MARKDOWN", "Mark Dw %", 7, "#,##0.00"},
                          {"M_DISCPERC", "Discount %", 7, "#,##0.00"},
                          {"M_DISCAMT", "Discount -", 8, "#,##0.00"},
                          {"M_DISCPRICE", "Offer Price", 9, "#,##0.00"},
                          {"M_DATEACTIVE", "Date Active", 4, {}, true},
                          {"M_DATEFROM", "Date From", 10},
                          {"M_DATETO", "Date To", 10},
                          {"M_TIMEACTIVE", "Time Active", 4, {}, true},
                          {"M_TIMEFROM", "Time From", 8},
                          {"M_TIMETO", "Time To", 8},
                          {"M_MIX_MATCH", "Mix & Match", 10, {}, false, MixAndMatch::choices()},
                          {"M_DATEACTIVE2", "Date Active 2", 4, {}, true},
                          {"M_DATEFROM2", "Date From (2)", 10},
                          {"M_DATETO2", "Date To (2)", 10},
                          {"M_TIMEACTIVE2", "Time Active (2)", 4, {}, true},
                          {"M_TIMEFROM2", "Time From (2)", 8},
                          {"M_TIMETO2", "Time To (2)", 8},
                          {"M_DISCAMT2", "Discount (2) -", 8, "#,##0.00"},
                          {"M_DISCPRICE2", "Offer Price (2)", 9, "#,##0.00"},
                          {"M_STATUS", "Status", 4}},
                         m_priceMapper);
    // The status column drops down the row's periodical offers.
    BrowseGrid *priceGrid = &m_pricePanel->grid();
    connect(priceGrid, &QAbstractItemView::clicked, this,
            [this, priceGrid](const QModelIndex &index) {
                if (priceGrid->columns().value(index.column()).field == MAS_STOCK_PRICE::M_STATUS)
                    openTool(StockTool::PeriodicalOfferPrice);
            });
    EditPageBinder::bind(*m_priceMapper, m_prices->pricingDetailsPanel);
    m_priceMapper->bindChoice(m_prices->priceTax, MAS_STOCK_PRICE::M_SALES_TAX);
    createDetailPage(m_suppliers->supplierRow, m_suppliers->supplierGridPlace,
                     module().supplierLinks(),
                     {{"M_SUPPLIER", "Supplier", 6},
                      {"SUPPLIER_DESC", "Description", 20},
                      {"SUPPLIER_CONS_RATE", "Cons. Rate", 6, "#,##0.00"},
                      {"M_ORDERCOST", "Order Cost", 9, "#,##0.00"},
                      {"M_ORDERCOST2", "Effect Cost", 9, "#,##0.00"},
                      {"M_COSTDATE2", "Effect Date", 10},
                      {"M_SPCORDERCOST", "Offer Cost", 9, "#,##0.00"},
                      {"M_DATEFROM", "Date From", 10},
                      {"M_DATETO", "Date To", 10},
                      {"SUPPLIER_MEMO", "Memo", 30}},
                     m_supplierMapper);
    const QString quantity =
        StockFieldPictures::picture(StockPicture::Quantity, module().settings().pricing)
            .standardPicture;
    createDetailPage(m_reorder->reorderRow, m_reorder->reorderGridPlace, module().reorderLevels(),
                     {{"M_STORE", "Store", 6},
                      {"STORE_DESC", "Description", 20},
                      {"M_ORDQTY", "Re-order Level", 8, quantity},
                      {"M_NORMLEVL", "Normal Order", 8, quantity},
                      {"M_MINLEVEL", "Min Level", 8, quantity},
                      {"M_MAXLEVEL", "Max Level", 8, quantity}},
                     m_reorderMapper);
    m_prices->pricingDetailsPanel->setVisible(false);
    connect(m_prices->pricingDetails, &QCheckBox::toggled, m_prices->pricingDetailsPanel,
            &QWidget::setVisible);
    connect(m_subPages, &QTabWidget::currentChanged, this, &TfrmStock::subPageChosen);
    // Only the page shown decides how wide the edit page must be, not the widest of all.
    const auto sizeByCurrentPage = [this](int current) {
        for (int i = 0; i < m_subPages->count(); ++i)
            m_subPages->widget(i)->setSizePolicy(
                i == current ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                i == current ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    };
    connect(m_subPages, &QTabWidget::currentChanged, this, sizeByCurrentPage);
    sizeByCurrentPage(m_subPages->currentIndex());
    return page;
}

DetailPanel *TfrmStock::createDetailPage(QWidget *fields, QWidget *gridPlace, Table &rows,
                                         const QList<GridColumn> &columns, FieldMapper *&mapper) {
    MasterFileDefinition definition;
    definition.caption = caption();
    definition.tableName = rows.definition().name;
    definition.gridColumns = columns;
    m_detailFiles.push_back(std::make_unique<MasterFile>(definition, masterFileEnvironment(host()),
                                                         module().connection(), rows));
    auto *panel = new DetailPanel(QString(), *m_detailFiles.back(), gridPlace);
    panel->setFlat(true);
    panel->setFields(fields);
    mapper = panel->mapper();
    auto *layout = new QVBoxLayout(gridPlace);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    return panel;
}

void TfrmStock::applyPictures(QWidget *page, const QString &tableName) {
    const PricingSettings &pricing = module().settings().pricing;
    for (auto *edit : page->findChildren<QWidget *>()) {
        if (edit->property("picture").toString().isEmpty())
            continue;
        const QString field = edit->property("field").toString();
        if (const std::optional<StockPicture> kind =
                StockFieldPictures::pictureOf(tableName, field))
            edit->setProperty("picture", StockFieldPictures::picture(*kind, pricing).picture);
    }
}

void TfrmStock::bindPickers() {
    struct LinkagePickers {
        Linkage linkage;
        LookupComboBox *narrow, *wide;
        const char *table;
    };
    const LinkagePickers pickers[] = {
        {Linkage::Brand, m_information->brand, m_information->brandWide, "MAS_BRAND"},
        {Linkage::Category, m_information->category, m_information->categoryWide, "MAS_CATEGORY"},
        {Linkage::Group, m_information->group, m_information->groupWide, "MAS_GROUP"},
        {Linkage::Department, m_information->department, m_information->departmentWide,
         "MAS_DEPARTMENT"}};
    const QSqlDatabase db = module().connection().database();
    for (const LinkagePickers &linkage : pickers) {
        auto *codes = new CodePickers(db, QString::fromLatin1(linkage.table), linkage.narrow,
                                      linkage.wide, this);
        codes->bind(mapper(), linkageField(linkage.linkage));
        if (!m_link.isEmpty() && int(m_link.kind()) == int(linkage.linkage) + 1)
            codes->restrictTo(m_link.allowedCodesCondition());
    }
    auto *units = new CodePickers(db, QStringLiteral("MAS_MEASUREMENT"), m_information->uom,
                                  m_information->uomWide, this);
    units->bind(mapper(), MAS_STOCK::M_STOCKPACK);
    // Without linkage entry a code can only be picked from the list, never typed.
    if (host().runningConfig().general.enableLinkageEntry == QLatin1String("F")) {
        for (const LinkagePickers &linkage : pickers)
            m_pickOnly << linkage.narrow << linkage.wide;
        m_pickOnly << m_information->uom << m_information->uomWide;
        for (QObject *picker : std::as_const(m_pickOnly))
            picker->installEventFilter(this);
    }
    // S/N tracking is for counted items only.
    module().items().onFieldChanged(
        MAS_STOCK::M_TYPE,
        [this](Table &item, const QString &) {
            if (!m_settings.serialNumber)
                return;
            static const QStringList counted = {"NM", "CS", "HM", "CP"};
            const bool allowed = counted.contains(item.text(MAS_STOCK::M_TYPE));
            m_information->serialNumberTracking->setEnabled(allowed);
            if (!allowed && item.text(MAS_STOCK::M_SN) != QLatin1String("F"))
                item.setValue(MAS_STOCK::M_SN, QStringLiteral("F"));
        },
        this);
}

bool TfrmStock::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_header->type && opensList(event) && table().state() != Table::State::Insert) {
        if (const StockCommandRules::Refusal refusal =
                StockCommandRules::typeChange(*m_sql, table())) {
            host().messages().error(refusal->text, refusal->button);
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && m_pickOnly.contains(watched)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        return key != Qt::Key_Return && key != Qt::Key_Enter;
    }
    return TfrmFileMain::eventFilter(watched, event);
}

// A click or the keys that drop a list down.
bool TfrmStock::opensList(QEvent *event) {
    if (event->type() == QEvent::MouseButtonPress)
        return true;
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    return key->key() == Qt::Key_F4 || key->key() == Qt::Key_Space ||
           ((key->modifiers() & Qt::AltModifier) &&
            (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up));
}

// --- commands -------------------------------------------------------------------------------

void TfrmStock::createCommands() {
    struct CommandSpec {
        Command command;
        const char *entry; // null: no menu entry
        QKeySequence shortcut;
        const char *button;      // null: no tool-bar button
        bool outOfSight = false; // its menu entry is hidden, its shortcut works
    };
    const CommandSpec specs[] = {
        {Command::FastSearch, "Fast Search", Qt::Key_F3, "Fast Search"},
        {Command::SearchAdditionalBarcode, nullptr, {}, "S.Barcode"},
        {Command::Packaging, "Packaging", Qt::Key_F4, "Packaging"},
        {Command::AttributeSize, "Attribute && Size", Qt::Key_F5, "Attr && Size"},
        {Command::UpdateAttributeSize, "Update AS", Qt::Key_F6, "Update AS"},
        {Command::OpeningBalance, "Opening Balance", Qt::Key_F8, "Opening"},
        {Command::PurchaseWithPurchase, "Purchase With Purchase", Qt::Key_F7, "P With P"},
        {Command::AutoFormatPluCode, "Auto Format Plu Code", Qt::Key_F9, nullptr},
        {Command::StockTaxable, "Stock Taxable", Qt::CTRL | Qt::Key_T, nullptr},
        {Command::FastTracking, "Fast Tracking", Qt::Key_F2, nullptr},
        {Command::ExcelImport, "Excel Import", Qt::CTRL | Qt::Key_I, nullptr},
        {Command::TextFileImport, "Text File Import", Qt::Key_F10, nullptr},
        {Command::EslExport, "ESL File Export", Qt::Key_F11, nullptr, true},
    };
    QMenu *tools = menus().value(1);
    auto *bar = new QToolBar;
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tools->addSeparator();
    for (const CommandSpec &spec : specs) {
        auto *action =
            new QAction(QString::fromLatin1(spec.entry ? spec.entry : spec.button), this);
        action->setShortcut(spec.shortcut);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        const Command command = spec.command;
        connect(action, &QAction::triggered, this, [this, command] { runStockCommand(command); });
        addAction(action);
        if (spec.outOfSight) {
            // Qt drops the shortcut of a hidden action, so only a stand-in entry is hidden.
            QAction *entry = tools->addAction(action->text());
            entry->setVisible(false);
            connect(entry, &QAction::triggered, action, &QAction::trigger);
        } else if (spec.entry) {
            tools->addAction(action);
        }
        if (spec.button) {
            auto *buttonAction = bar->addAction(QString::fromLatin1(spec.button));
            connect(buttonAction, &QAction::triggered, action, &QAction::trigger);
            connect(action, &QAction::changed, buttonAction, [action, buttonAction] {
                buttonAction->setEnabled(action->isEnabled());
                buttonAction->setVisible(action->isVisible());
            });
        }
        m_actions.insert(command, action);
    }
    addToolBar(bar);

    auto *subPageMenu = new QMenu(QStringLiteral("S&ub Page"), this);
    const QList<std::tuple<const char *, int, SubPage>> subPageEntries = {
        {"Information", Qt::ALT | Qt::Key_1, Information},
        {"Price Level", Qt::ALT | Qt::Key_2, Prices},
        {"Supplier Link", Qt::ALT | Qt::Key_3, Suppliers},
        {"More Setting", Qt::ALT | Qt::Key_4, MoreSetting},
        {"Stock Data", Qt::ALT | Qt::Key_5, StockData}};
    for (const auto &[caption, key, subPage] : subPageEntries) {
        QAction *entry = subPageMenu->addAction(QString::fromLatin1(caption));
        entry->setShortcut(QKeySequence(key));
        entry->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(entry);
        const int index = subPage;
        connect(entry, &QAction::triggered, this, [this, index] {
            showEditPage();
            m_subPages->setCurrentIndex(index);
        });
        m_subPageActions.append(entry);
    }
    addMenu(subPageMenu);

    connect(m_information->editAttributeSize, &QPushButton::clicked, this,
            &TfrmStock::editAttributeSize);
    connect(m_information->moreSetting, &QPushButton::clicked, this, [this] {
        if (!table().isEditing() || table().post())
            openTool(StockTool::MoreSetting);
    });
    const QList<std::pair<QPushButton *, StockTool>> itemTools = {
        {m_information->shelfMaintenance, StockTool::ShelfMaintenance},
        {m_information->multipleBarcode, StockTool::MultipleBarcode}};
    for (const auto &[button, tool] : itemTools) {
        connect(button, &QPushButton::clicked, this, [this, tool] {
            if (!refuseWhileEditing())
                openTool(tool);
        });
    }
    connect(m_prices->packagePricing, &QPushButton::clicked, this,
            [this] { openTool(StockTool::PackagePrice); });
    connect(m_prices->costPriceHistory, &QPushButton::clicked, this,
            [this] { openTool(StockTool::CostPriceHistory); });
    connect(m_prices->scaleBridgeLink, &QPushButton::clicked, this, &TfrmStock::startScaleBridge);
    connect(m_prices->copyPriceRange, &QLabel::linkActivated, this, [this] {
        openTool(StockTool::CopyPriceRange);
        module().prices().refresh();
    });
    connect(m_prices->lockColumn, &QPushButton::clicked, &m_pricePanel->grid(),
            &BrowseGrid::lockOneMoreColumn);
    connect(m_prices->unlockColumn, &QPushButton::clicked, &m_pricePanel->grid(),
            &BrowseGrid::unlockOneColumn);
    connect(m_suppliers->setDefaultSupplier, &QPushButton::clicked, this,
            &TfrmStock::setDefaultSupplier);
    connect(m_suppliers->pickSupplier, &QPushButton::clicked, this, &TfrmStock::pickSupplier);
    connect(m_information->loadStoredPhoto, &QPushButton::clicked, this, &TfrmStock::loadPhoto);
    connect(m_information->loadFilePhoto, &QPushButton::clicked, this, &TfrmStock::loadPhoto);
    connect(m_information->clearStoredPhoto, &QPushButton::clicked, this, &TfrmStock::clearPhoto);
    connect(m_information->clearFilePhoto, &QPushButton::clicked, this, &TfrmStock::clearPhoto);
    for (int box = 1; box <= 4; ++box) {
        QCheckBox *tax = findChild<QCheckBox *>(QStringLiteral("tax%1").arg(box));
        connect(tax, &QCheckBox::clicked, this,
                [this, box](bool ticked) { taxBoxTicked(box, ticked); });
    }
    for (QComboBox *picker : {static_cast<QComboBox *>(m_taxes->purchaseTax),
                              static_cast<QComboBox *>(m_taxes->salesTax)})
        connect(picker, &QComboBox::currentIndexChanged, this, &TfrmStock::refreshTaxTexts);
    connect(m_information->commissionKind, &QComboBox::activated, this, [this] {
        if (!table().isEditing())
            table().edit();
    });
    connect(&module().notices(), &StockNotices::commissionKindChanged, this,
            [this](int kind) { m_information->commissionKind->setCurrentIndex(kind); });
    connect(&module().notices(), &StockNotices::packageComponentsRequested, this,
            [this] { openTool(StockTool::Packaging); });
    connect(&mapper(), &FieldMapper::fieldLeft, this, &TfrmStock::normaliseCode);
}

void TfrmStock::runStockCommand(Command command) {
    switch (command) {
    case Command::FastSearch:
        fastSearch();
        break;
    case Command::SearchAdditionalBarcode:
        searchAdditionalBarcode();
        break;
    case Command::AttributeSize:
        openAttributeSize();
        break;
    case Command::UpdateAttributeSize:
        updateAttributeSize();
        break;
    case Command::OpeningBalance:
        openingBalance();
        break;
    case Command::AutoFormatPluCode:
        autoFormatPluCode();
        break;
    case Command::StockTaxable:
        if (!table().isEditing() || table().post()) {
            openTool(StockTool::StockTaxable);
            table().refresh();
        }
        break;
    case Command::FastTracking:
        if (!refuseWhileEditing(QStringLiteral("Please save your data first!"))) {
            TdlgFastTracking dialog(
                module().connection(), host().messages(), m_link, table().isReadOnly(),
                [this] { table().refresh(); }, this);
            dialog.exec();
        }
        break;
    case Command::Packaging:
        if (!refuseWhileEditing())
            openTool(StockTool::Packaging);
        break;
    case Command::PurchaseWithPurchase:
        if (!refuseWhileEditing())
            openTool(StockTool::PurchaseWithPurchase);
        break;
    case Command::ExcelImport:
        openTool(StockTool::ExcelImport);
        break;
    case Command::TextFileImport:
        openTool(StockTool::TextFileImport);
        break;
    case Command::EslExport:
        openTool(StockTool::EslExport);
        break;
    }
}

void TfrmStock::openTool(StockTool tool) {
    if (!RightCheck::holds([this](const QString &code) { return hasRight(code); },
                           host().messages(), StockTools::rightsOf(tool)))
        return;
    if (const StockTools::Opener opener = StockTools::find(tool))
        opener(*this);
    else
        notAvailable();
}

QString TfrmStock::scaleBridgeProgram() const {
    return QDir(host().programFolder()).filePath(QStringLiteral("Heron.exe"));
}

void TfrmStock::startScaleBridge() {
    if (!QProcess::startDetached(scaleBridgeProgram(), {QStringLiteral("-#C")}))
        host().messages().error(QStringLiteral("Error : File Not found\n\r") +
                                scaleBridgeProgram());
}

void TfrmStock::notAvailable() {
    host().messages().information(QStringLiteral("This window is not available in this build."));
}

bool TfrmStock::refuseWhileEditing(const QString &text) {
    if (!table().isEditing())
        return false;
    host().messages().error(text);
    return true;
}

bool TfrmStock::hasRight(const QString &code) const {
    return host().hasRight(code);
}

void TfrmStock::fastSearch() {
    if (refuseWhileEditing())
        return;
    showEditPage();
    browseGrid().setAttached(false);
    browseGrid().hide();
    TdlgFastSearch dialog(this);
    if (dialog.exec() == QDialog::Accepted) {
        StockFastSearch search(table(), *m_sql, host().messages());
        if (search.find(dialog.searchBy(), dialog.code()))
            showEditPage();
    }
    browseGrid().show();
    browseGrid().setAttached(true);
}

void TfrmStock::searchAdditionalBarcode() {
    if (refuseWhileEditing())
        return;
    // Each listed barcode shows its item, read once per item while the list is open.
    auto items = std::make_shared<QHash<QString, SqlRow>>();
    const auto itemColumn = [this, items](int column) {
        return [this, items, column](const RecordValues &barcode) {
            const QString linkId = barcode.text(MAS_STOCK::M_PLULINKID);
            if (!items->contains(linkId))
                items->insert(
                    linkId,
                    m_sql->firstRow(QStringLiteral("SELECT M_PLUCODE, M_DESC, M_ODESC, M_COLOR, "
                                                   "M_SIZE FROM MAS_STOCK WHERE M_PLULINKID = ?"),
                                    {linkId}));
            return items->value(linkId).value(column);
        };
    };
    TdlgTrimmingSearch dialog(
        module().connection().database(), module().connection().dialect(),
        QStringLiteral("MAS_STOCK_BARCODE"),
        {{QStringLiteral("M_BARCODE"), QStringLiteral("Barcode")},
         {QStringLiteral("M_PLULINKID"), QStringLiteral("Plu Link ID")},
         {QStringLiteral("ITEM_PLUCODE"), QStringLiteral("Plu Code"), itemColumn(0)},
         {QStringLiteral("ITEM_DESC"), QStringLiteral("Description"), itemColumn(1)},
         {QStringLiteral("ITEM_ODESC"), QStringLiteral("Other Description"), itemColumn(2)},
         {QStringLiteral("ITEM_COLOR"), QStringLiteral("Attribute"), itemColumn(3)},
         {QStringLiteral("ITEM_SIZE"), QStringLiteral("Size"), itemColumn(4)}},
        TrimmingSearch::Match::Begin, this);
    dialog.setScope(m_link.linkedItemsCondition());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QVariant item = dialog.chosen(QStringLiteral("M_PLULINKID"));
    if (!item.isNull())
        table().locate({MAS_STOCK::M_PLULINKID}, {item});
}

void TfrmStock::openAttributeSize() {
    if (refuseWhileEditing())
        return;
    const StockCommandRules::Refusal refusal = StockCommandRules::attributeSize(
        table(),
        !m_sql->column(QStringLiteral("SELECT M_CODE FROM MAS_COLORSIZE"), {}, nullptr).isEmpty());
    if (refusal)
        host().messages().error(refusal->text, refusal->button);
    else
        openTool(StockTool::AttributeSize);
}

void TfrmStock::updateAttributeSize() {
    if (refuseWhileEditing())
        return;
    const StockCommandRules::Refusal refusal = StockCommandRules::updateAttributeSize(table());
    if (refusal)
        host().messages().error(refusal->text, refusal->button);
    else
        openTool(StockTool::UpdateAttributeSize);
}

void TfrmStock::openingBalance() {
    if (const StockCommandRules::Refusal refusal = StockCommandRules::openingBalance(table())) {
        host().messages().error(refusal->text, refusal->button);
        return;
    }
    if (!refuseWhileEditing())
        openTool(StockTool::OpeningBalance);
}

void TfrmStock::autoFormatPluCode() {
    if (table().state() != Table::State::Insert) {
        host().messages().error(QStringLiteral("Please Insert New Stock Record First !"));
        return;
    }
    bool ok = false;
    const QString prefix =
        QInputDialog::getText(this, QStringLiteral("Auto Format Plu Code"),
                              QStringLiteral("Prefix"), QLineEdit::Normal, QString(), &ok);
    if (!ok)
        return;
    const std::optional<QString> code = module().nextAutoPluCode(prefix.trimmed());
    if (!code)
        return;
    table().setValue(MAS_STOCK::M_PLUCODE, *code);
    if (table().post() && table().edit())
        focusField(MAS_STOCK::M_DESC);
}

void TfrmStock::editAttributeSize() {
    if (table().text(MAS_STOCK::M_TYPE) != QLatin1String("NM"))
        return;
    if (!table().isEditing() && !table().edit())
        return;
    for (QLineEdit *edit : {m_information->attribute, m_information->size})
        edit->setReadOnly(false);
    m_information->attribute->setFocus();
}

void TfrmStock::loadPhoto() {
    const QString file =
        QFileDialog::getOpenFileName(this, QStringLiteral("Load"), module().settings().photoFolder,
                                     QStringLiteral("Pictures (*.bmp *.jpg *.jpeg *.png *.gif)"));
    if (!file.isEmpty())
        module().loadPhoto(file);
}

void TfrmStock::clearPhoto() {
    module().clearPhoto();
}

void TfrmStock::pickSupplier() {
    Table &links = module().supplierLinks();
    if (!links.isEditing() && !(links.isEmpty() ? links.insert() : links.edit()))
        return;
    TdlgTrimmingSearch dialog(
        module().connection().database(), module().connection().dialect(),
        QStringLiteral("MAS_SUPPLIER"),
        {{QStringLiteral("M_CODE"), QStringLiteral("Code")},
         {QStringLiteral("M_DESC"), QStringLiteral("Description")},
         {QStringLiteral("M_ODESC"), QStringLiteral("Other Description")}},
        TrimmingSearch::matchFromSetting(host().runningConfig().general.defaultTrimingSearchRecord),
        this);
    std::optional<QString> chosen;
    if (dialog.exec() == QDialog::Accepted) {
        const QVariant code = dialog.chosen(QStringLiteral("M_CODE"));
        if (!code.isNull())
            chosen = code.toString();
    }
    module().takePickedSupplier(chosen);
}

void TfrmStock::setDefaultSupplier() {
    Table &links = module().supplierLinks();
    Messages &messages = host().messages();
    if (table().isEditing()) {
        messages.error(QStringLiteral("PLU item no save yet !\n\r\n\rPlease save your Plu item."));
        return;
    }
    if (links.isEditing()) {
        messages.error(QStringLiteral("Supplier no save yet !\n\r\n\rPlease save your Supplier."));
        return;
    }
    const QString supplier = links.text(MAS_STOCK_SUPP::M_SUPPLIER).trimmed();
    if (supplier.isEmpty()) {
        messages.error(QStringLiteral("Supplier Code Empty !\r\nPlease key in the supplier code."));
        return;
    }
    module().setDefaultSupplier(supplier);
}

// --- rights and switches --------------------------------------------------------------------

void TfrmStock::applyRights() {
    const bool changeMasters = hasRight(StockRight::kChangeMasters);
    for (QWidget *widget :
         QList<QWidget *>{m_information->loadStoredPhoto, m_information->clearStoredPhoto,
                          m_information->loadFilePhoto, m_information->clearFilePhoto})
        widget->setEnabled(changeMasters);
    m_actions.value(Command::UpdateAttributeSize)->setEnabled(changeMasters);
    m_actions.value(Command::OpeningBalance)->setEnabled(changeMasters);
    m_information->editAttributeSize->setEnabled(changeMasters &&
                                                 m_settings.allowEditAttributeSize);
    m_prices->copyPriceRange->setEnabled(hasRight(StockRight::kChangePrices));
    const bool changeCosts = hasRight(StockRight::kChangeCosts);
    m_prices->unitCost->setReadOnly(!changeCosts);
    m_prices->orderCost->setReadOnly(!changeCosts);

    const struct {
        SubPage page;
        const char *right;
    } pageRights[] = {{Information, "STKINF"}, {Prices, "STKPRI"}, {Suppliers, "STKSUP"}};
    for (const auto &pageRight : pageRights) {
        const bool allowed = hasRight(QString::fromLatin1(pageRight.right));
        m_subPages->setTabVisible(pageRight.page, allowed);
        for (QAction *entry : m_subPageActions) {
            if (entry->text().startsWith(m_subPages->tabText(pageRight.page).trimmed().left(5)))
                entry->setEnabled(allowed);
        }
    }
    if (!hasRight(QStringLiteral("STKBAL")))
        m_actions.value(Command::OpeningBalance)->setVisible(false);
    m_actions.value(Command::PurchaseWithPurchase)
        ->setVisible(m_settings.purchaseWithPurchase && hasRight(QStringLiteral("STKPWP")));
}

void TfrmStock::applySwitches() {
    m_actions.value(Command::TextFileImport)->setVisible(m_settings.showTextImport);
    m_prices->costPriceHistory->setEnabled(module().settings().stockLog);
    m_taxes->salesTax->setEnabled(!m_settings.salesTaxCodeLocked);
    const bool photoFiles = module().settings().photosAsFiles;
    m_information->pathPhoto->setVisible(photoFiles);
    m_information->gdbPhoto->setVisible(!photoFiles);
    if (!m_settings.serialNumber)
        m_information->serialNumberTracking->hide();
    if (!m_settings.attributeSize) {
        for (QWidget *widget : QList<QWidget *>{
                 m_information->attributeLabel, m_information->attribute, m_information->sizeLabel,
                 m_information->size, m_information->editAttributeSize})
            widget->hide();
        m_actions.value(Command::AttributeSize)->setVisible(false);
        m_actions.value(Command::UpdateAttributeSize)->setVisible(false);
    }
    m_prices->scaleBridgeLink->setVisible(QFileInfo::exists(scaleBridgeProgram()));
    BrowseGrid &priceGrid = m_pricePanel->grid();
    for (const QString &name : m_settings.hiddenControls) {
        if (name.startsWith(QLatin1String("column:"))) {
            const QString field = name.mid(int(qstrlen("column:")));
            for (int column = 0; column < priceGrid.columns().size(); ++column) {
                if (priceGrid.columns().at(column).field == field)
                    priceGrid.setColumnHidden(column, true);
            }
        } else if (QWidget *control = findChild<QWidget *>(name)) {
            control->hide();
        }
    }
    if (module().settings().pressEditToChangeDetail) {
        setDetailLocked(true);
        connect(&module().notices(), &StockNotices::detailLockChanged, this,
                &TfrmStock::setDetailLocked);
    }
}

void TfrmStock::setDetailLocked(bool locked) {
    const QList<QWidget *> detail = {m_headerPanel,      m_subPages->widget(Information),
                                     m_prices->priceRow, m_prices->pricingDetailsPanel,
                                     m_prices->unitCost, m_prices->orderCost};
    for (QWidget *widget : detail)
        widget->setEnabled(!locked);
}

void TfrmStock::selectSubPageByRights() {
    if (hasRight(QStringLiteral("STKINF")))
        m_subPages->setCurrentIndex(Information);
    else if (hasRight(QStringLiteral("STKPRI")))
        m_subPages->setCurrentIndex(Prices);
    else if (hasRight(QStringLiteral("STKSUP")))
        m_subPages->setCurrentIndex(Suppliers);
}

void TfrmStock::subPageChosen(int index) {
    if ((index == Prices || index == Suppliers) && table().isEditing())
        table().post();
    if (index == Taxes)
        refreshTaxTexts();
}

// --- filter and columns ---------------------------------------------------------------------

void TfrmStock::applyFilter() {
    const StockFilterBar bar = m_filterBar->state();
    // A classification the bar filters by is not changed on the edit page meanwhile.
    const QList<std::pair<QWidget *, QWidget *>> linkagePickers = {
        {m_information->brand, m_information->brandWide},
        {m_information->category, m_information->categoryWide},
        {m_information->group, m_information->groupWide},
        {m_information->department, m_information->departmentWide}};
    for (int i = 0; i < int(linkagePickers.size()); ++i) {
        const bool filtering = StockBrowseFilter::contributes(bar.linkage.at(size_t(i)));
        linkagePickers.at(i).first->setEnabled(!filtering);
        linkagePickers.at(i).second->setEnabled(!filtering);
    }
    m_header->type->setEnabled(!StockBrowseFilter::contributes(bar.type));
    table().setFilter(StockBrowseFilter::condition(bar, m_link));
}

void TfrmStock::createColumnMenu() {
    m_columnMenu = new QMenu(this);
    const StockBrowseColumns::Choice choice =
        StockBrowseColumns::read(IniFile(settingsFile(host(), "Setup.ini")));
    for (int i : StockBrowseColumns::menuOrder()) {
        QAction *entry = m_columnMenu->addAction(StockBrowseColumns::all().at(i).menuCaption);
        entry->setCheckable(true);
        entry->setChecked(choice.shown.value(i));
        entry->setData(i);
        connect(entry, &QAction::triggered, this, &TfrmStock::showColumns);
    }
    BrowseGrid &grid = browseGrid();
    QHeaderView *header = grid.horizontalHeader();
    header->setSectionsMovable(true);
    // Place the columns in the order of their stored positions.
    QList<int> byPosition(choice.positions.size());
    std::iota(byPosition.begin(), byPosition.end(), 0);
    std::stable_sort(byPosition.begin(), byPosition.end(), [&choice](int a, int b) {
        return choice.positions.at(a) < choice.positions.at(b);
    });
    for (int visual = 0; visual < byPosition.size(); ++visual)
        header->moveSection(header->visualIndex(byPosition.at(visual)), visual);
    for (int i = 0; i < choice.shown.size(); ++i)
        grid.setColumnHidden(i, !columnShown(i, choice.shown.at(i)));
    connect(header, &QHeaderView::sectionMoved, this, &TfrmStock::saveColumnPositions);
    grid.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&grid, &QWidget::customContextMenuRequested, this, [this, &grid](const QPoint &place) {
        m_columnMenu->popup(grid.viewport()->mapToGlobal(place));
    });
}

// Attribute and size are not shown at all where the chain keeps no attribute-and-size items.
bool TfrmStock::columnShown(int column, bool chosen) const {
    const QString &field = StockBrowseColumns::all().at(column).field;
    const bool attributeSize = field == MAS_STOCK::M_COLOR || field == MAS_STOCK::M_SIZE;
    return chosen && (m_settings.attributeSize || !attributeSize);
}

void TfrmStock::showColumns() {
    QList<bool> shown(StockBrowseColumns::all().size());
    for (QAction *entry : m_columnMenu->actions())
        shown[entry->data().toInt()] = entry->isChecked();
    IniFile setupIni(settingsFile(host(), "Setup.ini"));
    StockBrowseColumns::writeShown(setupIni, shown);
    QString error;
    if (!setupIni.save(&error))
        host().messages().error(error);
    const StockBrowseColumns::Choice written = StockBrowseColumns::read(setupIni);
    for (int i = 0; i < written.shown.size(); ++i)
        browseGrid().setColumnHidden(i, !columnShown(i, written.shown.at(i)));
}

void TfrmStock::saveColumnPositions() {
    QList<int> positions;
    for (int i = 0; i < StockBrowseColumns::all().size(); ++i)
        positions << browseGrid().horizontalHeader()->visualIndex(i);
    IniFile setupIni(settingsFile(host(), "Setup.ini"));
    StockBrowseColumns::writePositions(setupIni, positions);
    QString error;
    if (!setupIni.save(&error))
        host().messages().error(error);
}

// --- following the item ---------------------------------------------------------------------

void TfrmStock::itemChanged() {
    const Table &item = table();
    const QString status = item.text(MAS_STOCK::M_STATUS);
    m_information->commissionKind->setCurrentIndex(
        status.trimmed().isEmpty() ? -1 : ItemStatus::commissionKind(status));
    m_suppliers->defaultSupplier->setText(item.text(MAS_STOCK::M_DEFAULT_SUPPLIER));
    const bool inserting = item.state() == Table::State::Insert;
    m_header->pluCode->setReadOnly(!inserting);
    if (!item.isEditing()) {
        for (QLineEdit *edit : {m_information->attribute, m_information->size})
            edit->setReadOnly(true);
    }
    const StockPhoto photo = module().currentPhoto();
    m_information->filePhoto->setPixmap(photo.filePath.isEmpty() ? QPixmap()
                                                                 : QPixmap(photo.filePath));
    const SqlRow balance = m_sql->firstRow(
        QStringLiteral("SELECT S_AVGCOST, S_BALANCE FROM STK_MOVEMENT WHERE S_PLULINKID = ? AND "
                       "S_STORE = ?"),
        {item.value(MAS_STOCK::M_PLULINKID), module().settings().defaultStore});
    m_data->averageCost->setText(
        balance.found ? QString::number(balance.value(0).toDouble(), 'f', 4) : QString());
    m_data->balance->setText(balance.found ? QString::number(balance.value(1).toDouble())
                                           : QString());
    if (m_subPages->currentIndex() == Taxes)
        refreshTaxTexts();
}

void TfrmStock::refreshTaxTexts() {
    for (int box = 1; box <= 4; ++box) {
        auto *text = findChild<QLabel *>(QStringLiteral("tax%1Text").arg(box));
        auto *tax = findChild<QCheckBox *>(QStringLiteral("tax%1").arg(box));
        text->setText(StockTaxTexts::posTaxText(*m_sql, box));
        text->setVisible(tax->isChecked() && !tax->isHidden());
    }
    const auto showTax = [this](const QString &group, QComboBox *picker, QLineEdit *description,
                                QLineEdit *rate) {
        description->clear();
        rate->clear();
        if (const auto tax = StockTaxTexts::tax(*m_sql, group, picker->currentText())) {
            description->setText(tax->description);
            rate->setText(QString::number(tax->rate));
        }
    };
    showTax(QStringLiteral("P"), m_taxes->purchaseTax, m_taxes->purchaseTaxDescription,
            m_taxes->purchaseTaxRate);
    showTax(QStringLiteral("S"), m_taxes->salesTax, m_taxes->salesTaxDescription,
            m_taxes->salesTaxRate);
}

void TfrmStock::taxBoxTicked(int box, bool ticked) {
    if (ticked && !m_settings.allowMultipleTax) {
        for (int other = 1; other <= 4; ++other) {
            if (other != box)
                table().setValue(QStringLiteral("M_TAX%1").arg(other), QStringLiteral("F"));
        }
    }
    refreshTaxTexts();
}

void TfrmStock::normaliseCode(const QString &field) {
    const QHash<QString, EanKind> kinds = {{MAS_STOCK::M_PLUCODE, EanKind::Plu},
                                           {MAS_STOCK::M_BARCODE, EanKind::Barcode},
                                           {MAS_STOCK::M_ALU, EanKind::Alu}};
    if (!kinds.contains(field) || !table().isEditing())
        return;
    const QString typed = table().text(field).trimmed();
    const QString normalised = module().normaliseCode(typed, kinds.value(field));
    if (normalised != table().text(field))
        table().setValue(field, normalised);
}

// --- what the rules read --------------------------------------------------------------------

std::optional<MatrixCell> TfrmStock::pickAttributeSizeCell(const QString &pluCode) {
    if (m_attributeSizeInput) {
        m_attributeSizeInput(pluCode);
        return std::nullopt;
    }
    const StockTools::CellPicker picker = StockTools::cellPicker();
    return picker ? picker(*this, pluCode) : std::nullopt;
}

void TfrmStock::setWorkingWindow(const QString &caption, bool attributeSize) {
    m_activeWindow = caption.isEmpty() ? kStockWindow : caption;
    m_attributeSizeWindowOpen = attributeSize && !caption.isEmpty();
}

QString TfrmStock::activeWindow() const {
    return m_activeWindow;
}

std::array<bool, 4> TfrmStock::posTaxBoxes() const {
    std::array<bool, 4> boxes{};
    for (int n = 1; n <= 4; ++n)
        boxes[size_t(n - 1)] =
            m_module->items().text(QStringLiteral("M_TAX%1").arg(n)) == QLatin1String("T");
    return boxes;
}

QString TfrmStock::salesTaxChoice() const {
    return m_module->items().text(MAS_STOCK::M_SALES_TAX);
}

QString TfrmStock::purchaseTaxChoice() const {
    return m_module->items().text(MAS_STOCK::M_PURCHASE_TAX);
}

int TfrmStock::commissionKind() const {
    return m_information->commissionKind->currentIndex();
}

StockFilterBar TfrmStock::filterBar() const {
    return m_filterBar->state();
}

bool TfrmStock::serialNumberBoxShown() const {
    return !m_information->serialNumberTracking->isHidden();
}

void TfrmStock::closeEvent(QCloseEvent *event) {
    TfrmFileMain::closeEvent(event);
    if (event->isAccepted())
        host().setMenuTreeShown(true);
}

QList<Table *> TfrmStock::editedTables() {
    return {&table(), &module().prices(), &module().supplierLinks(), &module().reorderLevels()};
}

void TfrmStock::print() {
    // The stock listings are the "Filter" dialog's; pending changes are dropped first.
    for (Table *edited : editedTables()) {
        if (edited->isEditing())
            edited->cancel();
    }
    openTool(StockTool::StockListing);
}

QString TfrmStock::searchColumn() const {
    return StockWindowSettings::trimSearchField(m_settings.defaultTrimSearch);
}
