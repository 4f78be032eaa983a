/*
 * Edits the consignment flag and rate of stock items, in a grid and an edit page bound to one
 * MAS_STOCK view ordered by PLU and link code. A filter line of four classification pickers and a
 * type list narrows the view while "Filter" is ticked. The "All" buttons spread the current row's
 * flag or rate in bulk through FastTracking, then refresh. After every change, the view's state
 * decides which navigator commands, the filter line and the All buttons are enabled.
 */
#include "stock/ui/TdlgFastTracking.h"

#include "ui_TdlgFastTracking.h"

#include "columns/MAS_STOCK.h"
#include "core/Messages.h"
#include "data/DatabaseConnection.h"
#include "data/table/Table.h"
#include "data/ui/BrowseGrid.h"
#include "data/ui/CodeListModel.h"
#include "data/ui/EditPageBinder.h"
#include "data/ui/FieldMapper.h"
#include "data/ui/TfrmFileMain.h"

#include <QSignalBlocker>
#include <QToolButton>

namespace {

using Command = FileNavigator::Command;

// The navigator's commands that are not shown: rows are never added or removed here.
const QList<Command> kHiddenCommands{
    Command::Insert, Command::Delete, Command::SaveBookmark, Command::RestoreBookmark,
    Command::Search, Command::Copy,   Command::Paste,        Command::Print};

// In the same order as m_pickers in setUpFilterLine: index i names the table behind the i-th
// picker and the i-th linkage code in filterLine().
const QStringList kPickerTables{QStringLiteral("MAS_BRAND"), QStringLiteral("MAS_CATEGORY"),
                                QStringLiteral("MAS_GROUP"), QStringLiteral("MAS_DEPARTMENT")};

CodeListModel *listOf(const LookupComboBox *picker) {
    // setUpFilterLine gives every picker a CodeListModel, and this cast relies on that.
    return static_cast<CodeListModel *>(picker->model());
}

} // namespace

TdlgFastTracking::TdlgFastTracking(const DatabaseConnection &connection, Messages &messages,
                                   const LinkFilter &link, bool readOnly,
                                   std::function<void()> itemsChanged, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TdlgFastTracking>()), m_messages(messages),
      m_view(std::make_unique<Table>(connection, QStringLiteral("MAS_STOCK"))),
      m_sql(connection.database(), messages), m_tracking(m_sql, messages, link),
      m_itemsChanged(std::move(itemsChanged)) {
    m_ui->setupUi(this);
    m_view->setOrder({MAS_STOCK::M_PLUCODE, MAS_STOCK::M_LINKCODE});
    m_view->setReadOnly(readOnly);
    m_view->setFilter(m_tracking.condition());
    m_view->onPostError(
        [this](Table &, DbErrorKind, const QString &text) {
            m_messages.error(text);
            return true;
        },
        this);
    m_tracking.stampPostedRows(*m_view, this);
    // A failed open is reported, but the dialog is still built; updateCommands then disables the
    // filter line and the All buttons because the view is not open.
    if (!m_view->open())
        m_messages.error(m_view->lastErrorText());

    m_mapper = new FieldMapper(*m_view, this);
    EditPageBinder::bind(*m_mapper, m_ui->currentRow);
    connect(m_mapper, &FieldMapper::valueRefused, this,
            [this](const QString &reason) { m_messages.error(reason); });
    setUpFilterLine(link);
    setUpGrid();
    setUpNavigator();
    connect(m_ui->consignmentFlagAll, &QPushButton::clicked, this, [this] { updateAll(true); });
    connect(m_ui->consignmentRateAll, &QPushButton::clicked, this, [this] { updateAll(false); });
    connect(m_view.get(), &Table::stateChanged, this, &TdlgFastTracking::updateCommands);
    connect(m_view.get(), &Table::currentChanged, this, &TdlgFastTracking::updateCommands);
    // Sets the first enablement before any signal from the view arrives.
    updateCommands();
}

TdlgFastTracking::~TdlgFastTracking() = default;

void TdlgFastTracking::setUpFilterLine(const LinkFilter &link) {
    m_ui->filterType->addItems(FastTracking::typeEntries());
    m_pickers = {m_ui->filterBrand, m_ui->filterCategory, m_ui->filterGroup,
                 m_ui->filterDepartment};
    for (int i = 0; i < m_pickers.size(); ++i) {
        LookupComboBox *picker = m_pickers.at(i);
        auto *list = new CodeListModel(m_view->database(), kPickerTables.at(i), picker);
        // A linked user picks among his own codes only.
        if (link.lookupTable() == kPickerTables.at(i))
            list->setCondition(link.allowedCodesCondition());
        picker->setModel(list);
        picker->setListColumns(
            {CodeListModel::Code, CodeListModel::Description, CodeListModel::OtherDescription});
        picker->setMinimumContentsLength(10);
        // Fills the list now, so the picker starts on its blank entry.
        refillPicker(picker);
        connect(picker, &LookupComboBox::aboutToShowPopup, this,
                [this, picker] { refillPicker(picker); });
        // refillPicker blocks the picker's signals, so only a pick by the user reaches
        // applyFilter.
        connect(picker, &QComboBox::currentIndexChanged, this, &TdlgFastTracking::applyFilter);
    }
    connect(m_ui->filterType, &QComboBox::currentIndexChanged, this,
            &TdlgFastTracking::applyFilter);
    connect(m_ui->filter, &QCheckBox::toggled, this, &TdlgFastTracking::applyFilter);
}

// The list is read afresh each time it opens; its first, blank entry means "any code".
void TdlgFastTracking::refillPicker(LookupComboBox *picker) {
    CodeListModel *list = listOf(picker);
    // The code is taken before the refill, because the refill replaces the rows under the current
    // index.
    const QString code = list->codeAt(picker->currentIndex());
    const QSignalBlocker quiet(picker);
    list->fill(CodeList::Order::ByCode);
    // The blank row is added after each fill, so row 0 is always blank and codes start at row 1.
    list->insertRow(0, {new QStandardItem, new QStandardItem, new QStandardItem});
    // A negative row falls back to the blank entry at row 0.
    picker->setCurrentIndex(qMax(0, list->rowOf(code)));
}

void TdlgFastTracking::setUpGrid() {
    const QList<GridColumn> columns{
        {MAS_STOCK::M_PLUCODE, QStringLiteral("Plu Code"), 15, {}},
        {MAS_STOCK::M_DESC, QStringLiteral("Description"), 40, {}},
        {MAS_STOCK::M_BARCODE, QStringLiteral("Barcode"), 20, {}},
        {MAS_STOCK::M_CONS_FLAG, QStringLiteral(" Consignment"), 4, {}, true},
        {MAS_STOCK::M_CONS_RATE, QStringLiteral("Consignment Rate"), 8, QStringLiteral("#0.00"),
         false},
    };
    m_grid = new BrowseGrid(*m_view, columns, {}, this);
    m_ui->gridPlace->addWidget(m_grid);
}

void TdlgFastTracking::setUpNavigator() {
    m_navigator = new FileNavigator(this);
    for (Command command : kHiddenCommands)
        m_navigator->button(command)->hide();
    addActions(m_navigator->actions()); // their shortcuts work anywhere in the dialog
    m_ui->navigatorPlace->addWidget(m_navigator);
    connect(m_navigator, &FileNavigator::triggered, this, &TdlgFastTracking::runCommand);
}

FastTrackingFilter TdlgFastTracking::filterLine() const {
    FastTrackingFilter line;
    // The type is passed by index rather than by text, and is -1 when none is chosen.
    line.typeEntry = m_ui->filterType->currentIndex();
    for (int i = 0; i < m_pickers.size(); ++i)
        line.linkage[size_t(i)] = listOf(m_pickers.at(i))->codeAt(m_pickers.at(i)->currentIndex());
    return line;
}

// The view follows the line while "Filter" is ticked, so what it shows is always what the
// "All" buttons change.
void TdlgFastTracking::applyFilter() {
    // Unticking clears an active filter. If no filter is active nothing is reapplied, so changing
    // a picker while "Filter" is unticked does nothing.
    if (m_ui->filter->isChecked())
        m_tracking.setFilter(filterLine());
    else if (m_tracking.isFiltered())
        m_tracking.clearFilter();
    else
        return;
    // The view's filter is always replaced by the whole condition that m_tracking builds, never
    // added to.
    m_view->setFilter(m_tracking.condition());
}

void TdlgFastTracking::runCommand(Command command) {
    Table &view = *m_view;
    switch (command) {
    case Command::First:
        view.first();
        break;
    case Command::Prior:
        view.prior();
        break;
    case Command::Next:
        view.next();
        break;
    case Command::Last:
        view.last();
        break;
    case Command::Edit:
        // Focus moves to the consignment flag only when edit() succeeds.
        if (view.edit())
            m_ui->consignmentFlag->setFocus();
        break;
    case Command::Post:
        view.post();
        break;
    case Command::Cancel:
        view.cancel();
        break;
    case Command::Refresh:
        view.refresh();
        break;
    case Command::Close:
        reject();
        break;
    default: // not offered here
        break;
    }
    // Every command, even one that failed, is followed by updateCommands, so the buttons match the
    // view.
    updateCommands();
}

void TdlgFastTracking::updateCommands() {
    const Table &view = *m_view;
    const bool open = view.isOpen();
    const bool editing = view.isEditing();
    const bool canModify = open && !view.isReadOnly();
    const bool hasRow = open && !view.isEmpty();
    // The navigator follows the view first; the hidden commands are then forced off, whatever it
    // enabled.
    m_navigator->followRecordState(view);
    for (Command command : kHiddenCommands)
        m_navigator->setCommandEnabled(command, false);
    // A pending row is saved or dropped before the view's rows change under it.
    m_ui->filterLine->setEnabled(open && !editing);
    m_ui->consignmentFlagAll->setEnabled(canModify && hasRow);
    m_ui->consignmentRateAll->setEnabled(canModify && hasRow);
}

void TdlgFastTracking::updateAll(bool flag) {
    Table &view = *m_view;
    // A pending edit is posted first so the bulk update starts from the saved row; if the post
    // fails, nothing is changed.
    if (view.isEditing() && !view.post())
        return;
    // The current row's values are the ones spread: the flag as text, the rate as a value.
    const bool changed = flag
                             ? m_tracking.updateConsignmentFlag(view.text(MAS_STOCK::M_CONS_FLAG))
                             : m_tracking.updateConsignmentRate(view.value(MAS_STOCK::M_CONS_RATE));
    if (!changed)
        return;
    view.refresh();
    // The callback lets the opening window reread its items, and it may be empty.
    if (m_itemsChanged)
        m_itemsChanged();
}

void TdlgFastTracking::done(int result) {
    // Every way of closing, whether the Close command, Escape or the window's close button, ends
    // here. The dialog stays open when mayLeaveRecord refuses to leave the pending row.
    if (TfrmFileMain::mayLeaveRecord(*m_view, m_messages))
        QDialog::done(result);
}
