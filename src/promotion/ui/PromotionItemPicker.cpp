/*
 * Builds a small code field with a search button that names one stock item for a promotion. A code
 * can be typed and confirmed with Enter, which emits picked with an empty link id. It can also be
 * chosen in the trimming search dialog, which fills the field and emits picked with the chosen
 * row's link id. The search is limited to one of two item scopes fixed at construction, and it
 * starts in the column named by the general setting.
 */
#include "promotion/ui/PromotionItemPicker.h"

#include "columns/MAS_STOCK.h"
#include "data/ui/TdlgTrimmingSearch.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

using namespace MAS_STOCK;

namespace {

// DEFAULT_TRIM_SEARCH: the column the search starts in.
QString searchColumnOf(const QString &setting) {
    // Maps the setting's one-letter code to a stock column; the key is trimmed and upper-cased
    // first, so " d " picks the description column.
    static const QHash<QString, QString> columns{{QStringLiteral("D"), M_DESC},
                                                 {QStringLiteral("S"), M_SHORTDESC},
                                                 {QStringLiteral("B"), M_BARCODE},
                                                 {QStringLiteral("A"), M_ALU}};
    // Any other value, the empty string included, starts the search in the PLU code column.
    return columns.value(setting.trimmed().toUpper(), M_PLUCODE);
}

} // namespace

PromotionItemPicker::PromotionItemPicker(QSqlDatabase db, SqlDialect dialect, Items items,
                                         const GeneralKeys &general, QWidget *parent)
    : QWidget(parent), m_db(db), m_dialect(dialect), m_items(items), m_general(general),
      m_edit(new QLineEdit) {
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_edit->setMaxLength(15);
    layout->addWidget(m_edit);
    auto *button = new QToolButton;
    button->setText(QStringLiteral("..."));
    button->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(button);
    // Focus given to the widget goes on to the code field, so forms and tab order treat the picker
    // as the field itself.
    setFocusProxy(m_edit);
    connect(button, &QToolButton::clicked, this, &PromotionItemPicker::search);
    // A code of only spaces emits nothing. Otherwise the trimmed code goes out with no link id, so
    // the receiver must find the item by its code.
    connect(m_edit, &QLineEdit::returnPressed, this, [this] {
        if (!pluCode().isEmpty())
            emit picked(pluCode(), {});
    });
}

QString PromotionItemPicker::pluCode() const {
    return m_edit->text().trimmed();
}

void PromotionItemPicker::setPluCode(const QString &pluCode) {
    m_edit->setText(pluCode);
}

void PromotionItemPicker::search() {
    TdlgTrimmingSearch dialog(
        m_db, m_dialect, QStringLiteral("MAS_STOCK"),
        {{M_PLUCODE, QStringLiteral("Plu Code")},
         {M_DESC, QStringLiteral("Description")},
         {M_SHORTDESC, QStringLiteral("Short Description")},
         {M_COLOR, QStringLiteral("Attribute")},
         {M_SIZE, QStringLiteral("Size")},
         {M_BARCODE, QStringLiteral("Barcode")},
         {M_ALU, QStringLiteral("ALU")}},
        TrimmingSearch::matchFromSetting(m_general.defaultTrimingSearchRecord), this);
    // Sellable keeps rows whose M_TYPE is CS or NM, and Active keeps rows whose M_ACTIVE is T.
    // Both also need M_CS_ROW and M_CS_COL to be non-negative. The values go in as bound
    // parameters.
    dialog.setScope(m_items == Items::Sellable
                        ? BoundSql{QStringLiteral("M_TYPE IN (?, ?) AND M_CS_ROW >= 0 AND "
                                                  "M_CS_COL >= 0"),
                                   {QStringLiteral("CS"), QStringLiteral("NM")}}
                        : BoundSql{QStringLiteral("M_ACTIVE = ? AND M_CS_ROW >= 0 AND "
                                                  "M_CS_COL >= 0"),
                                   {QStringLiteral("T")}});
    dialog.setSearchColumn(searchColumnOf(m_general.defaultTrimSearch));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A cancelled dialog, or a chosen row with a null link id, leaves the field as it was and
    // emits nothing.
    const QVariant linkId = dialog.chosen(M_PLULINKID);
    if (linkId.isNull())
        return;
    // The field takes the chosen code before the signal, so the code emitted is the field's own
    // trimmed text.
    m_edit->setText(dialog.chosen(M_PLUCODE).toString());
    emit picked(pluCode(), linkId.toString());
}
