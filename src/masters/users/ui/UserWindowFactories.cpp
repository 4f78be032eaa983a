/*
 * Maps each user window's number to the creator of its window class, so any of the three windows
 * can be built from its number.
 */
#include "masters/users/ui/UserWindowFactories.h"

#include "masters/users/UserWindows.h"
#include "masters/users/ui/TfrmGroupAccess.h"
#include "masters/users/ui/TfrmUser.h"
#include "masters/users/ui/TfrmUserGroup.h"

QList<FileWindowFactory> UserWindowFactories::factories() {
    return {{UserWindows::userGroup().number, fileWindowCreator<TfrmUserGroup>()},
            {UserWindows::groupAccess().number, fileWindowCreator<TfrmGroupAccess>()},
            {UserWindows::user().number, fileWindowCreator<TfrmUser>()}};
}
