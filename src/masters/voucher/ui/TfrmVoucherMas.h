#pragma once

#include "data/ui/TfrmFileMain.h"
#include "masters/voucher/VoucherFilter.h"
#include "masters/voucher/VoucherRules.h"
#include "masters/voucher/VoucherSettings.h"

#include <memory>

class CodeListModel;
class LookupComboBox;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

// "Voucher Maintenance": the vouchers edited in the "All Listing" grid, narrowed by the criteria
// panel, and the range operations and the counting of uses in the window's menu.
class TfrmVoucherMas : public TfrmFileMain {
    Q_OBJECT
public:
    explicit TfrmVoucherMas(FileWindowHost &host, QWidget *parent = nullptr);
    ~TfrmVoucherMas() override;

    static VoucherSettings settingsOf(const FileWindowHost &host);

protected:
    QString listingCriteria() const override { return m_rules->criteriaText(); }

private:
    struct CriterionControls {
        QCheckBox *box = nullptr;
        QLineEdit *from = nullptr;
        QLineEdit *to = nullptr;
    };
    static int index(VoucherFilter::By by) { return static_cast<int>(by); }

    QWidget *createFilterBar();
    QWidget *createCriteriaPanel();
    void addMenuEntries();
    void readCriteria();
    void applyFilter();
    void clearFilter();
    void showCriteria();
    // Drops a pending edit of the grid: the dialogs work on the stored vouchers.
    void prepareDialog();
    void addByRange();
    void copyByRange();
    void updateVouchers();

    VoucherSettings m_settings;
    std::unique_ptr<VoucherRules> m_rules;
    CriterionControls m_criteria[9];
    QDateEdit *m_expiryFrom = nullptr;
    QDateEdit *m_expiryTo = nullptr;
    QComboBox *m_status = nullptr;
    LookupComboBox *m_store = nullptr;
    CodeListModel *m_stores = nullptr;
    QWidget *m_criteriaPanel = nullptr;
};
