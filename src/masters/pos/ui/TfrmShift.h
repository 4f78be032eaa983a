#pragma once

#include "data/ui/TfrmFileMain.h"

#include <memory>

namespace Ui {
class ShiftEditPage;
}

// "Shift": the work shifts with their start and end times.
class TfrmShift : public TfrmFileMain {
    Q_OBJECT
public:
    explicit TfrmShift(FileWindowHost &host, QWidget *parent = nullptr);
    ~TfrmShift() override;

private:
    std::unique_ptr<Ui::ShiftEditPage> m_form;
};
