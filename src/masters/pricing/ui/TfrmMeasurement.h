#pragma once

#include "data/ui/TfrmFileMain.h"
#include "masters/pricing/PricingRules.h"

#include <memory>

class DetailPanel;
class IniFile;

namespace Ui {
class MeasurementEditPage;
class MeasurementLinkFields;
} // namespace Ui

// "Measurement": units of measure, and under each its conversions ("Measurement Link") with their
// own navigator on both pages.
class TfrmMeasurement : public TfrmFileMain {
    Q_OBJECT
public:
    explicit TfrmMeasurement(FileWindowHost &host, QWidget *parent = nullptr);
    ~TfrmMeasurement() override;

    MasterFile &links() { return m_rules->links(); }
    DetailPanel &editLinks() const { return *m_editLinks; }

private:
    TfrmMeasurement(FileWindowHost &host, const IniFile &languageFile, QWidget *parent);
    QWidget *createEditPage();

    std::unique_ptr<MeasurementRules> m_rules;
    std::unique_ptr<Ui::MeasurementEditPage> m_form;
    std::unique_ptr<Ui::MeasurementLinkFields> m_linkFields;
    DetailPanel *m_browseLinks = nullptr;
    DetailPanel *m_editLinks = nullptr;
};
