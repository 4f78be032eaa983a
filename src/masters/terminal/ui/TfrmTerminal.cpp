/*
 * The terminal window. Its base file is the stores, and TerminalRules opens the terminals as a
 * second file that follows the current store. Two DetailPanels over the terminals, one under the
 * browse grid and one on the edit page with the fields, send their Search, Copy, Paste and Print
 * to runTerminalCommand. The window's own navigator has Search switched off after every state
 * change, every move and every command it runs. A terminal search is limited to the store shown.
 */
#include "masters/terminal/ui/TfrmTerminal.h"

#include "columns/MAS_STORE.h"
#include "columns/MAS_WORKSTATION.h"
#include "core/Messages.h"
#include "core/RunningConfig.h"
#include "data/DatabaseConnection.h"
#include "data/ui/BrowseGrid.h"
#include "data/ui/DetailPanel.h"
#include "data/ui/FileWindowHost.h"
#include "data/ui/TdlgTrimmingSearch.h"
#include "masters/terminal/TerminalMasters.h"
#include "ui_TerminalFields.h"
#include "ui_TerminalStorePage.h"

#include <QVBoxLayout>

namespace {

using Command = FileNavigator::Command;

} // namespace

TfrmTerminal::TfrmTerminal(FileWindowHost &host, QWidget *parent)
    : TfrmFileMain(TerminalMasters::stores(), host, parent),
      m_store(std::make_unique<Ui::TerminalStorePage>()),
      m_fields(std::make_unique<Ui::TerminalFields>()) {
    // The rules are made in the body because they need file(), the stores the base class opened.
    // The callback captures this to show the edit page and focus the type field.
    m_rules = std::make_unique<TerminalRules>(file(), [this] {
        showEditPage();
        m_fields->type->setFocus();
    });
    // A failed open is reported with the terminals' error text; the window is still built.
    if (!m_rules->open())
        host.messages().error(terminals().errorText());
    m_browseTerminals = createTerminalPanel();
    setBrowseFooter(m_browseTerminals, 1);
    setEditPage(createEditPage());
    // The stores are only moved between, and only the terminals are searched.
    connect(&table(), &Table::stateChanged, this, &TfrmTerminal::withoutStoreSearch);
    connect(&table(), &Table::currentChanged, this, &TfrmTerminal::withoutStoreSearch);
    // The first refresh goes through the override, so Search is off from the start.
    runCommand(Command::Refresh);
}

void TfrmTerminal::withoutStoreSearch() {
    navigator().setCommandEnabled(Command::Search, false);
}

// The panels show the terminals, which go with the rules before the base window's pages.
TfrmTerminal::~TfrmTerminal() {
    delete m_browseTerminals;
    delete m_editTerminals;
}

// The browse panel and the edit panel are both made here over the same terminals file. Each one's
// otherCommand is connected to runTerminalCommand, which handles exactly the four commands listed.
DetailPanel *TfrmTerminal::createTerminalPanel() {
    auto *panel = new DetailPanel(QString(), terminals(),
                                  {Command::Search, Command::Copy, Command::Paste, Command::Print});
    connect(panel, &DetailPanel::otherCommand, this, &TfrmTerminal::runTerminalCommand);
    connect(panel, &DetailPanel::editingStarted, this, [this] {
        showEditPage();
        m_fields->code->setFocus();
    });
    return panel;
}

QWidget *TfrmTerminal::createEditPage() {
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *storeRow = new QHBoxLayout;
    auto *store = new QWidget;
    m_store->setupUi(store);
    storeRow->addWidget(store);
    const MasterFileDefinition &stores = file().definition();
    // The edit page keeps a grid of the stores table beside the store fields, so the current store
    // stays visible while its terminals are edited.
    storeRow->addWidget(new BrowseGrid(table(), stores.gridColumns, stores.sortableColumns), 1);
    layout->addLayout(storeRow, 1);
    m_editTerminals = createTerminalPanel();
    auto *fields = new QWidget;
    m_fields->setupUi(fields);
    m_editTerminals->setFields(fields);
    // Stretch 2 against the store row's 1 gives the terminal panel two thirds of the page's
    // height.
    layout->addWidget(m_editTerminals, 2);
    return page;
}

void TfrmTerminal::runCommand(Command command) {
    // When refuseCopyPastePrint returns true, the command is not passed to the base class.
    if (!refuseCopyPastePrint(command))
        TfrmFileMain::runCommand(command);
    // Search is switched off again after every command, refused or not, because the base command
    // may have enabled it.
    withoutStoreSearch();
}

void TfrmTerminal::runTerminalCommand(Command command) {
    switch (command) {
    case Command::Search:
        searchTerminal();
        break;
    case Command::Copy:
        terminals().copyRecord();
        break;
    case Command::Paste:
        // The edit page is shown only when the paste left the terminals table editing.
        if (terminals().pasteRecord() && terminals().table().isEditing()) {
            showEditPage();
            m_fields->code->setFocus();
        }
        break;
    case Command::Print:
        // The listing uses the document named by the stores' definition but reads the rows of the
        // terminals table.
        host().openListing({file().definition().listingDocument, &terminals().table(), this});
        break;
    default:
        break;
    }
}

// Only the terminals of the store shown are offered.
void TfrmTerminal::searchTerminal() {
    MasterFile &terminalFile = terminals();
    const MasterFileDefinition &definition = terminalFile.definition();
    TdlgTrimmingSearch dialog(
        terminalFile.connection().database(), terminalFile.connection().dialect(),
        definition.tableName, definition.lookupColumns,
        TrimmingSearch::matchFromSetting(host().runningConfig().general.defaultTrimingSearchRecord),
        this);
    // Limits the offered rows to those whose M_STORE equals the current store's M_CODE.
    dialog.setRange({MAS_WORKSTATION::M_STORE}, {table().value(MAS_STORE::M_CODE)});
    // The search starts on the column the terminals are sorted by.
    dialog.setSearchColumn(terminalFile.sortColumn());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QVariant code = dialog.chosen(definition.keyField);
    // A null choice leaves the terminals where they were.
    if (!code.isNull())
        terminalFile.locateCode(code);
}
