#pragma once

#include "data/ui/TfrmFileMain.h"

#include <memory>

namespace Ui {
class MoneyNoteEditPage;
}

// "Money Note": the notes and coins counted into a drawer, known by their description.
class TfrmMoneyNote : public TfrmFileMain {
    Q_OBJECT
public:
    explicit TfrmMoneyNote(FileWindowHost &host, QWidget *parent = nullptr);
    ~TfrmMoneyNote() override;

private:
    std::unique_ptr<Ui::MoneyNoteEditPage> m_form;
};
