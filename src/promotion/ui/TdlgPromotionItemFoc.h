#pragma once

#include "promotion/PromotionItemEntry.h"

#include <QDialog>

#include <optional>

class PromotionItemPicker;
class PromotionRules;
class QLineEdit;
struct GeneralKeys;

// "Free Item": the free item of the current line of a buy-X-free-Y promotion, new or edited.
class TdlgPromotionItemFoc : public QDialog {
    Q_OBJECT
public:
    enum class Mode { New, Edit };

    TdlgPromotionItemFoc(PromotionRules &rules, Mode mode, const GeneralKeys &general,
                         QWidget *parent = nullptr);

    PromotionItemPicker *picker() const { return m_picker; }
    QLineEdit *quantity() const { return m_quantity; }
    // OK: saves the free item and closes; without an item found nothing is saved.
    void confirm();

private:
    PromotionItemEntry m_entry;
    Mode m_mode;
    std::optional<PromotionItemChoice> m_choice;
    PromotionItemPicker *m_picker;
    QLineEdit *m_description;
    QLineEdit *m_barcode;
    QLineEdit *m_quantity;
};
