#pragma once

#include "stock/variants/VariantSettings.h"
#include "stock/variants/ui/LoggedToolDialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QSpinBox;
class TfrmStock;

// "Stock->More Setting": the item's open-price flags, and the scale settings of a price or
// weight PLU.
class TdlgMoreSetting : public LoggedToolDialog {
    Q_OBJECT
public:
    TdlgMoreSetting(TfrmStock &stock, const VariantSettings &settings);

    QCheckBox &openPrice() const { return *m_openPrice; }
    QCheckBox &negativeValue() const { return *m_negative; }
    QGroupBox &scale() const { return *m_scale; }
    QComboBox &salesMode() const { return *m_salesMode; }
    QSpinBox &shelfLife() const { return *m_shelfLife; }
    QComboBox &dateFlag() const { return *m_dateFlag; }
    // "&OK": the weight row (for a shown scale group), then the item, each posted.
    bool save();

private:
    TfrmStock &m_stock;
    QCheckBox *m_openPrice, *m_negative;
    QGroupBox *m_scale;
    QComboBox *m_salesMode, *m_dateFlag;
    QSpinBox *m_shelfLife;
};
