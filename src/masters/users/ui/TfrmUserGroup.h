#pragma once

#include "data/ui/TfrmFileMain.h"
#include "masters/users/UserGroupRules.h"

#include <memory>

namespace Ui {
class UserGroupEditPage;
}

// "User Group": the groups users belong to, with their discount, supplier flag and price levels.
class TfrmUserGroup : public TfrmFileMain {
    Q_OBJECT
public:
    explicit TfrmUserGroup(FileWindowHost &host, QWidget *parent = nullptr);
    ~TfrmUserGroup() override;

    // The "..." of "Price Level >>": the group is saved first when it is being edited.
    void editPriceLevels();

private:
    std::unique_ptr<UserGroupRules> m_rules;
    std::unique_ptr<Ui::UserGroupEditPage> m_form;
};
