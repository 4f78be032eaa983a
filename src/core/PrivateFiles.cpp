#include "core/PrivateFiles.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace PrivateFiles {

void restrictNewFiles() {
    ::umask(S_IRWXG | S_IRWXO);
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
        if (entry.isSymLink())
            continue;
        if (!restrict(entry))
            return false;
    }
    return true;
}

} // namespace PrivateFiles
