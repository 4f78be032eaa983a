#pragma once

#include <QString>
#include <QStringList>

class IniFile;

// ESLSetup.ini: the shelf-label export's field lists and file formats.
struct EslSettings {
    QStringList databaseFields; // [POS] DB_FIELD_n
    QStringList selectedFields; // [POS] SEL_FIELD_n
    QStringList batchFields;    // [BATCH] FIELD_n
    QString fieldTagId;
    QString fieldEan;
    QString fieldDirection;
    QString fieldShelfId;
    QString locPos;
    QString locBatch;
    QString posDelimited;
    QString posPrefix;
    QString posType;
    QString posDateFormat;
    QString batchDelimited;
    QString batchFilename;
    QString batchType;

    bool operator==(const EslSettings &) const = default;

    static EslSettings read(const IniFile &ini);
    // Replaces the numbered list keys of the file by the lists (so no entry of a longer old list
    // survives) and sets every other key; the rest of the file stays.
    void writeTo(IniFile &ini) const;
};
