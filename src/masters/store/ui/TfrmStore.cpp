#include "masters/store/ui/TfrmStore.h"

#include "columns/MAS_STORE.h"
#include "core/IniFile.h"
#include "data/DatabaseConnection.h"
#include "data/ui/CodeListModel.h"
#include "data/ui/CodePickers.h"
#include "data/ui/FieldMapper.h"
#include "data/ui/FileWindowHost.h"
#include "data/ui/LookupComboBox.h"
#include "masters/store/StoreMasters.h"
#include "masters/store/ui/TdlgDocument.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using By = StoreFilter::By;

const QString kForecastPicture = QStringLiteral("#0.00");

} // namespace

TfrmStore::TfrmStore(FileWindowHost &host, QWidget *parent)
    : TfrmFileMain(StoreMasters::store(), host, parent) {
    const IniFile setup(QDir(host.programFolder()).filePath(QStringLiteral("Setup.ini")));
    m_rules = std::make_unique<StoreRules>(file(), StoreRules::pictureByteLimit(setup));
    m_rules->onMissingPriceLevel([this] {
        showEditPage();
        m_pickers[index(By::PriceLevel)]->shortPicker()->setFocus();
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
    for (By by : StoreFilter::kAll) {
        FilterControls &controls = m_filters[index(by)];
        controls.box = new QCheckBox(captions[index(by)]);
        controls.list = new CodeListModel(file().connection().database(), codeTable(by), bar);
        controls.list->fill(CodeList::Order::ByCode);
        controls.picker = new LookupComboBox;
        controls.picker->setModel(controls.list);
        controls.picker->setListColumns(
            {CodeListModel::Code, CodeListModel::Description, CodeListModel::OtherDescription});
        controls.picker->setMinimumContentsLength(8);
        controls.picker->setCurrentIndex(-1);
        // Regions added meanwhile show up; the choice shown stays.
        connect(controls.picker, &LookupComboBox::aboutToShowPopup, this, [controls] {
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
    m_rules->setFilter(by, controls.box->isChecked(),
                       controls.list->codeAt(controls.picker->currentIndex()));
    // A field the filter fixes has nothing left to choose on the Edit page.
    for (By field : StoreFilter::kAll)
        m_pickers[index(field)]->setEnabled(!m_rules->filter().narrows(field) &&
                                            !file().isReadOnly());
}

// --- edit page ------------------------------------------------------------------------------

QWidget *TfrmStore::createEditPage() {
    auto *page = new QWidget;
    const int characterWidth = fontMetrics().averageCharWidth();
    const auto textEdit = [&](const QString &field, int characters) {
        auto *edit = new QLineEdit;
        edit->setFixedWidth(characterWidth * (characters + 2) + 8);
        mapper().bindText(edit, field);
        return edit;
    };
    const auto addRow = [](QGridLayout *grid, const QString &caption, QWidget *widget) {
        const int row = grid->rowCount();
        if (!caption.isEmpty()) {
            auto *label = new QLabel(caption);
            label->setBuddy(widget);
            grid->addWidget(label, row, 0);
        }
        grid->addWidget(widget, row, 1, Qt::AlignLeft);
    };

    auto *details = new QGridLayout;
    addRow(details, QStringLiteral("Code"), textEdit(MAS_STORE::M_CODE, 6));
    addRow(details, QStringLiteral("Short Description"), textEdit(MAS_STORE::M_SHORTDESC, 20));
    addRow(details, QStringLiteral("Description"), textEdit(MAS_STORE::M_DESC, 40));
    addRow(details, QStringLiteral("Other Description"), textEdit(MAS_STORE::M_ODESC, 40));
    addRow(details, QStringLiteral("Address"), textEdit(MAS_STORE::M_ADDR1, 40));
    addRow(details, QString(), textEdit(MAS_STORE::M_ADDR2, 40));
    addRow(details, QString(), textEdit(MAS_STORE::M_ADDR3, 40));
    addRow(details, QStringLiteral("Postcode"), textEdit(MAS_STORE::M_POSTCODE, 10));
    addRow(details, QStringLiteral("Person To Contact"), textEdit(MAS_STORE::M_PTC, 20));
    addRow(details, QStringLiteral("Telephone"), textEdit(MAS_STORE::M_TEL, 20));
    addRow(details, QStringLiteral("Fax"), textEdit(MAS_STORE::M_FAX, 20));
    addRow(details, QStringLiteral("E-mail"), textEdit(MAS_STORE::M_EMAIL, 40));
    addRow(details, QStringLiteral("Web Page"), textEdit(MAS_STORE::M_WEB, 40));
    addRow(details, QStringLiteral("Remark / Approval No"), textEdit(MAS_STORE::M_REMARK, 40));
    details->setRowStretch(details->rowCount(), 1);
    details->setColumnStretch(2, 1);

    auto *links = new QGridLayout;
    const QString pickerCaptions[] = {QStringLiteral("Region"), QStringLiteral("Store Type"),
                                      QStringLiteral("Default Price Level")};
    for (By by : StoreFilter::kAll) {
        auto *pickers = new CodePickers(file().connection().database(), codeTable(by), page);
        pickers->bind(mapper(), StoreFilter::column(by));
        m_pickers[index(by)] = pickers;
        auto *pair = new QWidget;
        auto *pairLayout = new QHBoxLayout(pair);
        pairLayout->setContentsMargins(0, 0, 0, 0);
        pairLayout->addWidget(pickers->shortPicker());
        pairLayout->addWidget(pickers->widePicker());
        addRow(links, pickerCaptions[index(by)], pair);
    }
    addRow(links, QStringLiteral("Register No."), textEdit(MAS_STORE::M_COMPREG, 20));
    addRow(links, QStringLiteral("GST No."), textEdit(MAS_STORE::M_GST_NO, 20));
    auto *forecast = new QLineEdit;
    forecast->setFixedWidth(characterWidth * 16 + 8);
    mapper().bindNumber(forecast, MAS_STORE::M_FORECAST_AMT, kForecastPicture);
    addRow(links, QStringLiteral("Forecast AMT / Month"), forecast);
    auto *salesUpdating = new QCheckBox;
    mapper().bindFlag(salesUpdating, MAS_STORE::M_DEFAULT);
    addRow(links, QStringLiteral("Sales Updating"), salesUpdating);
    auto *documentFlags = new QPushButton(QStringLiteral("Doc.Flag"));
    connect(documentFlags, &QPushButton::clicked, this, &TfrmStore::editDocumentFlags);
    addRow(links, QString(), documentFlags);

    auto *pictures = new QHBoxLayout;
    pictures->addWidget(createPicturePanel(QStringLiteral("GDB Header"), MAS_STORE::M_HEADER));
    pictures->addWidget(createPicturePanel(QStringLiteral("GDB Footer"), MAS_STORE::M_FOOTER));
    pictures->addStretch();
    links->setColumnStretch(2, 1);
    auto *right = new QVBoxLayout;
    right->addLayout(links);
    right->addLayout(pictures);
    right->addStretch(1);

    auto *layout = new QHBoxLayout(page);
    layout->addLayout(details);
    layout->addSpacing(24);
    layout->addLayout(right);
    layout->addStretch();
    return page;
}

QWidget *TfrmStore::createPicturePanel(const QString &caption, const QString &field) {
    auto *box = new QGroupBox(caption);
    auto *picture = new QLabel;
    picture->setFrameShape(QFrame::StyledPanel);
    picture->setFrameShadow(QFrame::Sunken);
    picture->setFixedSize(200, 90);
    picture->setStyleSheet(QStringLiteral("background: white"));
    mapper().bindPicture(picture, field);
    auto *load = new QPushButton(QStringLiteral("Load"));
    auto *clear = new QPushButton(QStringLiteral("Clear"));
    load->setEnabled(!file().isReadOnly());
    clear->setEnabled(!file().isReadOnly());
    connect(load, &QPushButton::clicked, this, [this, field] { loadPicture(field); });
    connect(clear, &QPushButton::clicked, this, [this, field] { m_rules->clearPicture(field); });
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(load);
    buttons->addWidget(clear);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(box);
    layout->addWidget(picture);
    layout->addLayout(buttons);
    return box;
}

void TfrmStore::loadPicture(const QString &field) {
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open"), QString(),
                                                      QStringLiteral("Bitmaps (*.bmp)"));
    if (!path.isEmpty())
        m_rules->loadPicture(field, path);
}

void TfrmStore::editDocumentFlags() {
    if (!m_rules->prepareDocumentFlags())
        return;
    TdlgDocument dialog(table(), host(), this);
    dialog.exec();
}
