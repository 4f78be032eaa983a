/*
 * Builds the stock window's commands and sends each one to a handler. createCommands turns a table
 * of command specs into actions that carry shortcuts, Tools-menu entries and text-only tool-bar
 * buttons. It also adds Alt+digit jumps to the sub-pages and connects the edit-page buttons, tax
 * boxes and module notices to their slots. Every command action calls runStockCommand. That either
 * opens a tool directly or first applies a guard: refusing while the item is being edited, posting
 * pending edits, or showing a StockCommandRules refusal as an error. openTool is the one gate that
 * checks rights before running a tool's opener.
 */
#include "columns/MAS_STOCK.h"
#include "core/Messages.h"
#include "data/DatabaseConnection.h"
#include "data/SqlRunner.h"
#include "data/master/RightCheck.h"
#include "data/ui/FieldMapper.h"
#include "data/ui/FileWindowHost.h"
#include "data/ui/HostEnvironment.h"
#include "stock/TdmStock.h"
#include "stock/browse/StockCommandRules.h"
#include "stock/ui/TdlgFastTracking.h"
#include "stock/ui/TfrmStock.h"
#include "ui_StockInformationPage.h"
#include "ui_StockSupplierPage.h"
#include "ui_StockTaxPage.h"
#include <QDir>
#include <QInputDialog>
#include <QMenu>
#include <QProcess>
#include <QTabWidget>
#include <QToolBar>

void TfrmStock::createCommands() {
    // One row per command. A null entry keeps the command out of the Tools menu, and a null button
    // keeps it off the tool bar.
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
    // The Tools menu is taken as the window's second menu. The separator sets the stock commands
    // apart from the entries already in it.
    QMenu *tools = menus().value(1);
    auto *bar = new QToolBar;
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tools->addSeparator();
    for (const CommandSpec &spec : specs) {
        // With no menu entry, the action is named by its button caption, as for
        // SearchAdditionalBarcode.
        auto *action =
            new QAction(QString::fromLatin1(spec.entry ? spec.entry : spec.button), this);
        action->setShortcut(spec.shortcut);
        // This context keeps the shortcuts live only while focus is inside this window or its
        // children.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // command is copied out because specs is a local array that is gone by the time the lambda
        // runs.
        const Command command = spec.command;
        connect(action, &QAction::triggered, this, [this, command] { runStockCommand(command); });
        // Adding the action to the window is what lets its shortcut fire, whether or not it also
        // appears in a menu or on the tool bar.
        addAction(action);
        if (spec.outOfSight) {
            // Qt drops the shortcut of a hidden action, so only a stand-in entry is hidden.
            QAction *entry = tools->addAction(action->text());
            // Qt drops the shortcut of a hidden action, so the hidden part is a separate menu
            // entry that forwards to the real action.
            entry->setVisible(false);
            connect(entry, &QAction::triggered, action, &QAction::trigger);
        } else if (spec.entry) {
            tools->addAction(action);
        }
        if (spec.button) {
            // The button is a separate action that forwards clicks. It copies the enabled and
            // visible state of the command action whenever that action changes, so hiding or
            // disabling the entry in m_actions does the same to the button.
            auto *buttonAction = bar->addAction(QString::fromLatin1(spec.button));
            connect(buttonAction, &QAction::triggered, action, &QAction::trigger);
            connect(action, &QAction::changed, buttonAction, [action, buttonAction] {
                buttonAction->setEnabled(action->isEnabled());
                buttonAction->setVisible(action->isVisible());
            });
        }
        // m_actions maps each Command to its action for later enabling or hiding.
        m_actions.insert(command, action);
    }
    addToolBar(bar);

    auto *subPageMenu = new QMenu(QStringLiteral("S&ub Page"), this);
    // The SubPage value is used directly as the tab index, so it must follow the order in which
    // createEditPage adds the tabs.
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
            // The edit page is shown first so that the tab switch is visible even when the window
            // was showing something else.
            showEditPage();
            m_subPages->setCurrentIndex(index);
        });
        m_subPageActions.append(entry);
    }
    addMenu(subPageMenu);

    connect(m_information->editAttributeSize, &QPushButton::clicked, this,
            &TfrmStock::editAttributeSize);
    connect(m_information->moreSetting, &QPushButton::clicked, this, [this] {
        // More Setting posts any pending edits first. If the post fails, the tool stays closed.
        if (!table().isEditing() || table().post())
            openTool(StockTool::MoreSetting);
    });
    const QList<std::pair<QPushButton *, StockTool>> itemTools = {
        {m_information->shelfMaintenance, StockTool::ShelfMaintenance},
        {m_information->multipleBarcode, StockTool::MultipleBarcode}};
    for (const auto &[button, tool] : itemTools) {
        // These tools refuse to open while the item is being edited, rather than posting it.
        connect(button, &QPushButton::clicked, this, [this, tool] {
            if (!refuseWhileEditing())
                openTool(tool);
        });
    }
    connect(m_suppliers->setDefaultSupplier, &QPushButton::clicked, this,
            &TfrmStock::setDefaultSupplier);
    connect(m_suppliers->pickSupplier, &QPushButton::clicked, this, &TfrmStock::pickSupplier);
    connect(m_information->loadStoredPhoto, &QPushButton::clicked, this, &TfrmStock::loadPhoto);
    connect(m_information->loadFilePhoto, &QPushButton::clicked, this, &TfrmStock::loadPhoto);
    connect(m_information->clearStoredPhoto, &QPushButton::clicked, this, &TfrmStock::clearPhoto);
    connect(m_information->clearFilePhoto, &QPushButton::clicked, this, &TfrmStock::clearPhoto);
    // The tax boxes are found by the object names tax1 to tax4. Each click passes its number so
    // taxBoxTicked knows which box to keep.
    for (int box = 1; box <= 4; ++box) {
        QCheckBox *tax = findChild<QCheckBox *>(QStringLiteral("tax%1").arg(box));
        connect(tax, &QCheckBox::clicked, this,
                [this, box](bool ticked) { taxBoxTicked(box, ticked); });
    }
    for (QComboBox *picker : {static_cast<QComboBox *>(m_taxes->purchaseTax),
                              static_cast<QComboBox *>(m_taxes->salesTax)})
        connect(picker, &QComboBox::currentIndexChanged, this, &TfrmStock::refreshTaxTexts);
    // Choosing a commission kind puts the item into edit mode, so the choice can be saved with the
    // record.
    connect(m_information->commissionKind, &QComboBox::activated, this, [this] {
        if (!table().isEditing())
            table().edit();
    });
    // The module can change the commission kind by itself, and this keeps the combo in step.
    connect(&module().notices(), &StockNotices::commissionKindChanged, this,
            [this](int kind) { m_information->commissionKind->setCurrentIndex(kind); });
    connect(&module().notices(), &StockNotices::packageComponentsRequested, this,
            [this] { openTool(StockTool::Packaging); });
    // This runs whenever focus leaves a mapped field. normaliseCode ignores every field except the
    // PLU code, barcode and ALU.
    connect(&mapper(), &FieldMapper::fieldLeft, this, &TfrmStock::normaliseCode);
}

// Commands differ in how they treat unsaved edits. StockTaxable posts first, FastTracking,
// Packaging and PurchaseWithPurchase refuse, and the imports and ESL export open without checking.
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
            // The tool may change stock data, so the table is read again after it closes.
            table().refresh();
        }
        break;
    case Command::FastTracking:
        if (!refuseWhileEditing(QStringLiteral("Please save your data first!"))) {
            // The dialog receives the window's link and read-only state, plus a callback that
            // rereads the stock table.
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
    // Rights are checked with this window's hasRight. A tool with no opener shows the
    // not-available message instead.
    if (!RightCheck::holds([this](const QString &code) { return hasRight(code); },
                           host().messages(), StockTools::rightsOf(tool)))
        return;
    if (const StockTools::Opener opener = StockTools::find(tool))
        opener(*this);
    else
        notAvailable();
}

QString TfrmStock::scaleBridgeProgram() const {
    // The scale bridge program is looked for in the host's program folder.
    return QDir(host().programFolder()).filePath(QStringLiteral("Heron.exe"));
}

void TfrmStock::startScaleBridge() {
    // The program runs detached from this window. If it cannot start, the error shows the full
    // path that was tried.
    if (!QProcess::startDetached(scaleBridgeProgram(), {QStringLiteral("-#C")}))
        host().messages().error(QStringLiteral("Error : File Not found\n\r") +
                                scaleBridgeProgram());
}

void TfrmStock::notAvailable() {
    host().messages().information(QStringLiteral("This window is not available in this build."));
}

// Returns true when the caller must stop, because the table is editing and the error has already
// been shown.
bool TfrmStock::refuseWhileEditing(const QString &text) {
    if (!table().isEditing())
        return false;
    host().messages().error(text);
    return true;
}

void TfrmStock::openAttributeSize() {
    if (refuseWhileEditing())
        return;
    // The rule is told whether MAS_COLORSIZE holds any code, judged by whether the code column
    // comes back non-empty.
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
    // Unlike the other commands, the rule check comes before the editing check, so a rule refusal
    // is shown even while editing.
    if (const StockCommandRules::Refusal refusal = StockCommandRules::openingBalance(table())) {
        host().messages().error(refusal->text, refusal->button);
        return;
    }
    if (!refuseWhileEditing())
        openTool(StockTool::OpeningBalance);
}

void TfrmStock::autoFormatPluCode() {
    // A PLU code can only be generated for a record that is being inserted.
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
    // The module builds the code from the trimmed prefix. With no code returned, the record is
    // left untouched.
    const std::optional<QString> code = module().nextAutoPluCode(prefix.trimmed());
    if (!code)
        return;
    table().setValue(MAS_STOCK::M_PLUCODE, *code);
    // The new code is saved at once, then the record is reopened so typing can continue at the
    // description. If either step fails, focus does not move.
    if (table().post() && table().edit())
        focusField(MAS_STOCK::M_DESC);
}
