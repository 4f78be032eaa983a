/*
 * Builds the master-file maintenance window: a FileNavigator on top and a tab widget below. The
 * Browse tab holds the BrowseGrid plus an optional header, side panel and footer; the Edit tab is
 * a scroll area holding the bound edit page. setUp, shared by both constructors, opens the
 * MasterFile, builds both pages, binds fields through FieldMapper and routes navigator commands to
 * runCommand, which acts on the file's Table and then refreshes which commands are enabled. Each
 * widget added to the window gets ShortcutPriority, so the navigator's keys win over entry fields.
 * Closing asks about pending edits in every table from editedTables, and activation and closing
 * are written to the activity log.
 */
#include "data/ui/TfrmFileMain.h"

#include "core/ActivityLog.h"
#include "core/Messages.h"
#include "core/RunningConfig.h"
#include "data/DatabaseConnection.h"
#include "data/ui/BrowseGrid.h"
#include "data/ui/ChildWindowClose.h"
#include "data/ui/EditPageBinder.h"
#include "data/ui/EnterAsTab.h"
#include "data/ui/FieldMapper.h"
#include "data/ui/FileWindowHost.h"
#include "data/ui/GridModel.h"
#include "data/ui/HostEnvironment.h"
#include "data/ui/LiveRefresh.h"
#include "data/ui/RecordCommands.h"
#include "data/ui/ShortcutPriority.h"
#include "data/ui/TdlgTrimmingSearch.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

using Command = FileNavigator::Command;

// Tab indices in the order setUp adds the tabs, Browse at 0 and Edit at 1; adding the tabs in
// another order would make these point at the wrong page.
enum Page { BrowsePage, EditPage };

const QString kSaveChanges = QStringLiteral("Save changes?");

} // namespace

TfrmFileMain::TfrmFileMain(const MasterFileDefinition &definition, FileWindowHost &host,
                           QWidget *parent)
    : QWidget(parent), m_host(host), m_file(definition, masterFileEnvironment(host)),
      m_navigator(new FileNavigator(this)), m_pages(new QTabWidget(this)) {
    // The work is in setUp, so both constructors build the same window once m_file is ready.
    setUp();
}

TfrmFileMain::TfrmFileMain(const MasterFileDefinition &definition, FileWindowHost &host,
                           const DatabaseConnection &moduleConnection, Table &moduleTable,
                           QObject *module, QWidget *parent)
    : QWidget(parent), m_host(host),
      m_file(definition, masterFileEnvironment(host), moduleConnection, moduleTable),
      m_navigator(new FileNavigator(this)), m_pages(new QTabWidget(this)) {
    // A child goes after the window's own destructor has removed the widgets that show it.
    module->setParent(this);
    setUp();
}

void TfrmFileMain::setUp() {
    const MasterFileDefinition &definition = m_file.definition();
    FileWindowHost &host = m_host;
    setWindowTitle(definition.caption);
    setAttribute(Qt::WA_DeleteOnClose);
    // An open failure is reported but setup goes on, so the window is still built.
    if (!m_file.open())
        host.messages().error(m_file.errorText());

    auto *browse = new QWidget;
    m_browseLayout = new QVBoxLayout(browse);
    m_browseLayout->setContentsMargins(2, 2, 2, 2);
    auto *grid = m_grid =
        new BrowseGrid(table(), definition.gridColumns, definition.sortableColumns, browse);
    // The marked-rows field comes from the definition; the grid model reads it directly.
    grid->gridModel().setMarkedRowsField(definition.markedRowsField);
    grid->setProperty("scrollsSideways", definition.gridScrollsSideways);
    // Owned by the window and tied to the same table as the grid.
    new LiveRefresh(table(), this);
    m_browseRow = new QHBoxLayout;
    m_browseRow->addWidget(grid, 1);
    m_browseLayout->addLayout(m_browseRow, 1);
    m_pages->addTab(browse, QStringLiteral("Browse"));
    auto *edit = new QScrollArea;
    edit->setWidgetResizable(true);
    edit->setFrameShape(QFrame::NoFrame);
    m_pages->addTab(edit, QStringLiteral("Edit"));

    auto *layout = m_layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_navigator);
    layout->addWidget(m_pages, 1);
    // The shortcuts work wherever the focus is inside the window, merged menus or not.
    addActions(m_navigator->actions());

    // These captions are set before any edit page exists, so a label caption found later by
    // nameFields replaces the grid title for the same field.
    for (const GridColumn &column : definition.gridColumns)
        table().setFieldCaption(column.field, column.title.trimmed());
    m_mapper = new FieldMapper(table(), this);
    // With no edit fields nothing is bound here, and the Edit tab stays empty until a subclass
    // calls setEditPage.
    if (!definition.editFields.isEmpty())
        setEditPage(generatedEditPage());

    connect(m_navigator, &FileNavigator::triggered, this, &TfrmFileMain::runCommand);
    connect(&table(), &Table::stateChanged, this, &TfrmFileMain::updateCommands);
    connect(&table(), &Table::currentChanged, this, &TfrmFileMain::updateCommands);
    connect(grid, &BrowseGrid::sortRequested, this,
            [this](const QString &field) { m_file.sortBy(field); });
    // In-grid editing hides the Edit tab, and showEditPage and focusField check the same flag so
    // they never switch to it.
    if (definition.editInGrid) {
        // The records are edited in the grid; there is no Edit page to go to.
        grid->editInPlace();
        m_pages->setTabVisible(EditPage, false);
        connect(grid, &BrowseGrid::valueRefused, this,
                [this](const QString &reason) { m_host.messages().error(reason); });
    } else {
        connect(grid, &BrowseGrid::rowDoubleClicked, this, &TfrmFileMain::showEditPage);
    }
    m_grid = grid;
    connect(m_mapper, &FieldMapper::valueRefused, this,
            [this](const QString &reason) { m_host.messages().error(reason); });
    // Only leaving the key field's widget calls trimCode; leaving other fields does nothing here.
    connect(m_mapper, &FieldMapper::fieldLeft, this, [this](const QString &field) {
        if (field == m_file.definition().keyField)
            m_file.trimCode();
    });
    showBrowsePage();
    updateCommands();
    // Only the Browse page is covered here. The edit page and any added tool bar, header, side or
    // footer get their own filter in their setters.
    ShortcutPriority::install(m_pages->widget(BrowsePage), this);
}

// The pages hold the grid and the bound widgets, which must go before the table they show.
TfrmFileMain::~TfrmFileMain() {
    // Deleting the pages and the mapper here ensures they go before m_file, which holds the table
    // and is destroyed after this body.
    delete m_pages;
    delete m_mapper;
}

// Adds one row per edit field: a label whose buddy is a line edit. The line edit's "field"
// property names the field and its "characters" property is the column length, or 20 when the
// column is unknown or has no length. The empty third column takes the stretch, so each edit keeps
// its natural width, and the empty last row pushes the rows to the top.
QWidget *TfrmFileMain::generatedEditPage() {
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    int row = 0;
    for (const EditField &field : m_file.definition().editFields) {
        auto *edit = new QLineEdit;
        const ColumnDef *column = table().definition().column(field.field);
        edit->setProperty("field", field.field);
        edit->setProperty("characters", column && column->length > 0 ? column->length : 20);
        auto *label = new QLabel(field.caption);
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1, Qt::AlignLeft);
        ++row;
    }
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(row, 1);
    return page;
}

// A refusal names a field by the caption the clerk reads beside it, or else by its grid title.
void TfrmFileMain::nameFields(QWidget *page) {
    // Only labels whose buddy carries a non-empty "field" property are used. "&Code :" loses its
    // mnemonic marker, becomes "Code :", and with the colon chopped and spaces trimmed it becomes
    // "Code". A doubled "&&" keeps one "&".
    const QList<QLabel *> labels = page->findChildren<QLabel *>();
    for (const QLabel *label : labels) {
        const QString field =
            label->buddy() ? label->buddy()->property("field").toString() : QString();
        QString caption =
            label->text().remove(QRegularExpression(QStringLiteral("&(?!&)"))).trimmed();
        if (caption.endsWith(u':'))
            caption.chop(1);
        if (!field.isEmpty() && !caption.trimmed().isEmpty())
            table().setFieldCaption(field, caption.trimmed());
    }
}

void TfrmFileMain::setEditPage(QWidget *page) {
    // The fields are bound first, then the buddies' field names give the captions; the scroll area
    // then becomes the page's parent.
    EditPageBinder::bind(*m_mapper, page);
    nameFields(page);
    static_cast<QScrollArea *>(m_pages->widget(EditPage))->setWidget(page);
    // Enter-as-Tab is installed only when the setting is exactly "T".
    if (m_host.runningConfig().general.enterToTab == QLatin1String("T"))
        EnterAsTab::install(page);
    ShortcutPriority::install(page, this);
}

void TfrmFileMain::addToolBar(QWidget *toolBar) {
    // Puts the tool bar directly under the navigator, above the pages.
    m_layout->insertWidget(m_layout->indexOf(m_navigator) + 1, toolBar);
    ShortcutPriority::install(toolBar, this);
}

void TfrmFileMain::setBrowseHeader(QWidget *header) {
    m_browseLayout->insertWidget(0, header);
    ShortcutPriority::install(header, this);
}

void TfrmFileMain::setBrowseSide(QWidget *side) {
    // The grid keeps the width its columns ask for; the side takes the rest.
    m_browseRow->setStretch(0, 0);
    m_browseRow->addWidget(side, 1);
    ShortcutPriority::install(side, this);
}

void TfrmFileMain::setBrowseFooter(QWidget *footer, int stretch) {
    // Footers are added in call order below the grid, each with its own stretch (0 by default).
    m_browseLayout->addWidget(footer, stretch);
    ShortcutPriority::install(footer, this);
}

void TfrmFileMain::showBrowsePage() {
    m_pages->setCurrentIndex(BrowsePage);
}

void TfrmFileMain::showEditPage() {
    // Does nothing in a window that edits in its grid, since its Edit tab is hidden.
    if (!m_file.definition().editInGrid)
        m_pages->setCurrentIndex(EditPage);
}

void TfrmFileMain::focusField(const QString &field) {
    if (m_file.definition().editInGrid) {
        m_grid->setFocus();
        return;
    }
    showEditPage();
    // A field with no bound widget leaves the focus where it is, on the Edit page.
    if (QWidget *widget = m_mapper->widgetFor(field))
        widget->setFocus();
}

// --- commands -------------------------------------------------------------------------------

void TfrmFileMain::runCommand(Command command) {
    Table &records = table();
    const QString keyField = m_file.definition().keyField;
    switch (command) {
    case Command::First:
        records.first();
        break;
    case Command::Prior:
        records.prior();
        break;
    case Command::Next:
        records.next();
        break;
    case Command::Last:
        records.last();
        break;
    // The focus moves only when the table enters insert or edit; the definition's insertFocus or
    // editFocus is used, and the key field when that is empty.
    case Command::Insert:
        if (records.insert())
            focusField(m_file.definition().insertFocus.isEmpty() ? keyField
                                                                 : m_file.definition().insertFocus);
        break;
    case Command::Delete:
        m_file.deleteRecord();
        break;
    case Command::Edit:
        if (records.edit())
            focusField(m_file.definition().editFocus.isEmpty() ? keyField
                                                               : m_file.definition().editFocus);
        break;
    case Command::Post:
        // After a successful post or cancel the focus goes back to the navigator; a refused post
        // leaves the focus in the field.
        if (records.post())
            m_navigator->setFocus();
        break;
    case Command::Cancel:
        if (records.cancel())
            m_navigator->setFocus();
        break;
    case Command::Refresh:
        records.refresh();
        break;
    case Command::SaveBookmark:
        m_file.saveBookmark();
        break;
    case Command::RestoreBookmark:
        m_file.restoreBookmark();
        break;
    case Command::Search:
        searchRecord();
        break;
    case Command::Copy:
        m_file.copyRecord();
        break;
    case Command::Paste: {
        // Captured before pasting, because the paste may itself start an edit. If a record was
        // already being edited, the user is shown the Edit page. If the paste started a new
        // record, the focus goes to the key field.
        const bool wasEditing = records.isEditing();
        if (m_file.pasteRecord() && records.isEditing()) {
            if (wasEditing)
                showEditPage();
            else
                focusField(keyField); // the pasted record still needs its code
        }
        break;
    }
    case Command::Print:
        print();
        break;
    case Command::Close:
        closeWindow();
        break;
    case Command::BrowsePage:
        showBrowsePage();
        break;
    case Command::EditPage:
        showEditPage();
        break;
    }
    // Runs after every command, including ones that did nothing or failed, so the enabled commands
    // always match the table's state afterwards.
    updateCommands();
    // A read that failed (a lost connection, say) is told, never shown as an empty table; a
    // refused post has told the user already and left the record in edit.
    const bool moved = command == Command::First || command == Command::Prior ||
                       command == Command::Next || command == Command::Last ||
                       command == Command::Refresh || command == Command::RestoreBookmark;
    // For example, Next failing on a lost connection while browsing shows the table's error text;
    // the same error during an edit is left unreported here.
    if (moved && !records.isEditing() && records.lastErrorKind() != DbErrorKind::None)
        m_host.messages().error(records.lastErrorText());
}

void TfrmFileMain::updateCommands() {
    // Also runs on every table state or current-record change, through the connections made in
    // setUp.
    enableRecordCommands(*m_navigator, m_file);
}

void TfrmFileMain::searchRecord() {
    // The match mode comes from the running configuration, and the first column from the virtual
    // searchColumn, which subclasses may override.
    TdlgTrimmingSearch::findIn(
        m_file,
        TrimmingSearch::matchFromSetting(m_host.runningConfig().general.defaultTrimingSearchRecord),
        searchColumn(), this);
}

bool TfrmFileMain::refuseCopyPastePrint(Command command) {
    const QHash<Command, QString> refusals = {
        {Command::Copy, QStringLiteral("Copy Record Not Available !")},
        {Command::Paste, QStringLiteral("Paste Record Not Available !")},
        {Command::Print, QStringLiteral("Print Report Not Available !")}};
    // Commands other than copy, paste and print get no message; the caller then handles them as
    // usual.
    if (!refusals.contains(command))
        return false;
    m_host.messages().information(refusals.value(command));
    return true;
}

QString TfrmFileMain::searchColumn() const {
    return m_file.sortColumn();
}

void TfrmFileMain::print() {
    // Passes the listing document, the table, this window and the filter text from
    // listingCriteria.
    m_host.openListing({m_file.definition().listingDocument, &table(), this, listingCriteria()});
}

void TfrmFileMain::closeWindow() {
    closeChildWindow(this);
}

// --- life with the main window --------------------------------------------------------------

bool TfrmFileMain::event(QEvent *event) {
    // When the window is put into an MDI sub-window, its activation is logged through
    // aboutToActivate. UniqueConnection stops repeated parent changes to the same sub-window from
    // logging one activation twice.
    if (event->type() == QEvent::ParentChange) {
        if (auto *subWindow = qobject_cast<QMdiSubWindow *>(parentWidget()))
            connect(subWindow, &QMdiSubWindow::aboutToActivate, this, &TfrmFileMain::activated,
                    Qt::UniqueConnection);
    }
    return QWidget::event(event);
}

void TfrmFileMain::changeEvent(QEvent *event) {
    // Inside the MDI area the sub-window says when it is activated; alone, the window does.
    if (event->type() == QEvent::ActivationChange && isWindow() && isActiveWindow())
        activated();
    QWidget::changeEvent(event);
}

void TfrmFileMain::activated() {
    writeActivityLog(ActivityLog::kWindow, m_host.userCode(), caption(), QString(),
                     QStringLiteral("Activate"));
}

void TfrmFileMain::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Only the first show moves the focus to the navigator; later shows keep the focus the user
    // left.
    if (!m_shown) {
        m_shown = true;
        m_navigator->setFocus();
    }
}

void TfrmFileMain::closeEvent(QCloseEvent *event) {
    // After one accepted close, later close events are accepted without asking again or writing a
    // second log entry.
    if (!m_closed) {
        if (!mayClose()) {
            event->ignore();
            return;
        }
        m_closed = true;
        writeActivityLog(ActivityLog::kWindow, m_host.userCode(), caption(), QString(),
                         QStringLiteral("Close"));
    }
    event->accept();
}

bool TfrmFileMain::mayClose() {
    // Tables are asked in the order editedTables gives, and the first refusal stops the check, so
    // the tables after it are not asked.
    for (Table *edited : editedTables()) {
        if (!mayLeaveRecord(*edited, m_host.messages()))
            return false;
    }
    return true;
}

// A record being inserted or edited is never dropped unasked: Yes posts (a refused post keeps
// the window open with its message), No cancels, Cancel keeps the window open.
bool TfrmFileMain::mayLeaveRecord(Table &table, Messages &messages) {
    // A table not in insert or edit closes without a question.
    if (!table.isEditing())
        return true;
    switch (messages.ask(kSaveChanges)) {
    case Messages::Answer::Yes:
        // The window closes only when the post or cancel itself succeeds.
        return table.post();
    case Messages::Answer::No:
        return table.cancel();
    case Messages::Answer::Cancel:
        break;
    }
    return false;
}

void TfrmFileMain::showByAmountPicture(QWidget *numberField) const {
    const QString picture = m_host.runningConfig().pictures.amount.picture;
    // An empty picture leaves the field as it was.
    if (!picture.isEmpty())
        numberField->setProperty("picture", picture);
}
