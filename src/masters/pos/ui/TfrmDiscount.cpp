/*
 * Builds the discount window from a definition made for the running configuration's pictures, then
 * installs the discount rules. It sets up the edit page so that the rate field uses the same rate
 * picture as the grid.
 */
#include "masters/pos/ui/TfrmDiscount.h"

#include "core/RunningConfig.h"
#include "data/ui/EditPageBinder.h"
#include "data/ui/FileWindowHost.h"
#include "masters/pos/PosMasters.h"
#include "masters/pos/PosRules.h"
#include "ui_DiscountEditPage.h"

TfrmDiscount::TfrmDiscount(FileWindowHost &host, QWidget *parent)
    : TfrmFileMain(PosMasters::discount(host.runningConfig().pictures), host, parent),
      m_form(std::make_unique<Ui::DiscountEditPage>()) {
    PosRules::discount(file(), host.runningConfig());
    auto *page = new QWidget;
    m_form->setupUi(page);
    EditPageBinder::setPicture(m_form->rate, host.runningConfig().pictures.rate.picture);
    setEditPage(page);
}

TfrmDiscount::~TfrmDiscount() = default;
