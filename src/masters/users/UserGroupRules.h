#pragma once

#include "masters/users/RightsKeeper.h"

class MasterFile;
struct RunningConfig;

// The user-group file's own rules: the discount's rounding, and a deleted group taking its
// rights and price levels with it in the same transaction (its users stay as they are), unless
// that would lock the office out of the rights editor.
class UserGroupRules {
public:
    UserGroupRules(MasterFile &file, const RunningConfig &config, RightsKeeper::Session session);

private:
    bool deleteDependants();

    MasterFile &m_file;
    RightsKeeper::Session m_session;
};
