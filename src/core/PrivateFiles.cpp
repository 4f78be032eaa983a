/*
 * Keeps the store's files private to their owner in three ways: a creation mask for new files, a
 * checked runtime folder when the session names none, and a walk that takes group and other access
 * from an existing tree.
 */
#include "core/PrivateFiles.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <QDir>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PrivateFiles {

void restrictNewFiles() {
    ::umask(S_IRWXG | S_IRWXO);
}

void nameRuntimeFolder() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const passwd *user = ::getpwuid(::getuid());
    if (!user)
        return;
    const QByteArray folder =
        QFile::encodeName(QDir::tempPath()) + "/runtime-" + QByteArray(user->pw_name);
    ::mkdir(folder.constData(), S_IRWXU);
    struct stat status {};
    // Only a real folder of this user's, never a link another user planted.
    if (::lstat(folder.constData(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != ::getuid())
        return;
    // Only the permission bits are compared, so a folder already at 0700 is left unchanged; a
    // failed chmod leaves the variable unset.
    if ((status.st_mode & 0777) != S_IRWXU && ::chmod(folder.constData(), S_IRWXU) != 0)
        return;
    qputenv("XDG_RUNTIME_DIR", folder);
}

bool restrictTree(const QString &folder, QString *errorText) {
    if (!QFileInfo(folder).isDir())
        return true;
    const QFile::Permissions ownerFile = QFile::ReadOwner | QFile::WriteOwner;
    const QFile::Permissions ownerFolder = ownerFile | QFile::ExeOwner;
    const auto restrict = [&](const QFileInfo &entry) {
        const QFile::Permissions wanted = entry.isDir() ? ownerFolder : ownerFile;
        if (QFile::setPermissions(entry.absoluteFilePath(), wanted))
            return true;
        *errorText =
            QStringLiteral("Cannot make %1 private to its owner.").arg(entry.absoluteFilePath());
        return false;
    };
    if (!restrict(QFileInfo(folder)))
        return false;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo entry = it.fileInfo();
        // Links are skipped because changing permissions through one would change whatever it
        // points to, which may lie outside the tree.
        if (entry.isSymLink())
            continue;
        if (!restrict(entry))
            return false;
    }
    return true;
}

} // namespace PrivateFiles
