#include "shell/SingleInstanceLock.h"

#include <QDir>
#include <QStandardPaths>

SingleInstanceLock::SingleInstanceLock(const QString &lockFilePath) : m_lock(lockFilePath) {
    // The program runs for days: only a lock whose process is gone counts as stale, never one
    // that is merely old.
    m_lock.setStaleLockTime(0);
}

bool SingleInstanceLock::tryLock() {
    return m_lock.tryLock(0);
}

QString SingleInstanceLock::defaultPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("QUORVEL_POS_OFFICE.lock"));
}
