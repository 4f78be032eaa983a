#pragma once

#include <QDialog>

class LookupComboBox;
class PromotionRules;
class QLabel;

// "Promotion Store": stores added one after another to the current promotion.
class TdlgPromotionStore : public QDialog {
    Q_OBJECT
public:
    explicit TdlgPromotionStore(PromotionRules &rules, QWidget *parent = nullptr);

    LookupComboBox *store() const { return m_store; }
    QLabel *status() const { return m_status; }
    // OK: the store is added and the picker cleared for the next one.
    void confirm();

private:
    PromotionRules &m_rules;
    LookupComboBox *m_store;
    QLabel *m_name;
    QLabel *m_status;
};
