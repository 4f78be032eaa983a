/*
 * Runs the command-line tool's stock transfers: text import, sheet import and check, and the
 * shelf-label export. Each command builds a StockSession on the program folder and opens it to
 * read the stock settings; for imports it then resolves the user into an import target before
 * touching any file. Errors print on standard error through the session's messages, while
 * summaries and file names go to standard output, and the return value is the tool's exit code.
 */
#include "cli/TransferCommands.h"

#include "cli/ConsoleMessages.h"
#include "cli/ConsoleProgress.h"
#include "config/EslSettings.h"
#include "core/IniFile.h"
#include "core/RunningConfig.h"
#include "data/DatabaseConnection.h"
#include "data/SqlRunner.h"
#include "shell/UserDirectory.h"
#include "stock/StockSettings.h"
#include "stock/transfer/EslExport.h"
#include "stock/transfer/ExcelImportLog.h"
#include "stock/transfer/SheetCheck.h"
#include "stock/transfer/SheetImport.h"
#include "stock/transfer/SheetReader.h"
#include "stock/transfer/SheetWorkList.h"
#include "stock/transfer/TextFileImport.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace TransferCommands {

namespace {

// The stock module's connection and settings, and the import's target, as the stock window has
// them for the user.
class StockSession {
public:
    explicit StockSession(const QString &home)
        : m_home(home), m_connection(QStringLiteral("CoStockDB"), DatabaseAlias::QuorApp,
                                     DatabaseSettings::installed(home)) {}

    // Must run before settings() or target(): the settings stay default until here, and a
    // connection that did not open fails before any ini file is read.
    bool open() {
        if (!m_connection.isOpen())
            return fail(m_connection.errorText());
        const IniFile registerIni(m_home + QStringLiteral("/Register.ini"));
        const IniFile setupIni(m_home + QStringLiteral("/Setup.ini"));
        m_settings =
            StockSettings::read(setupIni, registerIni, RunningConfig::read(registerIni, setupIni));
        return true;
    }

    // The user is recorded in the rows written, so it must exist.
    std::optional<StockImportTarget> target(const QString &userCode) {
        UserDirectory users(database());
        if (!users.find(userCode)) {
            fail(users.lastError().isEmpty() ? QStringLiteral("There is no user %1.").arg(userCode)
                                             : users.lastError());
            return std::nullopt;
        }
        SqlRunner sql(database(), m_messages);
        // The target's own read problems are reported through the session's messages.
        return StockImportTarget::read(sql, m_messages, m_settings, userCode);
    }

    QSqlDatabase database() const { return m_connection.database(); }
    const StockSettings &settings() const { return m_settings; }
    ConsoleMessages &messages() { return m_messages; }

    // fail suits bool returns and failed suits exit codes; both print the text first.
    bool fail(const QString &text) {
        m_messages.error(text);
        return false;
    }
    // The exit code of a command that failed.
    int failed(const QString &text) {
        m_messages.error(text);
        return 1;
    }

private:
    QString m_home;
    DatabaseConnection m_connection;
    StockSettings m_settings;
    ConsoleMessages m_messages;
};

// Both line-break pairs become one newline, in this order: "a\r\n\r\nb" turns into "a\r\n\nb",
// then "a\n\nb".
void print(const QString &text) {
    std::printf("%s\n", qPrintable(QString(text)
                                       .replace(QStringLiteral("\n\r"), QStringLiteral("\n"))
                                       .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))));
}

} // namespace

int importText(const QString &home, const QString &userCode, const QString &file) {
    StockSession session(home);
    if (!session.open())
        return 1;
    const std::optional<StockImportTarget> target = session.target(userCode);
    if (!target)
        return 1;
    // Checked after the user, so a missing user is reported before a missing file.
    if (!QFileInfo(file).isFile())
        return session.failed(QStringLiteral("%1: no such file.").arg(file));
    ConsoleProgress progress;
    const TextImportOutcome outcome =
        TextFileImport(session.database(), *target).run(file, progress);
    // The error goes to standard error, yet the closing text still prints, and only a finished
    // import exits 0.
    if (!outcome.errorText.isEmpty())
        session.fail(outcome.errorText);
    print(outcome.closingText());
    return outcome.finished ? 0 : 1;
}

int importSheet(const QString &home, const QString &userCode, const QString &file, bool checkOnly) {
    StockSession session(home);
    if (!session.open())
        return 1;
    const std::optional<StockImportTarget> target = session.target(userCode);
    if (!target)
        return 1;
    // Opened before the workbook is read, so a workbook that cannot be opened is still logged.
    ExcelImportLog log(home, QDate::currentDate());
    QString error;
    const std::optional<QList<QStringList>> cells =
        SheetReader::read(file, SheetRow::kColumns, &error);
    if (!cells) {
        log.workbookNotOpened();
        // The CRLF join becomes a newline when ConsoleMessages prints it.
        return session.failed(ExcelImportLog::kOpenFailed + QStringLiteral("\r\n") + error);
    }
    log.workbookRead(QDateTime::currentDateTime(),
                     QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()));
    // Nothing under the headings: the import stops, as the window's does.
    if (cells->isEmpty())
        return session.failed(QStringLiteral("%1: no row under the headings.").arg(file));
    ConsoleProgress progress;
    const std::optional<QList<SheetRow>> checked =
        SheetCheck(session.database(), session.settings().pricing).check(*cells, progress, &error);
    if (!checked)
        return session.failed(error);
    // Written from every checked row, passing or not, and before the check-only branch, so a check
    // alone also creates it.
    SheetWorkList workList(home);
    if (!workList.create(*checked))
        return session.failed(workList.errorText());
    const int passes = SheetCheck::passes(*checked);
    // Example: 120 rows with 115 passing give 5 errors.
    const int errors = int(checked->size()) - passes;
    // Check only: each row's sheet number, PLU code and log, tab-separated, then the totals; it
    // exits 0 whatever the errors, and nothing is imported.
    if (checkOnly) {
        for (const SheetRow &row : *checked)
            std::printf("%d\t%s\t%s\n", row.sheetRow, qPrintable(row.pluCode), qPrintable(row.log));
        std::printf("Pass : %d\nError : %d\n", passes, errors);
        return 0;
    }
    const SheetImportOutcome outcome =
        SheetImport(session.database(), *target, session.settings().pricing)
            .run(*checked, log, progress);
    if (!outcome.finished)
        session.fail(outcome.errorText);
    // Rows the database refused are told on standard error; this counts the check's failures.
    print(outcome.closingText());
    std::printf("Imported : %d\nNot Passed : %d\n", outcome.imported, errors);
    // Exits 1 when the import stopped or any row failed the check, even if other rows were
    // imported.
    return outcome.finished && errors == 0 ? 0 : 1;
}

int exportEsl(const QString &home, const EslRequest &request) {
    StockSession session(home);
    if (!session.open())
        return 1;
    const EslSettings settings = EslSettings::read(IniFile(home + QStringLiteral("/ESLSetup.ini")));
    EslExport esl(session.database(), settings, session.messages());
    // A level that is not there is a wrong request, like a missing one.
    const std::optional<bool> levelKnown = esl.knowsPriceLevel(request.level);
    // No answer means the lookup failed (exit 1); false means the level does not exist (exit 2).
    if (!levelKnown)
        return 1;
    if (!*levelKnown)
        return 2;
    const EslExport::Choice choice{request.level, request.since, request.link};
    ConsoleProgress progress;
    bool done = true;
    // The POS file comes first; the batch file runs only if the POS one was not asked for or
    // succeeded.
    if (request.pos) {
        const QString name = esl.posFileName(QDateTime::currentDateTime());
        done =
            esl.run(EslExport::File::Pos, choice, esl.folder(EslExport::File::Pos), name, progress);
        // The path and line count print only for a file written without failure.
        if (done)
            std::printf("%s\t%lld lines\n",
                        qPrintable(EslExport::filePath(esl.folder(EslExport::File::Pos), name)),
                        esl.linesWritten());
    }
    if (done && request.batch) {
        const QString name = esl.batchFileName();
        done = esl.run(EslExport::File::Batch, choice, esl.folder(EslExport::File::Batch), name,
                       progress);
        if (done)
            std::printf("%s\t%lld lines\n",
                        qPrintable(EslExport::filePath(esl.folder(EslExport::File::Batch), name)),
                        esl.linesWritten());
    }
    return done ? 0 : 1;
}

} // namespace TransferCommands
