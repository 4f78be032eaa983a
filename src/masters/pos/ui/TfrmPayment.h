#pragma once

#include "data/ui/TfrmFileMain.h"
#include "masters/pos/PosRules.h"

#include <memory>

namespace Ui {
class PaymentEditPage;
}

// "Payment": the tenders a sale can be paid with, their remark prompts and cash rounding, and
// the one default tender.
class TfrmPayment : public TfrmFileMain {
    Q_OBJECT
public:
    explicit TfrmPayment(FileWindowHost &host, QWidget *parent = nullptr);
    ~TfrmPayment() override;

private:
    // "Method" and "Round To" count only while "Rounding" is ticked.
    void followRounding();

    std::unique_ptr<Ui::PaymentEditPage> m_form;
    std::unique_ptr<PaymentRules> m_rules;
};
