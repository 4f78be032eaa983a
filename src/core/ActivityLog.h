#pragma once

#include <QDateTime>
#include <QString>

class Messages;

// The daily activity log: who opened, closed, posted, deleted or printed what, and when.
// Configured once at start-up from Register.ini [REPORT] LOG, LOG_EXT and QYDPOSW_LOG.
class ActivityLog {
public:
    struct Settings {
        QString programFolder;
        QString logRoot; // [REPORT] LOG; empty means the program folder's Log
        QString extension = QStringLiteral("000");
        bool enabled = false;
    };

    // The four kinds, as written at the head of the call.
    static const QString kBlankLine; // "#0  "
    static const QString kProgram;   // "#1  "
    static const QString kWindow;    // "#2  "
    static const QString kRecord;    // "#3  "

    static void configure(const Settings &settings, Messages *failureReporter);
    static const Settings &settings();

    // The folder and file a line written at that moment goes to.
    static QString folderFor(const Settings &settings, const QDate &date);
    static QString filePathFor(const Settings &settings, const QDate &date);
    // The line itself (without line end); empty for the blank-line kind.
    static QString formatLine(const QString &kind, const QString &userCode, const QString &caption,
                              const QString &key, const QString &action, const QTime &time);
};

// Appends one line to the daily log when logging is on. A folder or file that cannot be written
// is reported ("Cannot create " + folder) and never undoes the work that was being logged; the
// return value says whether the line was written (or logging is off).
bool writeActivityLog(const QString &kind, const QString &userCode, const QString &caption,
                      const QString &key, const QString &action);
