/*
 * Builds the stock window on a stock data module that it opens itself, applies the user's rights
 * and the Setup.ini switches to the edit page's controls, and answers the questions the stock
 * rules ask through StockWindowState. The public constructor opens the module first and hands it
 * to the private constructor, which gives the module's connection and items table to TfrmFileMain.
 * Setup order matters: the edit page must exist before the pickers, commands, column menu, rights
 * and switches touch its widgets. The filter bar takes the link filter before the first
 * applyFilter runs. Settings files are read from the host's program folder.
 */
#include "stock/ui/TfrmStock.h"
#include "columns/MAS_STOCK.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/RunningConfig.h"
#include "data/DatabaseConnection.h"
#include "data/SqlRunner.h"
#include "data/ui/BrowseGrid.h"
#include "data/ui/FileWindowHost.h"
#include "data/ui/HostEnvironment.h"
#include "stock/StockSettings.h"
#include "stock/StockUser.h"
#include "stock/StockWindows.h"
#include "stock/TdmStock.h"
#include "stock/browse/StockBrowseColumns.h"
#include "stock/ui/StockFilterBarWidget.h"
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
#include <QFileInfo>
#include <QTabWidget>

const QString TfrmStock::kSaveStockFirst = QStringLiteral("Please Save The Stock First !");

namespace {

// Costs show by the configured cost picture, as the edit page shows them.
MasterFileDefinition stockFile(const NumberPictures &pictures) {
    using namespace MAS_STOCK;
    // Starts from the first registered stock descriptor's definition, then sets the table, key,
    // focus fields and sort order over it.
    MasterFileDefinition file = masterFileOf(StockWindows::descriptors().first());
    file.tableName = QStringLiteral("MAS_STOCK");
    file.keyField = M_PLULINKID;
    file.insertFocus = M_PLUCODE;
    file.editFocus = M_DESC;
    file.order = {M_PLUCODE, M_LINKCODE};
    file.sortableColumns = {M_PLUCODE, M_DESC, M_TYPE, M_BARCODE, M_ALU};
    // Grid columns follow StockBrowseColumns::all() in its own order, so grid column i is the same
    // index that the column menu and the stored shown and position lists use. Only the unit and
    // order cost columns get the cost picture; every other column gets an empty picture.
    for (const StockBrowseColumn &column : StockBrowseColumns::all()) {
        const bool cost = column.field == M_UNITCOST || column.field == M_ORDERCOST;
        file.gridColumns.append(
            {column.field, column.caption, column.width, cost ? pictures.cost.picture : QString()});
    }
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

} // namespace

// Resolves the name against the host's program folder, so Setup.ini and Register.ini are found
// there whatever the working directory is.
QString TfrmStock::settingsFile(const FileWindowHost &host, const QString &name) {
    return QDir(host.programFolder()).filePath(name);
}

// Static so it can run before any base class exists. It reads both ini files and the running
// config, creates the module with new and opens it. The rights callback captures host by
// reference, so the host must outlive the module.
TdmStock *TfrmStock::openModule(FileWindowHost &host, StockWindowState &window) {
    const IniFile setupIni(settingsFile(host, QStringLiteral("Setup.ini")));
    const IniFile registerIni(settingsFile(host, QStringLiteral("Register.ini")));
    const StockSettings settings = StockSettings::read(setupIni, registerIni, host.runningConfig());
    // The link filter's kind is passed as a plain int.
    const StockUser user{host.userCode(), int(host.linkFilter().kind()),
                         [&host](const QString &code) { return host.hasRight(code); }};
    auto *module = new TdmStock(host.databaseSettings(), settings, user, window, host.messages());
    module->open();
    return module;
}

// Delegating constructor: openModule runs first because its result is an argument to the private
// constructor.
TfrmStock::TfrmStock(FileWindowHost &host, QWidget *parent)
    : TfrmStock(host, openModule(host, *this), parent) {}

// The base is built from the stock file definition, using the running config's cost picture, and
// the module's connection and items table.
TfrmStock::TfrmStock(FileWindowHost &host, TdmStock *module, QWidget *parent)
    : TfrmFileMain(stockFile(host.runningConfig().pictures), host, module->connection(),
                   module->items(), module, parent),
      m_module(module),
      m_settings(StockWindowSettings::read(IniFile(settingsFile(host, "Setup.ini")))),
      m_link(host.linkFilter()),
      m_sql(std::make_unique<SqlRunner>(module->connection().database(), host.messages())),
      m_activeWindow(kStockWindow) {
    // Any change on the bar re-applies the items filter at once.
    m_filterBar = new StockFilterBarWidget(module->connection().database());
    setBrowseHeader(m_filterBar);
    connect(m_filterBar, &StockFilterBarWidget::changed, this, &TfrmStock::applyFilter);
    setEditPage(createEditPage());
    bindPickers();
    createCommands();
    createColumnMenu();
    applyRights();
    applySwitches();
    // The bar takes the link filter before the first applyFilter, so the first filter already
    // carries it.
    m_filterBar->applyLinkFilter(m_link);
    applyFilter();

    Table &items = table();
    connect(&items, &Table::currentChanged, this, &TfrmStock::itemChanged);
    connect(&items, &Table::stateChanged, this, &TfrmStock::itemChanged);
    // Each time outer page 1 is chosen, the sub-page goes back to the first one the user may see.
    connect(&pages(), &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 1)
            selectSubPageByRights();
    });
    // With loadGrid off, the browse grid is detached and hidden and the window opens on the edit
    // page.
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

bool TfrmStock::hasRight(const QString &code) const {
    return host().hasRight(code);
}

// The photo buttons and the update-attribute-size and opening-balance commands follow the
// change-masters right. Editing attribute and size also needs allowEditAttributeSize.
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

    // Each sub-page with a right is hidden when the right is missing. Menu entries are matched on
    // the first five characters of the trimmed tab text. For example, a tab " Prices " gives
    // "Price", so every entry starting with "Price" is enabled or disabled with that page.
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
    // Opening balance was enabled by change-masters above, but it is also hidden without STKBAL.
    // Purchase-with-purchase needs both the switch and STKPWP.
    if (!hasRight(QStringLiteral("STKBAL")))
        m_actions.value(Command::OpeningBalance)->setVisible(false);
    m_actions.value(Command::PurchaseWithPurchase)
        ->setVisible(m_settings.purchaseWithPurchase && hasRight(QStringLiteral("STKPWP")));
}

void TfrmStock::applySwitches() {
    m_actions.value(Command::TextFileImport)->setVisible(m_settings.showTextImport);
    m_prices->costPriceHistory->setEnabled(module().settings().stockLog);
    m_taxes->salesTax->setEnabled(!m_settings.salesTaxCodeLocked);
    // The photo storage switch shows either the file-path photo control or the database one, never
    // both.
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
    // The scale bridge link shows only if its program exists when the window is built.
    m_prices->scaleBridgeLink->setVisible(QFileInfo::exists(scaleBridgeProgram()));
    const QString column = QStringLiteral("column:");
    // An entry such as "column:M_PRICE2" hides that price grid column (the text after the
    // 7-character prefix). Any other entry hides the child widget of that object name. Names that
    // match no widget are ignored.
    for (const QString &name : m_settings.hiddenControls) {
        if (name.startsWith(column))
            hidePriceColumn(name.mid(column.size()));
        else if (QWidget *control = findChild<QWidget *>(name))
            control->hide();
    }
    // The detail starts locked, and the module's notices lock or unlock it from then on.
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

// Takes the first allowed page of Information, Prices and Suppliers. If none is allowed, the
// current page stays as it is.
void TfrmStock::selectSubPageByRights() {
    if (hasRight(QStringLiteral("STKINF")))
        m_subPages->setCurrentIndex(Information);
    else if (hasRight(QStringLiteral("STKPRI")))
        m_subPages->setCurrentIndex(Prices);
    else if (hasRight(QStringLiteral("STKSUP")))
        m_subPages->setCurrentIndex(Suppliers);
}

void TfrmStock::subPageChosen(int index) {
    // A pending item edit is posted before the Prices or Suppliers page is used.
    if ((index == Prices || index == Suppliers) && table().isEditing())
        table().post();
    if (index == Taxes)
        refreshTaxTexts();
}

std::optional<MatrixCell> TfrmStock::pickAttributeSizeCell(const QString &pluCode) {
    // While a matrix input is set, it receives the code and no cell is returned. With no
    // registered picker, no cell is returned either.
    if (m_attributeSizeInput) {
        m_attributeSizeInput(pluCode);
        return std::nullopt;
    }
    const StockTools::CellPicker picker = StockTools::cellPicker();
    return picker ? picker(*this, pluCode) : std::nullopt;
}

void TfrmStock::setWorkingWindow(const QString &caption, bool attributeSize) {
    // An empty caption restores the stock window's own name and clears the attribute-and-size
    // flag, whatever attributeSize says.
    m_activeWindow = caption.isEmpty() ? kStockWindow : caption;
    m_attributeSizeWindowOpen = attributeSize && !caption.isEmpty();
}

QString TfrmStock::activeWindow() const {
    return m_activeWindow;
}

std::array<bool, 4> TfrmStock::posTaxBoxes() const {
    std::array<bool, 4> boxes{};
    // Box n reads M_TAXn of the current item and is ticked only for exactly "T". For example,
    // M_TAX3 = "T" sets boxes[2]; an empty or any other value leaves the box false.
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
    // The combo's current index, which is -1 when nothing is selected.
    return m_information->commissionKind->currentIndex();
}

StockFilterBar TfrmStock::filterBar() const {
    return m_filterBar->state();
}

bool TfrmStock::serialNumberBoxShown() const {
    // isHidden tells whether the box itself was hidden (by the serial number switch or
    // hiddenControls), not whether its page is on screen.
    return !m_information->serialNumberTracking->isHidden();
}

void TfrmStock::closeEvent(QCloseEvent *event) {
    TfrmFileMain::closeEvent(event);
    // The menu tree comes back only if the base accepted the close.
    if (event->isAccepted())
        host().setMenuTreeShown(true);
}

QList<Table *> TfrmStock::editedTables() {
    // The item table and its three detail tables, which are checked for pending edits.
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
    // The search column comes from the defaultTrimSearch setting.
    return StockWindowSettings::trimSearchField(m_settings.defaultTrimSearch);
}
