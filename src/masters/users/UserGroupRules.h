#pragma once

#include "masters/users/RightsKeeper.h"

class MasterFile;
class Table;
struct RunningConfig;

// The user-group file's own rules: the discount's rounding, and a deleted group taking its
// rights and price levels with it in the same transaction (its users stay as they are). Neither
// a delete nor a save (a supplier group) may lock the office out of the rights editor.
class UserGroupRules {
public:
    UserGroupRules(MasterFile &file, const RunningConfig &config, RightsKeeper::Session session);

private:
    bool deleteDependants();
    bool keepsWayIn(Table &group);

    MasterFile &m_file;
    RightsKeeper::Session m_session;
};
