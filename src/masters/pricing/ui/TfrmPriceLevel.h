#pragma once

#include "data/ui/TfrmFileMain.h"

#include <memory>

namespace Ui {
class PriceLevelEditPage;
}

// "Price Level": the named price columns of the chain, and whether a new item gets a price row
// of the level by itself.
class TfrmPriceLevel : public TfrmFileMain {
    Q_OBJECT
public:
    explicit TfrmPriceLevel(FileWindowHost &host, QWidget *parent = nullptr);
    ~TfrmPriceLevel() override;

private:
    std::unique_ptr<Ui::PriceLevelEditPage> m_form;
};
