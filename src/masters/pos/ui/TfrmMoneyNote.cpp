/*
 * Builds the "Money Note" window on the shared file window. The file definition takes the running
 * pictures and PosRules adds the record behaviour. The designed edit page gets the amount picture
 * for its amount field before it is handed to the base window.
 */
#include "masters/pos/ui/TfrmMoneyNote.h"

#include "core/RunningConfig.h"
#include "data/ui/EditPageBinder.h"
#include "data/ui/FileWindowHost.h"
#include "masters/pos/PosMasters.h"
#include "masters/pos/PosRules.h"
#include "ui_MoneyNoteEditPage.h"

TfrmMoneyNote::TfrmMoneyNote(FileWindowHost &host, QWidget *parent)
    : TfrmFileMain(PosMasters::moneyNote(host.runningConfig().pictures), host, parent),
      m_form(std::make_unique<Ui::MoneyNoteEditPage>()) {
    PosRules::moneyNote(file(), host.runningConfig());
    auto *page = new QWidget;
    m_form->setupUi(page);
    EditPageBinder::setPicture(m_form->amount, host.runningConfig().pictures.amount.picture);
    setEditPage(page);
}

TfrmMoneyNote::~TfrmMoneyNote() = default;
