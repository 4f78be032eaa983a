#pragma once

#include "promotion/PromotionItemEntry.h"

#include <QDialog>

#include <optional>

class PromotionItemPicker;
class PromotionRules;
class QLineEdit;
struct GeneralKeys;

// "Promotion Item": adds items to the current promotion one after another, or edits the
// current line's quantity and offers. The offers shown follow each other as they are typed.
class TdlgPromotionItem : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Add, Edit };

    TdlgPromotionItem(PromotionRules &rules, Mode mode, const GeneralKeys &general,
                      QWidget *parent = nullptr);

    PromotionItemPicker *picker() const { return m_picker; }
    QLineEdit *quantity() const { return m_quantity; }
    // The six offer fields: amount, percentage and offer price of each offer.
    QList<QLineEdit *> offerFields() const { return m_offers; }
    QLineEdit *description() const { return m_description; }
    QLineEdit *remark() const { return m_remark; }
    // OK: adds the line (and stays open for the next item) or saves the edit and closes.
    void confirm();

private:
    QLineEdit *readOnlyField(const QString &text = {});
    void choose(const QString &pluCode, const QString &linkId);
    void showChoice();
    void clearEntry();
    void offerLeft(int field);
    QString amountText(double value) const;
    QString rateText(double value) const;
    double price() const;
    LineOffers typedOffers() const;

    PromotionRules &m_rules;
    PromotionItemEntry m_entry;
    Mode m_mode;
    std::optional<PromotionItemChoice> m_choice;
    PromotionItemPicker *m_picker;
    QLineEdit *m_description;
    QLineEdit *m_barcode;
    QLineEdit *m_price;
    QLineEdit *m_remark;
    QLineEdit *m_quantity;
    QList<QLineEdit *> m_offers;
};
