#pragma once

#include <QLockFile>
#include <QString>

// One copy of the program per user and workstation: a lock file in the user's runtime folder.
// A lock left by a copy that died is recovered; one held by a running copy refuses.
class SingleInstanceLock {
public:
    explicit SingleInstanceLock(const QString &lockFilePath = defaultPath());

    bool tryLock();

    static QString defaultPath();

private:
    QLockFile m_lock;
};
