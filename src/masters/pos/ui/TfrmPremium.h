/*
 * Declares the "Premium" file window, which owns its designed edit page form for the whole life of
 * the window.
 */
#pragma once

#include "data/ui/TfrmFileMain.h"

#include <memory>

namespace Ui {
class PremiumEditPage;
}

// "Premium": preset surcharges with their rate.
class TfrmPremium : public TfrmFileMain {
    Q_OBJECT
public:
    explicit TfrmPremium(FileWindowHost &host, QWidget *parent = nullptr);
    ~TfrmPremium() override;

private:
    std::unique_ptr<Ui::PremiumEditPage> m_form;
};
