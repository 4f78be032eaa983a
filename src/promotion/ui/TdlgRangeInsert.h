#pragma once

#include "promotion/PromotionRangeInsert.h"

#include <QDialog>

class LookupComboBox;
class PromotionItemPicker;
class PromotionRules;
class QCheckBox;
class QLabel;
struct GeneralKeys;

// "Range Insert": every active item of the ticked ranges (PLU code, brand, category, group,
// department) becomes a line of the current promotion, after "Clear All" when ticked.
class TdlgRangeInsert : public QDialog {
    Q_OBJECT
public:
    TdlgRangeInsert(PromotionRules &rules, const GeneralKeys &general, QWidget *parent = nullptr);

    // The ranges as ticked and picked.
    PromotionRange range() const;
    QCheckBox *clearAll() const { return m_clearAll; }
    // OK: runs the insert; closes once it ran to the end.
    void confirm();

private:
    struct CodeRange {
        QCheckBox *box = nullptr;
        LookupComboBox *from = nullptr;
        LookupComboBox *to = nullptr;
    };
    CodeRange codeRange(const QString &caption, const QString &table);
    std::optional<PromotionRange::Bounds> boundsOf(const CodeRange &range) const;

    PromotionRules &m_rules;
    QCheckBox *m_pluBox;
    PromotionItemPicker *m_pluFrom;
    PromotionItemPicker *m_pluTo;
    QList<CodeRange> m_codes; // brand, category, group, department
    QCheckBox *m_clearAll;
    QLabel *m_status;
};
