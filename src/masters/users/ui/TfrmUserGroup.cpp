/*
 * The window for user groups. It builds the edit page from its designer form and gives the record
 * rules to a UserGroupRules object made from the host's user and service flag. It also opens the
 * price-level dialog for the current group.
 */
#include "masters/users/ui/TfrmUserGroup.h"

#include "columns/MAS_USERGROUP.h"
#include "data/ui/FileWindowHost.h"
#include "masters/users/UserMasters.h"
#include "masters/users/ui/ChoiceList.h"
#include "masters/users/ui/EditPicture.h"
#include "masters/users/ui/TdlgUserPriceLevel.h"
#include "ui_UserGroupEditPage.h"

#include <QPushButton>

TfrmUserGroup::TfrmUserGroup(FileWindowHost &host, QWidget *parent)
    : TfrmFileMain(UserMasters::userGroup(), host, parent) {
    m_rules = std::make_unique<UserGroupRules>(
        file(), host.runningConfig(),
        RightsKeeper::Session{host.userCode(), host.isServiceSession()});
    auto *page = new QWidget;
    m_form = std::make_unique<Ui::UserGroupEditPage>();
    m_form->setupUi(page);
    setChoices(m_form->supplier, {{QStringLiteral("T"), QStringLiteral("Yes")},
                                  {QStringLiteral("F"), QStringLiteral("No")}});
    m_form->discount->setProperty("picture", editPicture(host.runningConfig().pictures.rate));
    connect(m_form->priceLevels, &QPushButton::clicked, this, &TfrmUserGroup::editPriceLevels);
    setEditPage(page);
}

TfrmUserGroup::~TfrmUserGroup() = default;

void TfrmUserGroup::editPriceLevels() {
    // A pending edit is posted first, so the dialog reads the saved group. A refused post or an
    // empty table opens nothing.
    if (table().isEditing() && !table().post())
        return;
    if (table().isEmpty())
        return;
    // The dialog may write only when the file is not read-only.
    TdlgUserPriceLevel dialog(table().text(MAS_USERGROUP::M_CODE), !file().isReadOnly(), host(),
                              this);
    dialog.exec();
}
