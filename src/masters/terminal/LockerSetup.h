#pragma once

#include "data/master/MasterFile.h"

// The lockers of this installation's store, which the terminals hand out: every save files the
// locker under the store and dates it, a new one starts free, and a locker code is never used
// twice.
class LockerSetup {
public:
    static MasterFileDefinition definition();
    // "Locker Duplicate Found!\n\r\n\rLocker " + code
    static QString duplicateText(const QString &locker);

    LockerSetup(MasterFile &file, const QString &defaultStore);

private:
    bool prepare(Table &locker);

    MasterFile &m_file;
    QString m_store;
    QString m_editedLocker; // the code the edited row had, which it may keep
};
