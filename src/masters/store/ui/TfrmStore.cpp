/*
 * Builds the store window from the shared file window, with a filter bar above the grid and a
 * form-designed Edit page. StoreRules holds the store file's logic: the filter state, the header
 * and footer pictures and the document-flag checks. The window creates the controls and forwards
 * their events to StoreRules. Each filter is a check box and a code picker. A change to either
 * sends the current state to StoreRules and then enables or disables the matching Edit-page
 * pickers. The Document Flag button opens TdlgDocument on the same table, after StoreRules agrees.
 */
#include "masters/store/ui/TfrmStore.h"

#include "columns/MAS_STORE.h"
#include "core/IniFile.h"
#include "data/DatabaseConnection.h"
#include "data/ui/CodeListModel.h"
#include "data/ui/FieldMapper.h"
#include "data/ui/FileWindowHost.h"
#include "data/ui/LookupComboBox.h"
#include "data/ui/UserFileDialog.h"
#include "masters/store/StoreMasters.h"
#include "masters/store/ui/TdlgDocument.h"
#include "ui_StoreEditPage.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>

namespace {

using By = StoreFilter::By;

} // namespace

TfrmStore::TfrmStore(FileWindowHost &host, QWidget *parent)
    : TfrmFileMain(StoreMasters::store(), host, parent) {
    // Setup.ini is read from the program folder, and from it comes the byte limit that StoreRules
    // applies to loaded pictures.
    const IniFile setup(QDir(host.programFolder()).filePath(QStringLiteral("Setup.ini")));
    m_rules = std::make_unique<StoreRules>(file(), StoreRules::pictureByteLimit(setup));
    // When StoreRules finds no price level, the user is taken to the Edit page with the cursor in
    // the price-level picker, so the gap can be filled there.
    m_rules->onMissingPriceLevel([this] {
        showEditPage();
        m_form->priceLevelCode->setFocus();
    });
    setBrowseHeader(createFilterBar());
    setEditPage(createEditPage());
}

TfrmStore::~TfrmStore() = default;

QString TfrmStore::codeTable(By by) {
    switch (by) {
    case By::Region:
        return QStringLiteral("MAS_REGION");
    case By::StoreType:
        return QStringLiteral("MAS_STORETYPE");
    case By::PriceLevel:
        return QStringLiteral("MAS_PRICELEVEL");
    }
    // Reached only by a value outside the three enumerators, which gives an empty table name.
    return {};
}

// --- browse page: the filter bar ------------------------------------------------------------

QWidget *TfrmStore::createFilterBar() {
    auto *bar = new QWidget;
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(2, 2, 2, 4);
    const QString captions[] = {QStringLiteral("Filter By Region"),
                                QStringLiteral("Filter By Store Type"),
                                QStringLiteral("Filter By Price Level")};
    // The filters are stored by the integer value of By, so m_filters must have one slot for each
    // entry in StoreFilter::kAll.
    for (By by : StoreFilter::kAll) {
        FilterControls &controls = m_filters[index(by)];
        controls.box = new QCheckBox(captions[index(by)]);
        // The model is parented to the bar and is deleted with it; it reads the code table of this
        // filter through the store file's database.
        controls.list = new CodeListModel(file().connection().database(), codeTable(by), bar);
        controls.list->fill(CodeList::Order::ByCode);
        controls.picker = new LookupComboBox;
        controls.picker->setModel(controls.list);
        controls.picker->setListColumns(
            {CodeListModel::Code, CodeListModel::Description, CodeListModel::OtherDescription});
        controls.picker->setMinimumContentsLength(8);
        // A picker starts with no selection, so no filter code is chosen until the user picks one.
        controls.picker->setCurrentIndex(-1);
        // Regions added meanwhile show up; the choice shown stays.
        connect(controls.picker, &LookupComboBox::aboutToShowPopup, this, [controls] {
            // The selected code is read before the refill, because the refill may move rows; the
            // same code is then found again by its new row.
            const QString code = controls.list->codeAt(controls.picker->currentIndex());
            controls.list->fill(CodeList::Order::ByCode);
            controls.picker->setCurrentIndex(controls.list->rowOf(code));
        });
        connect(controls.box, &QCheckBox::toggled, this, [this, by] { filterChanged(by); });
        connect(controls.picker, &QComboBox::activated, this, [this, by] { filterChanged(by); });
        layout->addWidget(controls.box);
        layout->addWidget(controls.picker);
        layout->addSpacing(16);
    }
    layout->addStretch();
    return bar;
}

void TfrmStore::filterChanged(By by) {
    const FilterControls &controls = m_filters[index(by)];
    // The check box and the selected code go together, so ticking a box with nothing picked passes
    // the code of row -1 as it is.
    m_rules->setFilter(by, controls.box->isChecked(),
                       controls.list->codeAt(controls.picker->currentIndex()));
    // A field the filter fixes has nothing left to choose on the Edit page.
    for (By field : StoreFilter::kAll) {
        // A field stays enabled only if the active filter does not fix it and the file is
        // writable, and this is rechecked for all three fields on every change.
        for (QWidget *picker : mapper().widgetsFor(StoreFilter::column(field)))
            picker->setEnabled(!m_rules->filter().narrows(field) && !file().isReadOnly());
    }
}

// --- edit page ------------------------------------------------------------------------------

// The fields are bound by the form's "field" properties; what is left are the buttons.
QWidget *TfrmStore::createEditPage() {
    auto *page = new QWidget;
    m_form = std::make_unique<Ui::StoreEditPage>();
    // setupUi builds the designer form onto page, and m_form keeps the generated pointers for
    // later signal wiring and focus calls.
    m_form->setupUi(page);
    connect(m_form->documentFlags, &QPushButton::clicked, this, &TfrmStore::editDocumentFlags);
    const struct {
        QPushButton *load;
        QPushButton *clear;
        QString field;
    } pictures[] = {{m_form->headerLoad, m_form->headerClear, MAS_STORE::M_HEADER},
                    {m_form->footerLoad, m_form->footerClear, MAS_STORE::M_FOOTER}};
    // The header and footer each get a Load and a Clear button, and both buttons follow the file's
    // read-only state.
    for (const auto &[load, clear, field] : pictures) {
        load->setEnabled(!file().isReadOnly());
        clear->setEnabled(!file().isReadOnly());
        // The init-capture copies the field name into the lambda, because structured bindings
        // cannot be captured directly before C++20.
        connect(load, &QPushButton::clicked, this, [this, field = field] { loadPicture(field); });
        connect(clear, &QPushButton::clicked, this,
                [this, field = field] { m_rules->clearPicture(field); });
    }
    return page;
}

void TfrmStore::loadPicture(const QString &field) {
    const QString path = UserFileDialog::openFile(
        this, QStringLiteral("Open"), QStringLiteral("Picture"), QStringLiteral("Bitmaps (*.bmp)"));
    // An empty path means the dialog was cancelled, so nothing is loaded.
    if (!path.isEmpty())
        m_rules->loadPicture(field, path);
}

void TfrmStore::editDocumentFlags() {
    // StoreRules may refuse the flags, for example when the record cannot be prepared; in that
    // case no dialog opens.
    if (!m_rules->prepareDocumentFlags())
        return;
    // The dialog edits the window's own table and is modal, so the grid and the form wait until it
    // closes.
    TdlgDocument dialog(table(), host(), this);
    dialog.exec();
}
