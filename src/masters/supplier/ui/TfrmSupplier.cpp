#include "masters/supplier/ui/TfrmSupplier.h"

#include "data/ui/FileWindowHost.h"
#include "masters/supplier/SupplierMasters.h"
#include "masters/supplier/ui/TdlgTermsMain.h"
#include "ui_SupplierEditPage.h"

#include <QToolButton>

TfrmSupplier::TfrmSupplier(FileWindowHost &host, QWidget *parent)
    : TfrmFileMain(SupplierMasters::supplier(), host, parent),
      m_rules(std::make_unique<SupplierRules>(file(), host.userCode())) {
    setEditPage(createEditPage());
    // Terms codes are longer than the codes a picker is sized for.
    m_form->creditTerms->setMinimumContentsLength(12);
}

TfrmSupplier::~TfrmSupplier() = default;

// The fields are bound by the form's "field" properties; the forecast takes the running amount
// picture before it is bound.
QWidget *TfrmSupplier::createEditPage() {
    auto *page = new QWidget;
    m_form = std::make_unique<Ui::SupplierEditPage>();
    m_form->setupUi(page);
    showByAmountPicture(m_form->forecast);
    connect(m_form->termsMaintenance, &QToolButton::clicked, this, &TfrmSupplier::maintainTerms);
    return page;
}

void TfrmSupplier::maintainTerms() {
    TdlgTermsMain dialog(terms(), host(), this);
    dialog.exec();
}
