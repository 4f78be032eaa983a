#pragma once

#include "data/ui/TfrmFileMain.h"
#include "masters/users/UserRules.h"

#include <memory>

class CodeListModel;
class LookupComboBox;
class QCheckBox;

namespace Ui {
class UserEditPage;
}

// "User": everyone who logs on, here or at a terminal, with the group, hours, drawer, commission,
// links and contact details; a filter bar narrows the grid to one group.
class TfrmUser : public TfrmFileMain {
    Q_OBJECT
public:
    explicit TfrmUser(FileWindowHost &host, QWidget *parent = nullptr);
    ~TfrmUser() override;

    UserRules &rules() const { return *m_rules; }
    QCheckBox *filterBox() const { return m_filterBox; }
    LookupComboBox *filterPicker() const { return m_filterPicker; }

    // ">>": the user is saved first, then the link dialog of the user's link kind opens.
    void editLinks();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *createFilterBar();
    QWidget *createEditPage();
    void filterChanged();
    void passwordTyped(const QString &text);
    void recordShown();
    void updateLinkState();
    void startTimeAttendance();
    void editCommissionSchemas();
    void loadPhoto();
    void runWindowCommand(FileNavigator::Command command);

    std::unique_ptr<UserRules> m_rules;
    std::unique_ptr<Ui::UserEditPage> m_form;
    QCheckBox *m_filterBox = nullptr;
    LookupComboBox *m_filterPicker = nullptr;
    CodeListModel *m_filterList = nullptr;
};
