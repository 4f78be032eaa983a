/*
 * Keeps an INI file as a list of Line records, each holding its raw text plus its kind and name,
 * so edits rewrite only the lines they touch. reload resets the state, reads the bytes, strips a
 * UTF-8 byte order mark, decodes as UTF-8 or falls back to Latin-1, and parse classifies each line
 * and records the line ending and the final line break. Lookups walk the list: sectionLine finds
 * the first header, sectionEnd the next header, entryLine the first matching key between them.
 * setValue and removeKey change the list in memory; save goes through saveTogether, which stages
 * every file as a QSaveFile before committing any.
 */
#include "core/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <vector>

namespace {

const QByteArray utf8ByteOrderMark("\xEF\xBB\xBF");

bool sameName(const QString &left, const QString &right) {
    return left.compare(right, Qt::CaseInsensitive) == 0;
}

bool isQuoted(const QString &text) {
    // Needs an opening and a closing quote of the same kind: "'a'" counts, "\"a'" and a lone "\""
    // do not.
    return text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') &&
           text.back() == text.front();
}

// What Windows hands back for the text after "=": trimmed, and without one pair of matching
// quotes around it.
QString decodeValue(const QString &raw) {
    const QString trimmed = raw.trimmed();
    // One pair only: a raw text of  "  x "  gives "  x " with its inner blanks kept.
    return isQuoted(trimmed) ? trimmed.mid(1, trimmed.size() - 2) : trimmed;
}

// The inverse of decodeValue: quotes protect blanks at the ends and quotes of the value itself.
QString encodeValue(const QString &value) {
    // " x" is written as "\" x\"" and "'a'" as "\"'a'\"", so decodeValue gives each back
    // unchanged; an empty value is written as nothing.
    if (value != value.trimmed() || isQuoted(value))
        return u'"' + value + u'"';
    return value;
}

QString entryValue(const QString &lineText) {
    // Used only on Entry lines, which parse guarantees hold an '=', so the value starts right
    // after the first '='.
    return lineText.mid(lineText.indexOf(u'=') + 1);
}

} // namespace

IniFile::IniFile(const QString &path) : m_path(path) {
    reload();
}

bool IniFile::exists() const {
    return QFileInfo::exists(m_path);
}

bool IniFile::reload() {
    // Everything is reset first, so a failed read leaves an empty document with default layout,
    // and a missing file counts as an empty readable one.
    m_lines.clear();
    m_lineEnding = QStringLiteral("\r\n");
    m_endsWithLineBreak = true;
    m_encoding = Encoding::Utf8;
    m_hasByteOrderMark = false;
    m_readError.clear();

    QFile file(m_path);
    if (!file.exists())
        return true;
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    // Checked even when open failed: bytes is then empty and the error names the file and the
    // reason.
    if (file.error() != QFileDevice::NoError) {
        m_readError = QStringLiteral("Cannot read the settings file %1 (%2).")
                          .arg(QDir::toNativeSeparators(m_path), file.errorString());
        return false;
    }
    m_hasByteOrderMark = bytes.startsWith(utf8ByteOrderMark);
    if (m_hasByteOrderMark)
        bytes.remove(0, utf8ByteOrderMark.size());

    // Terminals write their files in the Windows code page; anything that is not valid UTF-8
    // is taken as Latin-1 and written back the same way.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // The decoder is stateless, so one invalid sequence anywhere switches the whole file to
    // Latin-1 and save writes it back in Latin-1.
    if (utf8.hasError()) {
        text = QString::fromLatin1(bytes);
        m_encoding = Encoding::Latin1;
    }
    parse(text);
    return true;
}

void IniFile::parse(const QString &text) {
    // "\n" is kept only when no CRLF appears anywhere; a file mixing both is written back with
    // CRLF.
    if (!text.contains(QStringLiteral("\r\n")) && text.contains(u'\n'))
        m_lineEnding = QStringLiteral("\n");
    m_endsWithLineBreak = text.isEmpty() || text.endsWith(u'\n');

    QStringList rawLines = text.split(u'\n');
    // Splitting "a\nb\n" gives "a", "b" and a trailing empty piece, which is dropped; empty text
    // gives one empty piece, also dropped, leaving no lines.
    if (text.endsWith(u'\n') || text.isEmpty())
        rawLines.removeLast();
    for (QString &raw : rawLines) {
        if (raw.endsWith(u'\r'))
            raw.chop(1);
        Line line{Line::Kind::Other, raw, {}};
        const QString trimmed = raw.trimmed();
        const int equals = raw.indexOf(u'=');
        // Tested before the section form, so ";[x]" stays a comment.
        if (trimmed.startsWith(u';') || trimmed.startsWith(u'#')) {
            // a comment, kept as it is
        } else if (trimmed.startsWith(u'[') && trimmed.contains(u']')) {
            line.kind = Line::Kind::Section;
            // Text after "]" is ignored: "[Name] ; note" gives the section name "Name".
            line.name = trimmed.mid(1, trimmed.indexOf(u']') - 1).trimmed();
        } else if (equals > 0 && !raw.left(equals).trimmed().isEmpty()) {
            line.kind = Line::Kind::Entry;
            line.name = raw.left(equals).trimmed();
        }
        m_lines.append(line);
    }
}

int IniFile::sectionLine(const QString &section) const {
    for (int index = 0; index < m_lines.size(); ++index) {
        const Line &line = m_lines.at(index);
        // Only the first header of a name is returned, so entries under a repeated section are
        // invisible to lookups.
        if (line.kind == Line::Kind::Section && sameName(line.name, section))
            return index;
    }
    return -1;
}

// A section runs to the next header or the end, taking comments and blank lines in between.
int IniFile::sectionEnd(int headerLine) const {
    for (int index = headerLine + 1; index < m_lines.size(); ++index) {
        if (m_lines.at(index).kind == Line::Kind::Section)
            return index;
    }
    return m_lines.size();
}

int IniFile::entryLine(const QString &section, const QString &key) const {
    const int header = sectionLine(section);
    if (header < 0)
        return -1;
    const int end = sectionEnd(header);
    for (int index = header + 1; index < end; ++index) {
        const Line &line = m_lines.at(index);
        if (line.kind == Line::Kind::Entry && sameName(line.name, key))
            return index;
    }
    return -1;
}

bool IniFile::contains(const QString &section, const QString &key) const {
    return entryLine(section, key) >= 0;
}

QString IniFile::value(const QString &section, const QString &key,
                       const QString &defaultValue) const {
    const int line = entryLine(section, key);
    return line < 0 ? defaultValue : decodeValue(entryValue(m_lines.at(line).text));
}

bool IniFile::boolValue(const QString &section, const QString &key, bool defaultValue) const {
    bool ok = false;
    // The default goes in as 1 or 0: "2" reads true, "yes" fails to convert and gives the default.
    const int number = intValue(section, key, defaultValue ? 1 : 0, &ok);
    return ok ? number != 0 : defaultValue;
}

int IniFile::intValue(const QString &section, const QString &key, int defaultValue,
                      bool *ok) const {
    // Starts true so a missing key reports *ok as true, as the header promises.
    bool converted = true;
    int number = defaultValue;
    if (contains(section, key)) {
        number = value(section, key).toInt(&converted, 10);
        if (!converted)
            number = defaultValue;
    }
    if (ok)
        *ok = converted;
    return number;
}

bool IniFile::setValue(const QString &section, const QString &key, const QString &value) {
    if (value.contains(u'\r') || value.contains(u'\n'))
        return false;

    const int existing = entryLine(section, key);
    if (existing >= 0) {
        // Keep the key exactly as spelt in the file, up to and including its "=".
        QString &text = m_lines[existing].text;
        // Spelling and spaces before "=" survive: "Port = 5" set to "6" becomes "Port =6".
        text = text.left(text.indexOf(u'=') + 1) + encodeValue(value);
        return true;
    }

    const Line entry{Line::Kind::Entry, key + u'=' + encodeValue(value), key};
    const int header = sectionLine(section);
    if (header < 0) {
        // A new section is appended at the end of the file, after any trailing comments.
        m_lines.append(Line{Line::Kind::Section, u'[' + section + u']', section});
        m_lines.append(entry);
        return true;
    }
    // Inserts after the last entry of the section, or right after the header when it has none, so
    // comments and blanks after the last entry stay below the new key.
    int insertAt = header + 1;
    const int end = sectionEnd(header);
    for (int index = header + 1; index < end; ++index) {
        if (m_lines.at(index).kind == Line::Kind::Entry)
            insertAt = index + 1;
    }
    m_lines.insert(insertAt, entry);
    return true;
}

void IniFile::setBool(const QString &section, const QString &key, bool value) {
    setValue(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::removeKey(const QString &section, const QString &key) {
    // Searches again after each removal, because indexes shift, until no duplicate of the key
    // remains in the section.
    for (int line = entryLine(section, key); line >= 0; line = entryLine(section, key))
        m_lines.removeAt(line);
}

QStringList IniFile::sections() const {
    QStringList names;
    for (const Line &line : m_lines) {
        // Names repeated in another case are listed once, in their first spelling.
        if (line.kind == Line::Kind::Section && !names.contains(line.name, Qt::CaseInsensitive))
            names.append(line.name);
    }
    return names;
}

QStringList IniFile::keys(const QString &section) const {
    QStringList names;
    const int header = sectionLine(section);
    if (header < 0)
        return names;
    const int end = sectionEnd(header);
    for (int index = header + 1; index < end; ++index) {
        const Line &line = m_lines.at(index);
        if (line.kind == Line::Kind::Entry && !names.contains(line.name, Qt::CaseInsensitive))
            names.append(line.name);
    }
    return names;
}

QString IniFile::serialise() const {
    QString text;
    for (int index = 0; index < m_lines.size(); ++index) {
        if (index > 0)
            text += m_lineEnding;
        text += m_lines.at(index).text;
    }
    // An empty document serialises to empty text rather than a lone line break.
    if (m_endsWithLineBreak && !m_lines.isEmpty())
        text += m_lineEnding;
    return text;
}

std::unique_ptr<QSaveFile> IniFile::stage(QString *errorText) const {
    // A file that could not be read is never written over with what little was parsed.
    if (!isReadable()) {
        if (errorText)
            *errorText = m_readError;
        return nullptr;
    }
    const QString text = serialise();
    QByteArray bytes;
    if (m_encoding == Encoding::Latin1) {
        bytes = text.toLatin1();
    } else {
        bytes = text.toUtf8();
        if (m_hasByteOrderMark)
            bytes.prepend(utf8ByteOrderMark);
    }

    auto file = std::make_unique<QSaveFile>(m_path);
    const bool opened =
        file->open(QIODevice::WriteOnly) &&
        (!m_ownerOnly || file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    if (!opened || file->write(bytes) != bytes.size()) {
        // Several files may be written together: the reason names the file.
        if (errorText)
            *errorText = file->errorString().contains(m_path)
                             ? file->errorString()
                             : m_path + QStringLiteral(": ") + file->errorString();
        // Discards the temporary file so the file on disk stays as it was.
        file->cancelWriting();
        return nullptr;
    }
    return file;
}

bool IniFile::save(QString *errorText) {
    return saveTogether({this}, errorText);
}

bool IniFile::saveTogether(const QList<IniFile *> &files, QString *errorText) {
    std::vector<std::unique_ptr<QSaveFile>> staged;
    for (const IniFile *ini : files) {
        // On failure stage has set errorText; returning destroys the uncommitted QSaveFiles, which
        // discards their temporary files.
        staged.push_back(ini->stage(errorText));
        if (!staged.back())
            return false; // the files staged so far are dropped unwritten
    }
    for (const std::unique_ptr<QSaveFile> &file : staged) {
        // Commits run in the order given, each swapping one staged file into place; the first
        // failure's reason is returned.
        if (!file->commit()) {
            if (errorText)
                *errorText = file->errorString();
            return false;
        }
    }
    return true;
}
