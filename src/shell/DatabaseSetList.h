#pragma once

#include <QString>
#include <QStringList>

struct DatabaseKeys;

// The database sets the main window lists: "Default GDB" and, unless aliases are re-registered
// at every start, each archived year of the last twenty found in the mode's archive folder.
// It only informs; the user does not change it here.
struct DatabaseSetList {
    static const QString kDefault;
    static const QString kReregisterHint;
    static const QString kArchiveWarning;

    QStringList entries{kDefault};
    int selected = 0;
    QString hint;

    QString selectedEntry() const { return entries.value(selected); }
    bool isArchive() const { return selected > 0; }

    static DatabaseSetList build(const DatabaseKeys &keys, int currentYear);
};
