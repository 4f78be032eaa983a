#include "masters/pricing/ui/TfrmPriceLevel.h"

#include "core/RunningConfig.h"
#include "data/ui/FileWindowHost.h"
#include "masters/pricing/PricingMasters.h"
#include "masters/pricing/PricingRules.h"
#include "ui_PriceLevelEditPage.h"

TfrmPriceLevel::TfrmPriceLevel(FileWindowHost &host, QWidget *parent)
    : TfrmFileMain(PricingMasters::priceLevel(), host, parent),
      m_form(std::make_unique<Ui::PriceLevelEditPage>()) {
    priceLevelRules(file());
    auto *page = new QWidget;
    m_form->setupUi(page);
    // Only a chain that adds price rows by level sees the choice; new levels stay out.
    m_form->autoAdd->setVisible(host.runningConfig().general.autoAddDefinedPriceLevel ==
                                QLatin1String("T"));
    setEditPage(page);
}

TfrmPriceLevel::~TfrmPriceLevel() = default;
