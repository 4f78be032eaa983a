/*
 * Builds the free-item dialog for the current row of the promotion's free items table. In New mode
 * the picker's find is held as an optional choice, and OK hands it with the quantity to
 * PromotionItemEntry::saveFreeItem. In Edit mode the fields start from the current free-item row
 * and the code is locked; OK passes no item, only the quantity. Enter in the quantity field
 * confirms in the same way as OK. The dialog closes only when the save succeeds.
 */
#include "promotion/ui/TdlgPromotionItemFoc.h"

#include "columns/MAS_PROMOTION_ITEM.h"
#include "data/DatabaseConnection.h"
#include "promotion/PromotionRules.h"
#include "promotion/ui/PromotionItemPicker.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace I = MAS_PROMOTION_ITEM;

TdlgPromotionItemFoc::TdlgPromotionItemFoc(PromotionRules &rules, Mode mode,
                                           const GeneralKeys &general, QWidget *parent)
    : QDialog(parent), m_entry(rules), m_mode(mode) {
    setWindowTitle(QStringLiteral("Free Item") +
                   (mode == Mode::New ? QStringLiteral(" New") : QStringLiteral(" Edit")));
    const DatabaseConnection &connection = rules.freeItems().connection();
    m_picker = new PromotionItemPicker(connection.database(), connection.dialect(),
                                       PromotionItemPicker::Items::Sellable, general);
    m_description = new QLineEdit;
    m_barcode = new QLineEdit;
    for (QLineEdit *shown : {m_description, m_barcode}) {
        shown->setReadOnly(true);
        shown->setFocusPolicy(Qt::NoFocus);
    }
    m_quantity = new QLineEdit;
    // At most nine digits, with no sign or decimal point.
    m_quantity->setMaxLength(9);
    m_quantity->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("PLU Code"), m_picker);
    form->addRow(QStringLiteral("Description"), m_description);
    form->addRow(QStringLiteral("Barcode"), m_barcode);
    form->addRow(QStringLiteral("Free Quantity"), m_quantity);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &TdlgPromotionItemFoc::confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Enter in the quantity follows the same path as OK.
    connect(m_quantity, &QLineEdit::returnPressed, this, &TdlgPromotionItemFoc::confirm);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    connect(m_picker, &PromotionItemPicker::picked, this,
            [this](const QString &pluCode, const QString &linkId) {
                // Typed codes are found by code and search results by link id. A miss blanks the
                // shown description and barcode and leaves focus where it was; a hit moves focus
                // to the quantity.
                m_choice =
                    linkId.isEmpty() ? m_entry.choose(pluCode) : m_entry.chooseLinkId(linkId);
                m_description->setText(m_choice ? m_choice->description : QString());
                m_barcode->setText(m_choice ? m_choice->barcode : QString());
                if (m_choice)
                    m_quantity->setFocus();
            });
    if (mode == Mode::Edit) {
        const Table &free = rules.freeItems().table();
        m_picker->setPluCode(free.text(I::M_PLUCODE));
        // The free item cannot change in Edit, and saving then sends no choice.
        m_picker->setEnabled(false);
        m_description->setText(free.text(I::M_DESC));
        m_barcode->setText(free.text(I::M_BARCODE));
        m_quantity->setText(QString::number(free.number(I::M_QTY)));
    }
}

void TdlgPromotionItemFoc::confirm() {
    // A new free item needs an item found by the picker.
    if (m_mode == Mode::New && !m_choice)
        return;
    // New passes the found item and Edit passes nullopt. An empty quantity reads as 0, and a
    // failed save leaves the dialog open.
    if (m_entry.saveFreeItem(m_mode == Mode::New ? m_choice : std::nullopt,
                             m_quantity->text().toDouble()))
        accept();
}
