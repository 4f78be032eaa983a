#pragma once

#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QTextStream>

#include <memory>

// A text import file read line by line, never whole, in the encoding it was written in: UTF-8
// when it is valid UTF-8 (with or without a byte order mark), UTF-16 or UTF-32 when a byte order
// mark says so, otherwise the workstation's 8-bit encoding (when the workstation itself works in
// UTF-8 or ASCII, Windows-1252, the encoding such files come from, or Latin-1 where it is not
// available). Lines end with LF, CR LF or CR. A line longer than any stock line can be refuses
// the file as soon as the count reaches it, so a file without line breaks is never held whole.
class TextImportFile {
public:
    // Opens the file and reads it once through to count its lines and find its encoding; false
    // with *errorText naming the line when one is too long.
    bool open(const QString &path, QString *errorText);

    // The most a line may hold: the longest valid line with room for blanks and fields past the
    // last one read, in bytes of any encoding (UTF-8 takes at most three for a character).
    static qsizetype longestLineBytes();
    static QString tooLongText(qint64 lineNumber);

    qint64 lineCount() const { return m_lines; }
    // The encoding the file is read in, as the closing message names it.
    QString encodingName() const { return m_encodingName; }

    bool atEnd() const;
    // The next line without its end.
    QString readLine();

private:
    QFile m_file;
    qint64 m_lines = 0;
    QString m_encodingName;
    // The bytes of the next line, without its end; false at the end of the file.
    bool nextLineBytes(QByteArray *line);

    std::unique_ptr<QTextStream> m_unicode; // a file with a UTF-16 or UTF-32 byte order mark
    QStringDecoder m_decoder;               // any other file, a line at a time
    QByteArray m_buffer;                    // read ahead from m_file
    qsizetype m_start = 0;                  // of the next line in m_buffer
    qsizetype m_searched = 0;               // m_buffer up to here holds no line end after m_start
};
