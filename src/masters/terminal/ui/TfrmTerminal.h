#pragma once

#include "data/ui/TfrmFileMain.h"
#include "masters/terminal/TerminalRules.h"

#include <memory>

class DetailPanel;

namespace Ui {
class TerminalStorePage;
class TerminalFields;
} // namespace Ui

// "Terminal": the stores on one side and the terminals of the selected store on the other, with
// a navigator of their own. The window's navigator only moves between stores.
class TfrmTerminal : public TfrmFileMain {
    Q_OBJECT
public:
    explicit TfrmTerminal(FileWindowHost &host, QWidget *parent = nullptr);
    ~TfrmTerminal() override;

    MasterFile &terminals() { return m_rules->terminals(); }
    DetailPanel &browseTerminals() const { return *m_browseTerminals; }

    // The window's own navigator only moves between stores.
    void runCommand(FileNavigator::Command command) override;

private:
    DetailPanel *createTerminalPanel();
    QWidget *createEditPage();
    void runTerminalCommand(FileNavigator::Command command);
    void searchTerminal();
    void withoutStoreSearch();

    std::unique_ptr<TerminalRules> m_rules;
    std::unique_ptr<Ui::TerminalStorePage> m_store;
    std::unique_ptr<Ui::TerminalFields> m_fields;
    DetailPanel *m_browseTerminals = nullptr;
    DetailPanel *m_editTerminals = nullptr;
};
