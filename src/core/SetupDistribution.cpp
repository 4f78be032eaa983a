#include "core/SetupDistribution.h"

#include "core/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace SetupDistribution {

namespace {

void reportCopyFailure(Messages &messages, const QString &masterPath, const QString &reason) {
    messages.error(QStringLiteral("Unable to copy master Setup.ini file !\r\n%1\r\n%2")
                       .arg(masterPath, reason));
}

} // namespace

Result distribute(const QString &masterPath, const QString &programFolder, Messages &messages) {
    if (masterPath.isEmpty())
        return Result::NotNeeded;
    const QFileInfo master(masterPath);
    const QString setupPath = QDir(programFolder).filePath(QStringLiteral("Setup.ini"));
    if (!master.exists() || master.lastModified() == QFileInfo(setupPath).lastModified())
        return Result::NotNeeded;

    if (!messages.confirm(QStringLiteral(
            "Master Setup.ini File Changed !\r\nAre you sure to re-load Master Setup.ini File ?")))
        return Result::Declined;

    // The master's copy is staged beside Setup.ini before anything is touched, and swapped in
    // atomically, so a master that cannot be read or a full disk leaves the settings as they
    // were. It takes the master's file time, which is what tells the next start that the local
    // copy is current.
    QFile source(masterPath);
    if (!source.open(QIODevice::ReadOnly)) {
        reportCopyFailure(messages, masterPath, source.errorString());
        return Result::Failed;
    }
    const QByteArray content = source.readAll();
    if (source.error() != QFileDevice::NoError) {
        reportCopyFailure(messages, masterPath, source.errorString());
        return Result::Failed;
    }
    QSaveFile staged(setupPath);
    if (!staged.open(QIODevice::WriteOnly) || staged.write(content) != content.size() ||
        !staged.flush() ||
        !staged.setFileTime(master.lastModified(), QFileDevice::FileModificationTime)) {
        reportCopyFailure(messages, masterPath, staged.errorString());
        return Result::Failed;
    }

    // The backup is a copy rather than a rename so that Setup.ini never goes missing. A
    // first distribution has nothing to back up.
    if (QFileInfo::exists(setupPath)) {
        const QString backupPath = QDir(programFolder).filePath(QStringLiteral("Setup_.ini"));
        QFile::remove(backupPath);
        if (!QFile::copy(setupPath, backupPath)) {
            messages.error(QStringLiteral("Unable to create setup_.ini backup file."));
            return Result::Failed;
        }
    }

    if (!staged.commit()) {
        reportCopyFailure(messages, masterPath, staged.errorString());
        return Result::Failed;
    }
    return Result::Distributed;
}

} // namespace SetupDistribution
