/*
 * Writes activity-log lines over the dialog's life: at most one Activate, on the first show and
 * only for Logged, and a Close on every done.
 */
#include "shell/ui/ActivityLoggedDialog.h"

#include "core/ActivityLog.h"
#include "shell/LogOnValues.h"

ActivityLoggedDialog::ActivityLoggedDialog(const LogOnValues &logOn, Activation activation,
                                           QWidget *parent)
    : QDialog(parent), m_logOn(logOn), m_activation(activation) {}

void ActivityLoggedDialog::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // A dialog hidden and shown again logs no second Activate.
    if (m_activated)
        return;
    m_activated = true;
    if (m_activation == Activation::Logged)
        writeActivityLog(ActivityLog::kWindow, m_logOn.userCode, windowTitle(), {},
                         QStringLiteral("Activate"));
}

void ActivityLoggedDialog::done(int result) {
    // Close is logged before the base class ends the dialog.
    writeActivityLog(ActivityLog::kWindow, m_logOn.userCode, windowTitle(), {},
                     QStringLiteral("Close"));
    QDialog::done(result);
}
