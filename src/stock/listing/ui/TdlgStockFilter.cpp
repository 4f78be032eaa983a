/*
 * Builds the stock listings' "Filter" dialog and turns its choices into a StockListingRequest. The
 * constructor lays out the listing list, the hidden range panel built from pairCaptions, and the
 * sort and grouping combos. It then selects the first listing, so listingChanged sets up
 * visibility and the enabled pairs. Ticking "Filter" shows the panel and fills its pickers once.
 * OK gathers the request, with ranges only while ticked, validates it, probes the rows and only
 * then calls the opener.
 */
#include "stock/listing/ui/TdlgStockFilter.h"

#include "core/Messages.h"
#include "data/report/ReportLayout.h"
#include "data/ui/LookupComboBox.h"
#include "stock/listing/StockListingCodes.h"
#include "stock/listing/StockListingMaster.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

// One panel row: the field it filters, its label text, and the stem its widgets' object names are
// built from.
struct PairCaption {
    StockFilterField field;
    const char *caption;
    const char *name; // object names: cmb<name>From, cmb<name>To (edt, dtp for typed and dates)
};

// Order here is the panel's row order, starting under the From/To headings; each field appears
// once, and range() takes the first pair that matches.
const PairCaption pairCaptions[] = {
    {StockFilterField::Brand, "Brand", "Brand"},
    {StockFilterField::Category, "Category", "Category"},
    {StockFilterField::Group, "Group", "Group"},
    {StockFilterField::Department, "Department", "Department"},
    {StockFilterField::PriceLevel, "Price Level", "PriceLevel"},
    {StockFilterField::Supplier, "Supplier", "Supplier"},
    {StockFilterField::MarkUp, "Mark Up %", "MarkUp"},
    {StockFilterField::MarkDown, "Mark Down %", "MarkDown"},
    {StockFilterField::ChangeDates, "Change From", "Change"},
    {StockFilterField::Shelf, "Shelf", "Shelf"},
    {StockFilterField::TaxCode, "Tax Code", "TaxCode"},
};

bool isTyped(StockFilterField field) {
    return field == StockFilterField::MarkUp || field == StockFilterField::MarkDown;
}

// Chooses the bound's widget by field: a line edit for mark-up and mark-down, a calendar date edit
// starting today for change dates, otherwise a three-column lookup picker with an empty model that
// loadPickers fills. For Brand and "BrandFrom" the object name is cmbBrandFrom.
QWidget *makeBound(StockFilterField field, const QString &name, QWidget *parent) {
    if (isTyped(field)) {
        auto *edit = new QLineEdit(parent);
        edit->setObjectName(QStringLiteral("edt") + name);
        return edit;
    }
    if (field == StockFilterField::ChangeDates) {
        auto *date = new QDateEdit(QDate::currentDate(), parent);
        date->setObjectName(QStringLiteral("dtp") + name);
        date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        date->setCalendarPopup(true);
        return date;
    }
    auto *picker = new LookupComboBox(parent);
    picker->setObjectName(QStringLiteral("cmb") + name);
    picker->setModel(new QStandardItemModel(0, 3, picker));
    picker->setListColumns({0, 1, 2});
    picker->setMinimumContentsLength(10);
    return picker;
}

// The codes in a picker, an empty first entry so that "from" can stay empty.
void fillPicker(QComboBox *picker, const QList<StockCode> &codes) {
    // The cast holds because makeBound gives every picker a QStandardItemModel; clearing first
    // means a refill replaces the rows instead of adding to them.
    auto *model = static_cast<QStandardItemModel *>(picker->model());
    model->removeRows(0, model->rowCount());
    // The empty row is index 0, so a picker left there reads as empty text.
    model->appendRow({new QStandardItem, new QStandardItem, new QStandardItem});
    for (const StockCode &code : codes)
        model->appendRow({new QStandardItem(code.code), new QStandardItem(code.description),
                          new QStandardItem(code.otherDescription)});
}

// Returns empty for any other widget, such as the change-date edits.
QString boundText(const QWidget *bound) {
    if (const auto *edit = qobject_cast<const QLineEdit *>(bound))
        return edit->text();
    if (const auto *picker = qobject_cast<const QComboBox *>(bound))
        return picker->currentText();
    return {};
}

} // namespace

TdlgStockFilter::TdlgStockFilter(const QSqlDatabase &database, ListingOpener openListing,
                                 Messages &messages, QWidget *parent)
    : QDialog(parent), m_database(database), m_messages(messages),
      m_openListing(std::move(openListing)) {
    setWindowTitle(QStringLiteral("Filter"));
    setModal(true);

    m_listings = new QListWidget(this);
    m_listings->setObjectName(QStringLiteral("lstListing"));
    // kind() casts the current row to StockListingKind, so entries() must list the listings in the
    // enum's order; the sort and grouping captions likewise index StockSortBy and
    // StockPriceGrouping.
    m_listings->addItems(StockListings::entries());
    m_listings->setMinimumWidth(260);
    m_filter = new QCheckBox(QStringLiteral("Filter"), this);
    m_filter->setObjectName(QStringLiteral("chkFilter"));
    m_panel = new QGroupBox(QStringLiteral("Filter"), this);
    m_panel->setObjectName(QStringLiteral("grpFilter"));
    m_panel->setVisible(false);
    buildPanel();

    m_sortBy = new QComboBox(this);
    m_sortBy->setObjectName(QStringLiteral("cmbSortBy"));
    m_sortBy->addItems(StockListings::sortCaptions());
    m_groupByLabel = new QLabel(QStringLiteral("Price Group by :"), this);
    m_groupBy = new QComboBox(this);
    m_groupBy->setObjectName(QStringLiteral("cmbGroupBy"));
    m_groupBy->addItems(StockListings::groupingCaptions());

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("bbtnOK"));
    QPushButton *cancel =
        buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("bbtnCancel"));
    // OK never calls accept(), so the dialog stays open after a listing opens or fails; of the two
    // buttons only Cancel closes it.
    connect(ok, &QPushButton::clicked, this, &TdlgStockFilter::bbtnOKClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *choices = new QGridLayout;
    choices->addWidget(new QLabel(QStringLiteral("Stock Sort By"), this), 0, 0);
    choices->addWidget(m_sortBy, 0, 1);
    choices->addWidget(m_groupByLabel, 1, 0);
    choices->addWidget(m_groupBy, 1, 1);
    auto *left = new QVBoxLayout;
    left->addWidget(m_listings);
    left->addWidget(m_filter);
    left->addLayout(choices);
    auto *top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(m_panel, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);

    connect(m_listings, &QListWidget::currentRowChanged, this, &TdlgStockFilter::listingChanged);
    connect(m_groupBy, &QComboBox::currentIndexChanged, this, &TdlgStockFilter::enableFields);
    connect(m_filter, &QCheckBox::toggled, this, &TdlgStockFilter::filterToggled);
    // Selected last, after the connections, so listingChanged runs once with every widget built
    // and sets the group-by visibility, sort and enabled pairs.
    m_listings->setCurrentRow(0);
}

void TdlgStockFilter::buildPanel() {
    auto *grid = new QGridLayout(m_panel);
    grid->addWidget(new QLabel(QStringLiteral("From"), m_panel), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("To"), m_panel), 0, 2);
    int row = 1;
    for (const PairCaption &caption : pairCaptions) {
        const QString name = QLatin1String(caption.name);
        Pair pair{caption.field, new QLabel(QLatin1String(caption.caption), m_panel),
                  makeBound(caption.field, name + QStringLiteral("From"), m_panel),
                  makeBound(caption.field, name + QStringLiteral("To"), m_panel)};
        grid->addWidget(pair.label, row, 0);
        grid->addWidget(pair.from, row, 1);
        grid->addWidget(pair.to, row, 2);
        if (isTyped(caption.field)) {
            // An untouched mark-up or mark-down range spans -999 to 999.
            static_cast<QLineEdit *>(pair.from)->setText(QStringLiteral("-999"));
            static_cast<QLineEdit *>(pair.to)->setText(QStringLiteral("999"));
        }
        m_pairs.append(pair);
        ++row;
    }
}

// The first opening of the panel fills the pickers with whole tables and presets every "to" to
// the last code.
void TdlgStockFilter::loadPickers() {
    // Set before reading, so a table that fails to load is not read again on a later tick.
    m_pickersLoaded = true;
    for (const Pair &pair : std::as_const(m_pairs)) {
        auto *from = qobject_cast<QComboBox *>(pair.from);
        auto *to = qobject_cast<QComboBox *>(pair.to);
        if (!from || !to)
            continue;
        const QList<StockCode> codes = StockListingCodes::load(m_database, pair.field, m_messages);
        fillPicker(from, codes);
        fillPicker(to, codes);
        // With codes A, B, C the model holds four rows, empty first, so "to" starts on C at index
        // 3; with no codes it stays on the empty row, index 0.
        to->setCurrentIndex(to->count() - 1);
    }
}

StockListingKind TdlgStockFilter::kind() const {
    // With no current row, currentRow() is -1 and qMax maps it to the first kind.
    return static_cast<StockListingKind>(qMax(0, m_listings->currentRow()));
}

StockPriceGrouping TdlgStockFilter::grouping() const {
    // Only the listing with prices is grouped; for any other listing the hidden combo's index is
    // ignored.
    return kind() == StockListingKind::WithPrice
               ? static_cast<StockPriceGrouping>(qMax(0, m_groupBy->currentIndex()))
               : StockPriceGrouping::None;
}

void TdlgStockFilter::listingChanged() {
    const bool withPrice = kind() == StockListingKind::WithPrice;
    m_groupByLabel->setVisible(withPrice);
    m_groupBy->setVisible(withPrice);
    // Each change of listing resets the grouping to the first one, so a grouping picked earlier
    // does not carry over.
    m_groupBy->setCurrentIndex(0);
    // A listing with a fixed order is forced to PLU code order and the choice is locked until
    // another listing frees it.
    if (StockListings::sortIsFixed(kind()))
        m_sortBy->setCurrentIndex(static_cast<int>(StockSortBy::PluCode));
    m_sortBy->setEnabled(!StockListings::sortIsFixed(kind()));
    enableFields();
}

void TdlgStockFilter::enableFields() {
    // Which pairs apply depends on both listing and grouping, which is why a grouping change also
    // reruns this.
    const StockFilterFields enabled = StockListings::enabledFields(kind(), grouping());
    for (const Pair &pair : std::as_const(m_pairs)) {
        for (QWidget *widget : {static_cast<QWidget *>(pair.label), pair.from, pair.to})
            widget->setEnabled(enabled.has(pair.field));
    }
}

void TdlgStockFilter::filterToggled(bool checked) {
    // The code tables are read only when the panel first opens, so a run without ranges never
    // reads them.
    if (checked && !m_pickersLoaded)
        loadPickers();
    m_panel->setVisible(checked);
    adjustSize();
}

std::optional<StockRange> TdlgStockFilter::range(StockFilterField field) const {
    // Both bounds are returned as text, empty or not; nothing comes back only when no pair has the
    // field.
    for (const Pair &pair : m_pairs) {
        if (pair.field == field)
            return StockRange{boundText(pair.from), boundText(pair.to)};
    }
    return std::nullopt;
}

StockListingRequest TdlgStockFilter::request() const {
    StockListingRequest request;
    request.kind = kind();
    request.grouping = grouping();
    request.sort = static_cast<StockSortBy>(qMax(0, m_sortBy->currentIndex()));
    request.link = m_link;
    // Unticked, the request keeps a default filter and ignores whatever the panel holds, but the
    // link still narrows the items.
    if (!m_filter->isChecked())
        return request;
    StockListingFilter &filter = request.filter;
    using F = StockFilterField;
    filter.brand = range(F::Brand);
    filter.category = range(F::Category);
    filter.group = range(F::Group);
    filter.department = range(F::Department);
    filter.priceLevel = range(F::PriceLevel);
    filter.supplier = range(F::Supplier);
    filter.markUp = range(F::MarkUp);
    filter.markDown = range(F::MarkDown);
    filter.shelf = range(F::Shelf);
    filter.taxCode = range(F::TaxCode);
    // Change dates come from the date edits directly, since boundText reads them as empty.
    for (const Pair &pair : m_pairs) {
        if (pair.field == F::ChangeDates)
            filter.changeDates = {static_cast<QDateEdit *>(pair.from)->date(),
                                  static_cast<QDateEdit *>(pair.to)->date()};
    }
    return request;
}

void TdlgStockFilter::bbtnOKClick() {
    const StockListingRequest chosen = request();
    QString errorText;
    // A failing check shows its text and leaves the dialog as it was, with no query run.
    if (!chosen.filter.validate(&errorText)) {
        m_messages.error(errorText);
        return;
    }
    StockListingMaster master(m_database, chosen);
    // Opened once before the listing dialog shows, so a listing that cannot be read says why
    // and prints nothing.
    const ListingRowSet probe = master.listingRowsFor(ReportLayout());
    // A listing that cannot start shows the row source's error text and the opener is never
    // called.
    if (!probe.rows->start()) {
        m_messages.error(probe.rows->errorText());
        return;
    }
    // The probe is finished before the opener reads the listing again.
    probe.rows->finish();
    // master is a local of this call, so the opener may use it only until it returns.
    m_openListing(master, this);
}
