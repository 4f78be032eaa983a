/*
 * Builds and appends lines of a dated activity log. configure keeps the settings and the failure
 * reporter in file-scope globals, which writeActivityLog reads on every call. A write takes one
 * timestamp, derives the folder with folderFor and creates it, formats the line with formatLine,
 * and appends it to the file from filePathFor. Default Settings have enabled false, so nothing
 * reaches disk until configure turns logging on.
 */
#include "core/ActivityLog.h"

#include "core/Messages.h"
#include "core/TextHelpers.h"

#include <QDir>
#include <QFile>

// formatLine compares kinds by value: a kind that is none of these four is formatted as a record
// line.
const QString ActivityLog::kBlankLine = QStringLiteral("#0  ");
const QString ActivityLog::kProgram = QStringLiteral("#1  ");
const QString ActivityLog::kWindow = QStringLiteral("#2  ");
const QString ActivityLog::kRecord = QStringLiteral("#3  ");

namespace {

ActivityLog::Settings g_settings;
Messages *g_failureReporter = nullptr;

// Pads with the fill character up to the length, never cuts.
QString padAtLeast(const QString &text, int length, QChar fill) {
    return text.length() >= length ? text : text.leftJustified(length, fill);
}

} // namespace

void ActivityLog::configure(const Settings &settings, Messages *failureReporter) {
    g_settings = settings;
    g_failureReporter = failureReporter;
}

const ActivityLog::Settings &ActivityLog::settings() {
    return g_settings;
}

QString ActivityLog::folderFor(const Settings &settings, const QDate &date) {
    // The date is appended as "yyyy/MM", so each month gets its own folder under QydPos; cleanPath
    // folds a doubled separator, as when logRoot already ends in "/".
    const QString root = settings.logRoot.isEmpty()
                             ? settings.programFolder + QStringLiteral("/Log/QydPos/")
                             : settings.logRoot + QStringLiteral("/QydPos/");
    return QDir::cleanPath(root + date.toString(QStringLiteral("yyyy/MM")));
}

QString ActivityLog::filePathFor(const Settings &settings, const QDate &date) {
    // With extension "000" the name is QydPos- followed by the eight-digit date and ".000".
    return folderFor(settings, date) + QStringLiteral("/QydPos-") +
           date.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('.') + settings.extension;
}

QString ActivityLog::formatLine(const QString &kind, const QString &userCode,
                                const QString &caption, const QString &key, const QString &action,
                                const QTime &time) {
    if (kind == kBlankLine)
        return {};
    // padAtLeast never cuts, so a user code longer than 6 characters widens the line instead of
    // losing characters.
    const QString user = padAtLeast(userCode, 6, QLatin1Char('.'));
    const QString paddedCaption = padRight(caption, 45, QLatin1Char('.'));
    const QString paddedAction = padRight(action, 10, QLatin1Char(' '));
    const QString clock = time.toString(QStringLiteral("HH:mm:ss"));
    if (kind == kProgram || kind == kWindow)
        return clock + QStringLiteral(" [") + user + QStringLiteral("] ") + paddedCaption +
               QStringLiteral(" : {") + paddedAction + QStringLiteral("} # ") + key;
    // Cutting the caption to 42 keeps the braces aligned with program and window lines when the
    // padded caption is 45 long: 45 + 4 (" : {") equals 42 + 7 (" -> : {").
    return clock + QStringLiteral(" [") + user + QStringLiteral("] ") + paddedCaption.left(42) +
           QStringLiteral(" -> : {") + paddedAction + QStringLiteral("} # ") + key;
}

bool writeActivityLog(const QString &kind, const QString &userCode, const QString &caption,
                      const QString &key, const QString &action) {
    const ActivityLog::Settings &settings = g_settings;
    if (!settings.enabled)
        return true;
    // One timestamp serves folder, file name and clock text, so a write near midnight cannot split
    // across two days.
    const QDateTime now = QDateTime::currentDateTime();
    const QString folder = ActivityLog::folderFor(settings, now.date());
    // Returns false so that "return report(...)" yields the failure result; with no reporter
    // configured the failure is only silent.
    const auto report = [](const QString &text) {
        if (g_failureReporter)
            g_failureReporter->error(text);
        return false;
    };
    if (!QDir().mkpath(folder))
        return report(QStringLiteral("Cannot create ") + folder);
    const QString line = ActivityLog::formatLine(kind, userCode, caption, key, action, now.time());
    // filePathFor is called again with the same date, so the message names the very file that
    // failed.
    if (!appendTextLine(ActivityLog::filePathFor(settings, now.date()), line))
        return report(QStringLiteral("Cannot create ") +
                      ActivityLog::filePathFor(settings, now.date()));
    return true;
}
