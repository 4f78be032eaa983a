#pragma once

#include <QString>

#include <functional>

// The log-on values a listing needs: who prints (for the activity log), the user title printed
// as the user label, and the group's rights (SDESIG opens the designer).
struct ListingUser {
    QString userCode;
    QString userTitle; // "* [ " + group code + " ] " + user name + " *"
    std::function<bool(const QString &accessCode)> hasRight;
};
