/*
 * Builds the promotion item dialog over the current promotion's line table, working through
 * PromotionRules and a PromotionItemEntry made from it. A picked or typed code becomes an optional
 * choice, and its description, barcode, price, remark and two offer sets fill the form. Changing
 * any one offer field recomputes the other two of its set from the shown price. In Add mode OK
 * adds a line and clears the form for the next item. In Edit mode the fields start from the
 * current line and the code is locked; OK saves quantity and offers and closes. Number text
 * follows the decimals of the pricing pictures.
 */
#include "promotion/ui/TdlgPromotionItem.h"

#include "columns/MAS_PROMOTION_GROUP.h"
#include "core/RunningConfig.h"
#include "data/DatabaseConnection.h"
#include "promotion/PromotionRules.h"
#include "promotion/PromotionTypes.h"
#include "promotion/ui/PromotionItemPicker.h"

#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace G = MAS_PROMOTION_GROUP;

namespace {

// Six offer fields in two sets of three: index i belongs to set i / 3 and has role i % 3, where 0
// is the amount, 1 the percent and 2 the offer price. offerLeft, typedOffers and both loading
// loops rely on this order.
const QStringList kOfferCaptions{QStringLiteral("Discount AMT 1"), QStringLiteral("Discount % 1"),
                                 QStringLiteral("Offer Price 1"),  QStringLiteral("Discount AMT 2"),
                                 QStringLiteral("Discount % 2"),   QStringLiteral("Offer Price 2")};

} // namespace

TdlgPromotionItem::TdlgPromotionItem(PromotionRules &rules, Mode mode, const GeneralKeys &general,
                                     QWidget *parent)
    : QDialog(parent), m_rules(rules), m_entry(rules), m_mode(mode) {
    setWindowTitle(QStringLiteral("Promotion Item") +
                   (mode == Mode::Add ? QStringLiteral(" Add") : QStringLiteral(" Edit")));
    const DatabaseConnection &connection = rules.lines().connection();
    m_picker = new PromotionItemPicker(connection.database(), connection.dialect(),
                                       PromotionItemPicker::Items::Sellable, general);
    m_description = readOnlyField();
    m_barcode = readOnlyField();
    m_price = readOnlyField();
    m_remark = readOnlyField();
    m_quantity = new QLineEdit;
    // Digits only, so the typed quantity is a whole number with no sign; leaving the field
    // reformats it with the quantity decimals.
    m_quantity->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    const PromotionHeader promotion = rules.current();

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("PLU Code"), m_picker);
    form->addRow(QStringLiteral("Description"), m_description);
    form->addRow(QStringLiteral("Barcode"), m_barcode);
    form->addRow(QStringLiteral("Price"), m_price);
    form->addRow(QStringLiteral("Remark"), m_remark);
    form->addRow(QStringLiteral("Promotion Type"), readOnlyField(promotion.type));
    form->addRow(QStringLiteral("Price Level"), readOnlyField(promotion.level));
    form->addRow(QStringLiteral("Promotion Code"), readOnlyField(promotion.code));
    form->addRow(QStringLiteral("Quantity"), m_quantity);
    // The promotion type decides whether the quantity and offer fields appear, through the
    // PromotionTypes helpers.
    const bool offersShown = itemDialogShowsOffers(promotion.type);
    m_quantity->setVisible(itemDialogShowsQuantity(promotion.type));
    form->labelForField(m_quantity)->setVisible(m_quantity->isVisible());

    auto *offerGrid = new QGridLayout;
    for (int i = 0; i < kOfferCaptions.size(); ++i) {
        auto *field = new QLineEdit;
        auto *validator = new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), this);
        field->setValidator(validator);
        m_offers.append(field);
        auto *caption = new QLabel(kOfferCaptions.at(i));
        caption->setBuddy(field);
        // Captions sit above their fields. For example, i = 4 (Discount % 2) puts its caption on
        // row 2 and its field on row 3, both in column 1.
        offerGrid->addWidget(caption, i / 3 * 2, i % 3);
        offerGrid->addWidget(field, i / 3 * 2 + 1, i % 3);
        // Each field passes its own index, so offerLeft knows which role was typed.
        connect(field, &QLineEdit::editingFinished, this, [this, i] { offerLeft(i); });
    }
    auto *offers = new QWidget;
    offers->setLayout(offerGrid);
    offers->setVisible(offersShown);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setAutoDefault(false);
    buttons->button(QDialogButtonBox::Cancel)->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &TdlgPromotionItem::confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(offers);
    layout->addWidget(buttons);

    connect(m_picker, &PromotionItemPicker::picked, this, &TdlgPromotionItem::choose);
    connect(m_quantity, &QLineEdit::editingFinished, this, [this] {
        // Text that is not a number becomes 0. With 2 quantity decimals, 5 becomes 5.00.
        m_quantity->setText(QString::number(m_quantity->text().toDouble(), 'f',
                                            m_rules.pricing().pictures.quantity.decimals));
    });

    // Add starts empty with quantity 1 and focus in the picker.
    if (mode == Mode::Add) {
        clearEntry();
        return;
    }
    const Table &line = rules.lines().table();
    m_picker->setPluCode(line.text(G::M_PLUCODE));
    // In Edit the item cannot change; only the quantity and offers go back through editLine.
    m_picker->setEnabled(false);
    // The description is looked up through the entry by the line's link id, not read from the
    // line.
    m_description->setText(m_entry.itemDescription(line.text(G::M_PLULINKID)));
    m_barcode->setText(line.text(G::M_BARCODE));
    m_price->setText(amountText(line.number(G::M_PRICE)));
    m_remark->setText(line.text(G::M_REMARK));
    m_quantity->setText(QString::number(line.number(G::M_QTY)));
    const QStringList offerFields{G::M_PROMDISCAMT,  G::M_DISCPCT,  G::M_DISCPRICE,
                                  G::M_PROMDISCAMT2, G::M_DISCPCT2, G::M_DISCPRICE2};
    for (int i = 0; i < offerFields.size(); ++i)
        m_offers.at(i)->setText(i % 3 == 1 ? rateText(line.number(offerFields.at(i)))
                                           : amountText(line.number(offerFields.at(i))));
}

QLineEdit *TdlgPromotionItem::readOnlyField(const QString &text) {
    auto *field = new QLineEdit(text);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    return field;
}

QString TdlgPromotionItem::amountText(double value) const {
    return QString::number(value, 'f', m_rules.pricing().pictures.amount.decimals);
}

QString TdlgPromotionItem::rateText(double value) const {
    return QString::number(value, 'f', m_rules.pricing().pictures.rate.decimals);
}

// The shown price is parsed back from the read-only field, so it is 0 while no item is chosen.
double TdlgPromotionItem::price() const {
    return m_price->text().toDouble();
}

void TdlgPromotionItem::choose(const QString &pluCode, const QString &linkId) {
    // An empty link id means the code was typed, so the entry finds the item by code; a search
    // result is found by its link id. An empty optional means no item was found, and the form is
    // blanked.
    m_choice = linkId.isEmpty() ? m_entry.choose(pluCode) : m_entry.chooseLinkId(linkId);
    showChoice();
}

void TdlgPromotionItem::showChoice() {
    m_description->setText(m_choice ? m_choice->description : QString());
    m_barcode->setText(m_choice ? m_choice->barcode : QString());
    // No item, no price: the field stays empty until one is chosen.
    m_price->setText(m_choice ? amountText(m_choice->price) : QString());
    m_remark->setText(m_choice ? m_choice->remark : QString());
    // With no choice, the offer fields show a default-constructed LineOffers, formatted like any
    // other values.
    const LineOffers offers = m_choice ? m_choice->offers : LineOffers{};
    const QList<double> values{offers.first.discAmt,   offers.first.discPerc,
                               offers.first.discPrice, offers.second.discAmt,
                               offers.second.discPerc, offers.second.discPrice};
    for (int i = 0; i < values.size(); ++i)
        m_offers.at(i)->setText(i % 3 == 1 ? rateText(values.at(i)) : amountText(values.at(i)));
    // A remark in red says another promotion holds the item.
    m_remark->setStyleSheet(m_choice && !m_choice->remark.isEmpty() ? QStringLiteral("color: red")
                                                                    : QString());
}

void TdlgPromotionItem::clearEntry() {
    // Returns to the empty state for the next item: no choice, an empty code, blank fields and
    // quantity 1.
    m_choice.reset();
    m_picker->setPluCode({});
    showChoice();
    m_quantity->setText(QStringLiteral("1"));
    m_picker->setFocus();
}

// Leaving an offer's field rewrites it and computes its two sisters from the price shown. A field
// only passed through keeps what the typed one gave it.
void TdlgPromotionItem::offerLeft(int field) {
    // isModified is set only by typing and is reset by setText. So the sister fields written
    // below, or a field only tabbed through, do not recompute.
    if (!m_offers.at(field)->isModified())
        return;
    // first is the set's amount field; field 4 gives first = 3.
    const int first = field / 3 * 3;
    QLineEdit *amount = m_offers.at(first);
    QLineEdit *percent = m_offers.at(first + 1);
    QLineEdit *offerPrice = m_offers.at(first + 2);
    const double shown = price();
    const auto percentOf = [shown](double value) {
        return shown == 0.0 ? 0.0 : value / shown * 100.0;
    };
    double amountValue = amount->text().toDouble();
    // With price 50, a typed percent of 10 gives amount 5, percent 10 and offer price 45. A typed
    // offer price of 40 gives amount 10 and percent 20.
    if (field % 3 == 1)
        amountValue = percent->text().toDouble() / 100.0 * shown;
    else if (field % 3 == 2)
        amountValue = shown - offerPrice->text().toDouble();
    const double percentValue =
        field % 3 == 1 ? (shown == 0.0 ? 0.0 : percent->text().toDouble()) : percentOf(amountValue);
    // The offer price is the price less the amount shown, so the two always add up to it.
    amount->setText(amountText(amountValue));
    percent->setText(rateText(percentValue));
    offerPrice->setText(amountText(shown - amount->text().toDouble()));
}

LineOffers TdlgPromotionItem::typedOffers() const {
    const auto value = [this](int i) { return m_offers.at(i)->text().toDouble(); };
    // Each set is brace-built from fields 1, 0, 2 (percent, amount, offer price), so its order
    // follows the member order of the LineOffers sets.
    return {{value(1), value(0), value(2)}, {value(4), value(3), value(5)}};
}

void TdlgPromotionItem::confirm() {
    // An empty quantity reads as 0.
    const double quantity = m_quantity->text().toDouble();
    if (m_mode == Mode::Edit) {
        // Edit closes only when the entry accepts the change; a refusal leaves the dialog open
        // with the typed values.
        if (m_entry.editLine(quantity, typedOffers()))
            accept();
        return;
    }
    if (m_picker->pluCode().isEmpty())
        return;
    // A code typed without Enter, or changed after a choice, is looked up again here. If nothing
    // is found, OK does nothing.
    if (!m_choice || m_choice->pluCode != m_picker->pluCode()) {
        choose(m_picker->pluCode(), {});
        if (!m_choice)
            return;
    }
    // On success the form clears and stays open for the next item; on failure the typed values
    // stay.
    if (m_entry.addLine(*m_choice, quantity, typedOffers()))
        clearEntry();
}
