/*
 * A modal dialog base that writes an activity log line with its title when first shown and again
 * when it closes.
 */
#include "stock/codes/ui/StockToolDialog.h"

#include "core/ActivityLog.h"

#include <QDialogButtonBox>
#include <QPushButton>

StockToolDialog::StockToolDialog(const QString &caption, const QString &userCode, QWidget *parent)
    : QDialog(parent), m_userCode(userCode) {
    setWindowTitle(caption);
    setModal(true);
}

void StockToolDialog::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Showing the dialog again after it was hidden logs nothing more.
    if (m_activated)
        return;
    m_activated = true;
    writeActivityLog(ActivityLog::kWindow, m_userCode, windowTitle(), {},
                     QStringLiteral("Activate"));
}

void StockToolDialog::done(int result) {
    // When mayClose refuses, the dialog stays open and no Close line is logged.
    if (!mayClose())
        return;
    writeActivityLog(ActivityLog::kWindow, m_userCode, windowTitle(), {}, QStringLiteral("Close"));
    QDialog::done(result);
}

QDialogButtonBox *StockToolDialog::closeButtons() {
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("close"));
    // Rejecting goes through done, so the Close button is gated by mayClose and logged like any
    // other close.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    return buttons;
}
