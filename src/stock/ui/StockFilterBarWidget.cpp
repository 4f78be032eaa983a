/*
 * Builds the stock window's filter bar: four classification check boxes, each beside a lookup
 * picker over its master table, and a type box beside a fixed list of stock types. Every toggle or
 * pick emits changed(). state() reads the boxes and current codes back, and applyLinkFilter()
 * narrows a linked user to one classification.
 */
#include "stock/ui/StockFilterBarWidget.h"

#include "data/ui/CodeListModel.h"
#include "data/ui/LookupComboBox.h"
#include "stock/items/StockLinkage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>

namespace {

struct BoxText {
    const char *caption;
    const char *hint;
    const char *table;
};

// The order matters: index i gives the i-th picker, its object name and the i-th linkage entry in
// state(). applyLinkFilter assumes that the link kind minus one lands on the same index.
const BoxText kLinkageBoxes[] = {{"Brand", "Filter By Brand", "MAS_BRAND"},
                                 {"Category", "Filter By Category", "MAS_CATEGORY"},
                                 {"Group", "Filter By Group", "MAS_GROUP"},
                                 {"Department", "Filter By Department", "MAS_DEPARTMENT"}};

} // namespace

const QStringList &StockFilterBarWidget::typeEntries() {
    // state() reports the chosen entry's text as the type, so these exact strings are what the
    // filter receives.
    static const QStringList entries = {"NM - Normal Item",          "CS - Attribute & Size",
                                        "HM - Un-Countable Package", "CP - Countable Package",
                                        "PP - Plu With Price",       "PW- Plu With Weight",
                                        "SI - Non Inventory Item",   "NF - Non Found PLU"};
    return entries;
}

StockFilterBarWidget::StockFilterBarWidget(QSqlDatabase db, QWidget *parent) : QWidget(parent) {
    setToolTip(QStringLiteral("Stock Filteration"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    for (size_t i = 0; i < m_linkage.size(); ++i) {
        const BoxText &text = kLinkageBoxes[i];
        LinkageBox &linkage = m_linkage[i];
        linkage.box = new QCheckBox(QString::fromLatin1(text.caption), this);
        // Object names come from the captions, e.g. "filterBrand" for the box and
        // "filterBrandCode" for its picker.
        linkage.box->setObjectName(QStringLiteral("filter") + QString::fromLatin1(text.caption));
        linkage.picker = new LookupComboBox(this);
        linkage.picker->setObjectName(linkage.box->objectName() + QStringLiteral("Code"));
        linkage.picker->setToolTip(QString::fromLatin1(text.hint));
        linkage.box->setToolTip(QString::fromLatin1(text.hint));
        linkage.codes = new CodeListModel(db, QString::fromLatin1(text.table), linkage.picker);
        linkage.codes->fill(CodeList::Order::ByCode);
        linkage.picker->setModel(linkage.codes);
        linkage.picker->setListColumns(
            {CodeListModel::Code, CodeListModel::Description, CodeListModel::OtherDescription});
        linkage.picker->setMinimumContentsLength(8);
        linkage.picker->setCurrentIndex(-1);
        // The list is read again each time it opens, so codes added elsewhere appear. The picked
        // code is remembered by value and selected again after the refill. The lambda holds a
        // reference into m_linkage, which lives as long as the widget.
        connect(linkage.picker, &LookupComboBox::aboutToShowPopup, this, [&linkage] {
            const QString code = linkage.codes->codeAt(linkage.picker->currentIndex());
            linkage.codes->fill(CodeList::Order::ByCode);
            linkage.picker->setCurrentIndex(linkage.codes->rowOf(code));
        });
        connect(linkage.box, &QCheckBox::toggled, this, &StockFilterBarWidget::changed);
        connect(linkage.picker, &QComboBox::currentIndexChanged, this,
                &StockFilterBarWidget::changed);
        layout->addWidget(linkage.box);
        layout->addWidget(linkage.picker);
    }
    m_typeBox = new QCheckBox(QStringLiteral("Type"), this);
    m_typeBox->setObjectName(QStringLiteral("filterType"));
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("filterTypeCode"));
    m_type->addItems(typeEntries());
    m_type->setCurrentIndex(-1);
    m_type->setToolTip(QStringLiteral("Filter By Stock Type"));
    m_typeBox->setToolTip(m_type->toolTip());
    connect(m_typeBox, &QCheckBox::toggled, this, &StockFilterBarWidget::changed);
    connect(m_type, &QComboBox::currentIndexChanged, this, &StockFilterBarWidget::changed);
    layout->addWidget(m_typeBox);
    layout->addWidget(m_type);
    layout->addStretch();
}

StockFilterBar StockFilterBarWidget::state() const {
    StockFilterBar bar;
    for (size_t i = 0; i < m_linkage.size(); ++i) {
        const LinkageBox &linkage = m_linkage[i];
        bar.linkage[i] = {linkage.box->isChecked(),
                          linkage.codes->codeAt(linkage.picker->currentIndex())};
    }
    // The type is the entry's whole text, code and description together, e.g. "NM - Normal Item";
    // with nothing picked the text is empty.
    bar.type = {m_typeBox->isChecked(), m_type->currentText()};
    return bar;
}

void StockFilterBarWidget::applyLinkFilter(const LinkFilter &link) {
    // A link kind of 1 to 4 maps to pickers 0 to 3, so 1 selects Brand; an empty link gives -1,
    // which leaves every box usable.
    const int linked = link.isEmpty() ? -1 : int(link.kind()) - 1;
    for (int i = 0; i < int(m_linkage.size()); ++i) {
        LinkageBox &linkage = m_linkage[size_t(i)];
        const bool usable = linked < 0 || i == linked;
        linkage.box->setEnabled(usable);
        linkage.picker->setEnabled(usable);
        // The linked picker lists only the user's codes, and its pick is cleared so that an
        // earlier code outside them is dropped.
        if (i == linked) {
            linkage.codes->setCondition(link.allowedCodesCondition());
            linkage.codes->fill(CodeList::Order::ByCode);
            linkage.picker->setCurrentIndex(-1);
        }
    }
    // The type filter is open only to unlinked users.
    m_typeBox->setEnabled(linked < 0);
    m_type->setEnabled(linked < 0);
}
