#pragma once

#include "masters/pricing/TaxSetup.h"

#include <QWidget>

#include <memory>

class DetailPanel;
class FileWindowHost;

namespace Ui {
class TaxSlotFields;
}

// "POS Taxable Setup": the terminals' four tax slots in one grid with a navigator, each given a
// sales tax code and how its tax is computed. Read-only for a group that may not change master
// files.
class TfrmTaxable : public QWidget {
    Q_OBJECT
public:
    explicit TfrmTaxable(FileWindowHost &host, QWidget *parent = nullptr);
    ~TfrmTaxable() override;

    MasterFile &taxSlots() { return *m_file; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void fillSalesCodes();

    FileWindowHost &m_host;
    std::unique_ptr<MasterFile> m_file;
    std::unique_ptr<TaxSlotRules> m_rules;
    std::unique_ptr<Ui::TaxSlotFields> m_form;
    DetailPanel *m_panel = nullptr;
};
