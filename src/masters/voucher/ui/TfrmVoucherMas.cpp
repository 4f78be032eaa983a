/*
 * The voucher master window, built from VoucherMasters' descriptor for the register settings. It
 * adds a filter bar and a hidden criteria panel above the browse grid, and three range entries to
 * the first navigator menu. The criteria controls are kept per VoucherFilter::By in m_criteria.
 * readCriteria() copies them into the filter VoucherRules holds, and both applyFilter() and every
 * criteria box toggle call it. Each range entry first cancels any edit in the table, runs its
 * dialog modally, then refreshes the table. m_rules must exist before the constructor calls
 * clearFilter().
 */
#include "masters/voucher/ui/TfrmVoucherMas.h"

#include "core/IniFile.h"
#include "core/RunningConfig.h"
#include "data/DatabaseConnection.h"
#include "data/ui/CodeListModel.h"
#include "data/ui/EnterAsTab.h"
#include "data/ui/FileWindowHost.h"
#include "data/ui/LookupComboBox.h"
#include "masters/voucher/VoucherMasters.h"
#include "masters/voucher/VoucherStatus.h"
#include "masters/voucher/ui/TdlgVoucherAddRange.h"
#include "masters/voucher/ui/TdlgVoucherCopyRange.h"
#include "masters/voucher/ui/TdlgVoucherUpdate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>

namespace {

using By = VoucherFilter::By;

// Creates a calendar-popup date picker in the window's dd/MM/yyyy format.
QDateEdit *datePicker(const QDate &date) {
    auto *picker = new QDateEdit(date);
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    picker->setCalendarPopup(true);
    return picker;
}

} // namespace

// Reads Register.ini from the program folder on every call. The constructor calls it twice: once
// for the base class's descriptor, before any member exists, and once for m_settings.
VoucherSettings TfrmVoucherMas::settingsOf(const FileWindowHost &host) {
    return VoucherSettings::read(
        IniFile(QDir(host.programFolder()).filePath(QStringLiteral("Register.ini"))));
}

TfrmVoucherMas::TfrmVoucherMas(FileWindowHost &host, QWidget *parent)
    : TfrmFileMain(VoucherMasters::voucher(settingsOf(host)), host, parent),
      m_settings(settingsOf(host)) {
    // VoucherRules gets the file and the default store. It has to exist before clearFilter() and
    // readCriteria(), since both use it.
    m_rules = std::make_unique<VoucherRules>(file(), host.runningConfig().store.defaultStore);
    pages().setTabText(0, QStringLiteral("All Listing"));
    auto *header = new QWidget;
    auto *layout = new QVBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(createFilterBar());
    layout->addWidget(createCriteriaPanel());
    setBrowseHeader(header);
    addMenuEntries();
    // Resets every control and sets the expiry dates to m_rules->today(), replacing the
    // current-date values the pickers were built with.
    clearFilter();
}

TfrmVoucherMas::~TfrmVoucherMas() = default;

// --- the filter bar and the criteria panel ------------------------------------------------------

QWidget *TfrmVoucherMas::createFilterBar() {
    auto *bar = new QWidget;
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(2, 2, 2, 2);
    auto *filter = new QPushButton(QStringLiteral("Filter"));
    auto *clear = new QPushButton(QStringLiteral("Clear"));
    auto *criteria = new QCheckBox(QStringLiteral("Filter Criteria"));
    connect(filter, &QPushButton::clicked, this, &TfrmVoucherMas::applyFilter);
    connect(clear, &QPushButton::clicked, this, &TfrmVoucherMas::clearFilter);
    // Only shows or hides the panel. The ticked criteria inside it are left as they are.
    connect(criteria, &QCheckBox::toggled, this,
            [this](bool shown) { m_criteriaPanel->setVisible(shown); });
    layout->addWidget(filter);
    layout->addWidget(clear);
    layout->addWidget(criteria);
    layout->addStretch();
    return bar;
}

QWidget *TfrmVoucherMas::createCriteriaPanel() {
    m_criteriaPanel = new QWidget;
    auto *grid = new QGridLayout(m_criteriaPanel);
    grid->setContentsMargins(4, 0, 4, 4);
    grid->setVerticalSpacing(2);
    // Digits, "-" and "." only; the filter refuses what is still no number.
    auto *numbers = new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9.\\-]*")), m_criteriaPanel);
    // Two columns of criteria, so the grid keeps most of the window.
    int place = 0;
    // place counts only the criteria that are shown, so hidden ones leave no gap. Places 0 to 4
    // fill rows 0 to 4 of grid columns 0 to 3, and place 7 lands at row 2, column 4. Each block
    // holds the box, the from control, the "To" label and the to control.
    for (By by : VoucherFilter::kAll) {
        const bool hidden = (by == By::Amount && !m_settings.showsAmount()) ||
                            ((by == By::TotalCount || by == By::UsedCount || by == By::Balance) &&
                             !m_settings.showsCounts());
        CriterionControls &controls = m_criteria[index(by)];
        controls.box = new QCheckBox(VoucherFilter::caption(by));
        const int row = place % 5;
        const int column = (place / 5) * 4;
        QWidget *from = nullptr;
        QWidget *to = nullptr;
        // Expiry, status and store use their own controls and leave controls.from and controls.to
        // null. That is why readCriteria reads them separately after its loop.
        switch (by) {
        case By::ExpiryDate:
            from = m_expiryFrom = datePicker(QDate::currentDate());
            to = m_expiryTo = datePicker(QDate::currentDate());
            break;
        case By::Status:
            from = m_status = new QComboBox;
            for (const VoucherStatus &status : VoucherStatus::all())
                m_status->addItem(status.text, status.code);
            break;
        case By::Store:
            // The store list comes from MAS_STORE, ordered by code, and the lookup shows the code
            // and both descriptions.
            m_stores = new CodeListModel(file().connection().database(),
                                         QStringLiteral("MAS_STORE"), m_criteriaPanel);
            m_stores->fill(CodeList::Order::ByCode);
            from = m_store = new LookupComboBox;
            m_store->setModel(m_stores);
            m_store->setListColumns(
                {CodeListModel::Code, CodeListModel::Description, CodeListModel::OtherDescription});
            m_store->setSizeAdjustPolicy(QComboBox::AdjustToContents); // a few short codes
            break;
        default:
            from = controls.from = new QLineEdit;
            // Reference gets a single text field. The numeric criteria share the one validator.
            if (by != By::Reference) {
                to = controls.to = new QLineEdit;
                if (VoucherFilter::isNumeric(by)) {
                    controls.from->setValidator(numbers);
                    controls.to->setValidator(numbers);
                }
            }
            break;
        }
        // Hidden criteria still get controls but are left out of the grid. readCriteria can still
        // read them, while isVisibleTo keeps them unticked.
        if (hidden) {
            controls.box->hide();
            from->hide();
            if (to)
                to->hide();
            continue;
        }
        grid->addWidget(controls.box, row, column);
        grid->addWidget(from, row, column + 1);
        if (to) {
            grid->addWidget(new QLabel(QStringLiteral("To")), row, column + 2);
            grid->addWidget(to, row, column + 3);
        }
        ++place;
    }
    // Column 8, past both blocks, takes the spare width so the criteria stay packed to the left.
    grid->setColumnStretch(8, 1);
    // A ticked box refuses new vouchers at once, before the filter is applied.
    for (const CriterionControls &controls : m_criteria)
        connect(controls.box, &QCheckBox::toggled, this, &TfrmVoucherMas::readCriteria);
    // Lets Enter move between the criteria fields.
    EnterAsTab::install(m_criteriaPanel);
    // Starts hidden; the "Filter Criteria" box shows it.
    m_criteriaPanel->hide();
    return m_criteriaPanel;
}

// Copies every control into the filter, whether ticked or not.
void TfrmVoucherMas::readCriteria() {
    VoucherFilter &criteria = m_rules->criteria();
    for (By by : VoucherFilter::kAll) {
        const CriterionControls &controls = m_criteria[index(by)];
        VoucherFilter::Criterion &criterion = criteria.criterion(by);
        // A criterion counts as ticked only when its box is both shown in the panel and checked,
        // so criteria hidden by the settings never apply.
        criterion.ticked = controls.box->isVisibleTo(m_criteriaPanel) && controls.box->isChecked();
        if (controls.from)
            criterion.from = controls.from->text();
        if (controls.to)
            criterion.to = controls.to->text();
    }
    // The date, status and store criteria are read from their own controls, because their
    // controls.from is null.
    criteria.criterion(By::ExpiryDate).dateFrom = m_expiryFrom->date();
    criteria.criterion(By::ExpiryDate).dateTo = m_expiryTo->date();
    criteria.criterion(By::Status).from = m_status->currentData().toString();
    // The store is the code at the lookup's current index in the store model.
    criteria.criterion(By::Store).from = m_stores->codeAt(m_store->currentIndex());
}

void TfrmVoucherMas::applyFilter() {
    readCriteria();
    m_rules->applyFilter();
}

void TfrmVoucherMas::clearFilter() {
    // The rules are cleared first. The controls are then reset to match, with the dates set to the
    // rules' today rather than to the system date.
    m_rules->clearFilter();
    for (const CriterionControls &controls : m_criteria) {
        controls.box->setChecked(false);
        if (controls.from)
            controls.from->clear();
        if (controls.to)
            controls.to->clear();
    }
    const QDate today = m_rules->today();
    m_expiryFrom->setDate(today);
    m_expiryTo->setDate(today);
    m_status->setCurrentIndex(0);
    // Index -1 leaves no store chosen.
    m_store->setCurrentIndex(-1);
}

// --- the range operations and the counting ----------------------------------------------------

void TfrmVoucherMas::addMenuEntries() {
    // The three entries go after a separator at the end of the first navigator menu.
    QMenu *menu = navigator().menus().first();
    menu->addSeparator();
    const struct {
        QString caption;
        bool allowed;
        void (TfrmVoucherMas::*open)();
    } entries[] = {
        {QStringLiteral("Add by Range"), m_settings.allowAddByRange, &TfrmVoucherMas::addByRange},
        {QStringLiteral("Copy by Range"), m_settings.allowCopyByRange,
         &TfrmVoucherMas::copyByRange},
        {QStringLiteral("Voucher Update"), m_settings.allowVoucherUpdate,
         &TfrmVoucherMas::updateVouchers}};
    for (const auto &entry : entries) {
        QAction *action = menu->addAction(entry.caption);
        // An entry is enabled only when its register option allows it and the file isn't
        // read-only. A disabled entry is still shown.
        action->setEnabled(entry.allowed && !file().isReadOnly());
        connect(action, &QAction::triggered, this, entry.open);
    }
}

void TfrmVoucherMas::prepareDialog() {
    // Cancels any pending edit before a dialog works on the database, so the current row and the
    // later refresh reflect the stored data.
    table().cancel();
}

void TfrmVoucherMas::addByRange() {
    prepareDialog();
    TdlgVoucherAddRange dialog(file().connection().database(), m_settings,
                               host().runningConfig().store.defaultStore, host().messages(), this);
    if (dialog.exec() == QDialog::Accepted)
        table().refresh();
}

void TfrmVoucherMas::copyByRange() {
    prepareDialog();
    // Passes the table so the dialog can read the current voucher's stored values as the copy
    // source.
    TdlgVoucherCopyRange dialog(file().connection().database(), table(), m_settings,
                                host().messages(), this);
    if (dialog.exec() == QDialog::Accepted)
        table().refresh();
}

void TfrmVoucherMas::updateVouchers() {
    prepareDialog();
    TdlgVoucherUpdate dialog(file().connection().database(), host().messages(), this);
    // Refreshes whatever the outcome, because Close accepts the dialog even after a count has
    // changed rows.
    dialog.exec();
    table().refresh();
}
