#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QSaveFile;

// A Windows-style INI file shared with the terminals and the chain's other programs. The file
// is kept line by line so that whatever we do not understand — unknown sections and keys,
// comments, blank lines, order, line endings, encoding — is written back as it was.
//
// Sections and keys are matched case-insensitively; only the first section of a name counts,
// as the terminals read it. Values are trimmed on read and a value enclosed in matching quotes
// loses them, as Windows does; a value with blanks at either end (a single blank, say) is
// therefore written in double quotes so that it reads back unchanged. A missing key gives the
// caller's default untouched. Changes stay in memory until save().
//
// A file that exists but cannot be read is never taken for an empty one: readError() says so,
// and save() refuses to write over what it could not read.
class IniFile {
public:
    explicit IniFile(const QString &path);

    QString path() const { return m_path; }
    bool exists() const;
    // Re-reads the file; false when it exists but cannot be read (the document is then empty
    // and readError() names the file and the reason).
    bool reload();
    bool isReadable() const { return m_readError.isEmpty(); }
    QString readError() const { return m_readError; }

    bool contains(const QString &section, const QString &key) const;
    QString value(const QString &section, const QString &key,
                  const QString &defaultValue = {}) const;
    // "0" is false, any other integer true; a missing key or a non-integer gives the default.
    bool boolValue(const QString &section, const QString &key, bool defaultValue) const;
    // A missing key gives the default with *ok true; a non-integer gives the default with *ok
    // false.
    int intValue(const QString &section, const QString &key, int defaultValue,
                 bool *ok = nullptr) const;

    // Refuses (returns false, changes nothing) a value holding a line break: it would split
    // into a second line that the terminals would read as another key.
    bool setValue(const QString &section, const QString &key, const QString &value);
    void setBool(const QString &section, const QString &key, bool value);
    void removeKey(const QString &section, const QString &key);
    // Empties the document, for a file rebuilt from nothing; its line endings and encoding
    // stay, and a file that could not be read still refuses to be saved over.
    void clear() { m_lines.clear(); }

    QStringList sections() const;
    QStringList keys(const QString &section) const;

    // For files that hold credentials: save() then leaves the file readable by its owner only.
    void setOwnerOnly(bool ownerOnly) { m_ownerOnly = ownerOnly; }

    // Writes the whole document atomically: a failed save leaves the file on disk as it was.
    // An existing file keeps its permissions. Refused when the file could not be read.
    bool save(QString *errorText = nullptr);
    // Saves files that change together: each is written beside itself first, and all are swapped
    // in only when every one was written; a file that cannot be written leaves all of them as
    // they were.
    static bool saveTogether(const QList<IniFile *> &files, QString *errorText = nullptr);

private:
    enum class Encoding { Utf8, Latin1 };
    struct Line {
        enum class Kind { Other, Section, Entry };
        Kind kind = Kind::Other;
        QString text;
        QString name; // section name or key, as spelt in the file
    };

    void parse(const QString &text);
    int sectionLine(const QString &section) const;
    int sectionEnd(int headerLine) const;
    int entryLine(const QString &section, const QString &key) const;
    QString serialise() const;
    // The document written to a temporary file beside the file, to be committed; null with
    // *errorText set when it cannot be written.
    std::unique_ptr<QSaveFile> stage(QString *errorText) const;

    QString m_path;
    QList<Line> m_lines;
    QString m_lineEnding = QStringLiteral("\r\n");
    bool m_endsWithLineBreak = true;
    Encoding m_encoding = Encoding::Utf8;
    bool m_hasByteOrderMark = false;
    QString m_readError;
    bool m_ownerOnly = false;
};
