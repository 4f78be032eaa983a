/*
 * Writes Activate to the activity log on the dialog's first show, and Close each time it finishes,
 * under its window title.
 */
#include "stock/variants/ui/LoggedToolDialog.h"

#include "core/ActivityLog.h"

LoggedToolDialog::LoggedToolDialog(const QString &userCode, const QString &caption, QWidget *parent)
    : QDialog(parent), m_userCode(userCode) {
    setWindowTitle(caption);
}

void LoggedToolDialog::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Later shows log nothing.
    if (m_activated)
        return;
    m_activated = true;
    writeActivityLog(ActivityLog::kWindow, m_userCode, windowTitle(), {},
                     QStringLiteral("Activate"));
}

void LoggedToolDialog::done(int result) {
    // accept and reject both end in done, so every way of closing is logged.
    writeActivityLog(ActivityLog::kWindow, m_userCode, windowTitle(), {}, QStringLiteral("Close"));
    QDialog::done(result);
}
