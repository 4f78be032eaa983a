#pragma once

#include "data/DatabaseSettings.h"

#include <QString>

#include <functional>

class Messages;

// What a master file's rules take from the program around them: who is logged on and what the
// group may do, where messages go and where the databases are.
struct MasterFileEnvironment {
    QString userCode;
    std::function<bool(const QString &accessCode)> hasRight;
    Messages *messages = nullptr;
    DatabaseSettings databaseSettings;
    bool serviceSession = false; // the built-in service log-on's session
};
