#pragma once

#include "masters/terminal/LockerSetup.h"

#include <QDialog>

#include <memory>

class DetailPanel;
class FileWindowHost;

namespace Ui {
class LockerFields;
}

// "Locker Setup": the lockers of this installation's store in a grid with a navigator; "Quit"
// closes it. Read-only for a group that may not change master files.
class TdlgLockerSetup : public QDialog {
    Q_OBJECT
public:
    explicit TdlgLockerSetup(FileWindowHost &host, QWidget *parent = nullptr);
    ~TdlgLockerSetup() override;

    MasterFile &lockers() { return *m_file; }
    DetailPanel &panel() const { return *m_panel; }

    void reject() override;

private:
    std::unique_ptr<MasterFile> m_file;
    std::unique_ptr<LockerSetup> m_rules;
    std::unique_ptr<Ui::LockerFields> m_form;
    DetailPanel *m_panel = nullptr;
};
