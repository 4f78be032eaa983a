#pragma once

#include "data/ui/TfrmFileMain.h"

#include <memory>

namespace Ui {
class DiscountEditPage;
}

// "Discount": preset discounts and vouchers with their rate, rate type and status.
class TfrmDiscount : public TfrmFileMain {
    Q_OBJECT
public:
    explicit TfrmDiscount(FileWindowHost &host, QWidget *parent = nullptr);
    ~TfrmDiscount() override;

private:
    std::unique_ptr<Ui::DiscountEditPage> m_form;
};
