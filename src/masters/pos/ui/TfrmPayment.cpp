/*
 * Builds the "Payment" window. PaymentRules holds the record behaviour and a callback that opens
 * the edit page with the cursor on the payment type. The rounding method and round-to fields stay
 * enabled only while rounding is ticked on a writable file.
 */
#include "masters/pos/ui/TfrmPayment.h"

#include "core/RunningConfig.h"
#include "data/ui/EditPageBinder.h"
#include "data/ui/FileWindowHost.h"
#include "masters/pos/PosMasters.h"
#include "ui_PaymentEditPage.h"

#include <QPushButton>

TfrmPayment::TfrmPayment(FileWindowHost &host, QWidget *parent)
    : TfrmFileMain(PosMasters::payment(host.runningConfig().pictures), host, parent),
      m_form(std::make_unique<Ui::PaymentEditPage>()) {
    m_rules = std::make_unique<PaymentRules>(file(), host.runningConfig(), [this] {
        showEditPage();
        m_form->paymentType->setFocus();
    });
    auto *page = new QWidget;
    m_form->setupUi(page);
    const QString &amount = host.runningConfig().pictures.amount.picture;
    EditPageBinder::setPicture(m_form->highLimit, amount);
    EditPageBinder::setPicture(m_form->lowLimit, amount);
    setEditPage(page);
    // A read-only file offers no "Set as default"; a click on it is passed on to the rules.
    m_form->setAsDefault->setEnabled(!file().isReadOnly());
    connect(m_form->setAsDefault, &QPushButton::clicked, this, [this] { m_rules->setAsDefault(); });
    connect(m_form->rounding, &QCheckBox::clicked, this, &TfrmPayment::followRounding);
    // Moving to another record or changing the table state reloads the checkbox, so the enabled
    // fields are recomputed then as well as on a click. The call after these connects sets them
    // for the first record shown.
    connect(&table(), &Table::currentChanged, this, &TfrmPayment::followRounding);
    connect(&table(), &Table::stateChanged, this, &TfrmPayment::followRounding);
    followRounding();
}

TfrmPayment::~TfrmPayment() = default;

void TfrmPayment::followRounding() {
    const bool rounding = m_form->rounding->isChecked() && !file().isReadOnly();
    m_form->roundMethod->setEnabled(rounding);
    m_form->roundTo->setEnabled(rounding);
}
