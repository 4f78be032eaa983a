#pragma once

#include "data/ui/TfrmFileMain.h"
#include "masters/supplier/SupplierRules.h"

#include <memory>

namespace Ui {
class SupplierEditPage;
}

// "Supplier": the chain's suppliers with their contacts, registration, credit terms, ordering
// rhythm, currency and forecast; the button beside "Credit Terms" keeps the terms themselves.
class TfrmSupplier : public TfrmFileMain {
    Q_OBJECT
public:
    explicit TfrmSupplier(FileWindowHost &host, QWidget *parent = nullptr);
    ~TfrmSupplier() override;

    Table &terms() { return m_rules->terms(); }
    void maintainTerms();

private:
    QWidget *createEditPage();

    std::unique_ptr<SupplierRules> m_rules;
    std::unique_ptr<Ui::SupplierEditPage> m_form;
};
