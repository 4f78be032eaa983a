#pragma once

#include <QString>

class IniFile;
class Messages;
class Table;

// A bitmap file loaded into a blob field of the current record, refused above a size limit that
// a Setup.ini key gives in kilobytes. The user's post saves it.
class PictureFile {
public:
    // Setup.ini [GENERAL] key, whole kilobytes (default 0), as bytes.
    static qint64 byteLimit(const IniFile &setupIni, const QString &key);
    static QString overSizeText(qint64 size, qint64 limit);

    // Puts the record into edit and the file's bytes into the field; a file above the limit or
    // one that cannot be read is refused with a message.
    static bool load(Table &table, const QString &field, const QString &path, qint64 limit,
                     Messages &messages);
    static bool clear(Table &table, const QString &field);
};
