/*
 * Keeps Register.ini and Setup.ini in memory next to the values the configuration window shows for
 * them. load re-reads both files and rebuilds the shown value of every row, from the stored text
 * or from the row's missing text when the key is absent. write turns shown values back into stored
 * text and sets them in the in-memory files. It then saves only the touched files, plus any the
 * caller passes, in one saveTogether call. The shown values change only after that save succeeds,
 * so a failed save leaves them as they were.
 */
#include "config/ConfigFiles.h"

#include <QDir>

ConfigFiles::ConfigFiles(const QString &programFolder)
    : m_register(QDir(programFolder).filePath(QStringLiteral("Register.ini"))),
      m_setup(QDir(programFolder).filePath(QStringLiteral("Setup.ini"))) {}

// Both files must reload before anything else happens; a failing reload returns at once with
// m_shown untouched.
bool ConfigFiles::load(QString *errorText) {
    for (IniFile *ini : {&m_register, &m_setup}) {
        if (!ini->reload()) {
            if (errorText)
                *errorText = ini->readError();
            return false;
        }
    }
    m_shown.clear();
    // Every row gets an entry, so after a successful load shownValues holds each key of the table.
    for (const SettingRow &row : settingRows()) {
        const IniFile &ini = file(row.file);
        if (ini.contains(row.section, row.key)) {
            const QString stored = ini.value(row.section, row.key);
            // The stored text goes by pointer so shownValue can tell a key set to an empty string
            // from an absent one.
            m_shown.insert(row.key, shownValue(row, &stored));
        } else {
            m_shown.insert(row.key, shownValue(row, nullptr));
        }
    }
    return true;
}

QString ConfigFiles::storedValue(const SettingRow &row) const {
    return file(row.file).value(row.section, row.key);
}

bool ConfigFiles::write(const QHash<QString, QVariant> &changed, QString *errorText,
                        const QList<IniFile *> &alongside) {
    // Indexed by int(SettingFile): Register is 0 and Setup is 1, the enum's default values.
    bool touched[2] = {false, false};
    for (auto it = changed.cbegin(); it != changed.cend(); ++it) {
        const SettingRow *row = settingRow(it.key());
        if (!row) {
            if (errorText)
                *errorText = QStringLiteral("Unknown setting ") + it.key();
            return false;
        }
        const QString text = storedText(*row, it.value());
        // A null text is a choice with no entry, such as index -1; the key keeps its stored text,
        // yet its shown value is still recorded after the save.
        if (text.isNull())
            continue;
        IniFile &ini = file(row->file);
        if (!ini.setValue(row->section, row->key, text)) {
            if (errorText)
                *errorText = ini.path() + QStringLiteral(": ") + row->key;
            return false;
        }
        if (!row->companionYN.isEmpty()) {
            ini.setValue(row->section, row->companionYN,
                         it.value().toBool() ? QStringLiteral("Y") : QStringLiteral("N"));
        }
        touched[int(row->file)] = true;
    }
    QList<IniFile *> written = alongside;
    for (SettingFile which : {SettingFile::Register, SettingFile::Setup}) {
        if (touched[int(which)])
            written.append(&file(which));
    }
    if (!IniFile::saveTogether(written, errorText))
        return false;
    for (auto it = changed.cbegin(); it != changed.cend(); ++it)
        m_shown.insert(it.key(), it.value());
    return true;
}
