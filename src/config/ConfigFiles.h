#pragma once

#include "config/SettingRows.h"
#include "core/IniFile.h"

#include <QHash>

// Register.ini and Setup.ini as the configuration window reads and writes them. The keys given
// are written, each in its stored form; everything else in the files (unknown keys, comments,
// order) stays.
class ConfigFiles {
public:
    explicit ConfigFiles(const QString &programFolder);

    // False when a file exists but cannot be read; errorText names it.
    bool load(QString *errorText);
    // What every row's control shows, by key.
    const QHash<QString, QVariant> &shownValues() const { return m_shown; }
    QString storedValue(const SettingRow &row) const;

    // Writes the values (by key; a key not in the table is refused) and saves each file they
    // touch, with the files alongside, together: every one is written in full before any
    // is swapped in. False when a file cannot be written: errorText names it and every file on
    // disk is untouched.
    bool write(const QHash<QString, QVariant> &changed, QString *errorText,
               const QList<IniFile *> &alongside = {});

    IniFile &file(SettingFile file) { return file == SettingFile::Register ? m_register : m_setup; }
    const IniFile &file(SettingFile file) const {
        return file == SettingFile::Register ? m_register : m_setup;
    }

private:
    IniFile m_register;
    IniFile m_setup;
    QHash<QString, QVariant> m_shown;
};
