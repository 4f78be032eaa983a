#pragma once

#include <QString>

class Messages;

// Brings the chain's master Setup.ini (Register.ini [DATABASE] LOAD_SETUP_INI_FILE) into the
// program folder when it changed, keeping the previous one as Setup_.ini.
namespace SetupDistribution {

enum class Result {
    NotNeeded,   // no master, or the local copy carries the master's file time
    Declined,    // the user answered No
    Distributed, // the caller announces the success
    Failed,      // an error was shown; Setup.ini is as it was
};

Result distribute(const QString &masterPath, const QString &programFolder, Messages &messages);

} // namespace SetupDistribution
