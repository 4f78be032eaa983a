#pragma once

class MasterFile;
struct RunningConfig;

// The user-group file's own rules: the discount's rounding, and a deleted group taking its
// rights and price levels with it in the same transaction (its users stay as they are).
class UserGroupRules {
public:
    UserGroupRules(MasterFile &file, const RunningConfig &config);

private:
    bool deleteDependants();

    MasterFile &m_file;
};
