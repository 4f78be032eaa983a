/*
 * Builds the "Shift" window from a definition that needs no pictures. PosRules is applied to the
 * file, and the designed edit page is handed to the base window.
 */
#include "masters/pos/ui/TfrmShift.h"

#include "core/RunningConfig.h"
#include "data/ui/FileWindowHost.h"
#include "masters/pos/PosMasters.h"
#include "masters/pos/PosRules.h"
#include "ui_ShiftEditPage.h"

TfrmShift::TfrmShift(FileWindowHost &host, QWidget *parent)
    : TfrmFileMain(PosMasters::shift(), host, parent),
      m_form(std::make_unique<Ui::ShiftEditPage>()) {
    PosRules::shift(file());
    auto *page = new QWidget;
    m_form->setupUi(page);
    setEditPage(page);
}

TfrmShift::~TfrmShift() = default;
