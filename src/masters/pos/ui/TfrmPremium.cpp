/*
 * Builds the "Premium" window. The definition takes the running pictures and PosRules attaches the
 * record behaviour. The designed edit page gets the running rate picture on its rate field and is
 * then handed to the base window.
 */
#include "masters/pos/ui/TfrmPremium.h"

#include "core/RunningConfig.h"
#include "data/ui/EditPageBinder.h"
#include "data/ui/FileWindowHost.h"
#include "masters/pos/PosMasters.h"
#include "masters/pos/PosRules.h"
#include "ui_PremiumEditPage.h"

TfrmPremium::TfrmPremium(FileWindowHost &host, QWidget *parent)
    : TfrmFileMain(PosMasters::premium(host.runningConfig().pictures), host, parent),
      m_form(std::make_unique<Ui::PremiumEditPage>()) {
    PosRules::premium(file(), host.runningConfig());
    auto *page = new QWidget;
    m_form->setupUi(page);
    EditPageBinder::setPicture(m_form->rate, host.runningConfig().pictures.rate.picture);
    setEditPage(page);
}

TfrmPremium::~TfrmPremium() = default;
