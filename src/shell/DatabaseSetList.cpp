/*
 * Builds the list from the database keys: with re-registration set to "T" only the default entry
 * and a hint are returned; otherwise each year folder found in the archive folder is added after
 * it and the archived set named in the keys is selected.
 */
#include "shell/DatabaseSetList.h"

#include "core/RunningConfig.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

const QString DatabaseSetList::kDefault = QStringLiteral("Default GDB");
const QString DatabaseSetList::kReregisterHint =
    QStringLiteral("To Enable View Of Purged GDB, Please Un-Tick Re-Register GDB In Registration.");
const QString DatabaseSetList::kArchiveWarning =
    QStringLiteral("Archive GDB Connection Detected !");

DatabaseSetList DatabaseSetList::build(const DatabaseKeys &keys, int currentYear) {
    DatabaseSetList list;
    if (keys.reregisterDatabase == QLatin1String("T")) {
        list.hint = kReregisterHint;
        return list;
    }
    const QString archiveFolder = keys.archiveFolder();
    if (!archiveFolder.isEmpty()) {
        const QDir archive(archiveFolder);
        // The years run from currentYear down to currentYear - 19, newest first.
        for (int year = currentYear; year > currentYear - 20; --year) {
            if (QFileInfo(archive.filePath(QString::number(year))).isDir())
                list.entries << QString::number(year) + QStringLiteral(" Archive GDB");
        }
    }
    // indexOf gives -1 when archiveGdb is not listed, and max turns that into 0, the default
    // entry.
    list.selected = std::max(0, int(list.entries.indexOf(keys.archiveGdb)));
    return list;
}
