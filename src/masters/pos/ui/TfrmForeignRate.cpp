/*
 * Builds the foreign-rate window with its fixed-format definition, installs rounding on the local
 * and foreign amounts by the exchange picture, and sets up the edit page.
 */
#include "masters/pos/ui/TfrmForeignRate.h"

#include "core/RunningConfig.h"
#include "data/ui/FileWindowHost.h"
#include "masters/pos/PosMasters.h"
#include "masters/pos/PosRules.h"
#include "ui_ForeignRateEditPage.h"

TfrmForeignRate::TfrmForeignRate(FileWindowHost &host, QWidget *parent)
    : TfrmFileMain(PosMasters::foreignRate(), host, parent),
      m_form(std::make_unique<Ui::ForeignRateEditPage>()) {
    PosRules::foreignRate(file(), host.runningConfig());
    auto *page = new QWidget;
    m_form->setupUi(page);
    setEditPage(page);
}

TfrmForeignRate::~TfrmForeignRate() = default;
