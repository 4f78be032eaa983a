#pragma once

#include "data/master/MasterFileDefinition.h"

// The master files of the chain's security: user groups and users, and the group list of the
// rights editor.
class UserMasters {
public:
    static const MasterFileDefinition &userGroup();
    static const MasterFileDefinition &user();
    static const MasterFileDefinition &groupAccess();
};
