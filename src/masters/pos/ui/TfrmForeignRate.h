#pragma once

#include "data/ui/TfrmFileMain.h"

#include <memory>

namespace Ui {
class ForeignRateEditPage;
}

// "Foreign Rate": the foreign currencies with their rates.
class TfrmForeignRate : public TfrmFileMain {
    Q_OBJECT
public:
    explicit TfrmForeignRate(FileWindowHost &host, QWidget *parent = nullptr);
    ~TfrmForeignRate() override;

private:
    std::unique_ptr<Ui::ForeignRateEditPage> m_form;
};
