#pragma once

#include "config/EslSettings.h"
#include "data/master/LinkFilter.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <optional>

class Messages;
class Progress;
class SqlRunner;

// The two files an electronic shelf label system takes, as ESLSetup.ini describes them: the
// POS file (a line of item fields per shelf-tagged item, with the price and sales tax of the
// chosen level) and the batch file (a line per shelf tag). Field names come from the settings
// file and are accepted only when they are columns of the table they are read from (or role
// names, never a blob); values are trimmed and stripped of control characters, of "," and of
// the file's separator, so a value never splits its line or shifts its columns. Dates and times
// are written "DD/MM/YYYY hh:mm:ss" on either engine.
class EslExport {
public:
    enum class File { Pos, Batch };

    struct Choice {
        QString priceLevel;
        std::optional<QDate> changedSince;
        LinkFilter link; // a linked user's items and their tags only
    };

    EslExport(QSqlDatabase db, const EslSettings &settings, Messages &messages);

    // The file names the window shows when it opens.
    QString posFileName(const QDateTime &now) const;
    QString batchFileName() const;
    QString folder(File file) const;

    // Writes the file into the folder under the name, after the refusals; false when refused or
    // when it could not be written (the user was told), true when written or when there was
    // nothing to write (the user was warned).
    bool run(File file, const Choice &choice, const QString &folder, const QString &fileName,
             Progress &progress);
    qint64 linesWritten() const { return m_lines; }
    // Whether the price level exists (an unknown level would export every line without its
    // price); when it does not, the user was told. Empty when it could not be read (the user was
    // told the engine's text).
    std::optional<bool> knowsPriceLevel(const QString &code);
    static QString priceLevelNotFoundText(const QString &code);

    // The file a run writes: the name without any folder of its own, in the folder.
    static QString filePath(const QString &folder, const QString &fileName);

    // A date format as the settings file writes it ("yyyymmddhhnnss") in Qt's notation.
    static QString qtDateFormat(const QString &settingsFormat);

private:
    struct Statement;
    std::optional<Statement> posStatement(const Choice &choice);
    std::optional<Statement> batchStatement(const Choice &choice);
    bool refuse(const QString &text);
    bool withoutCompiling(SqlRunner &sql);

    QSqlDatabase m_db;
    EslSettings m_settings;
    Messages &m_messages;
    qint64 m_lines = 0;
};
