/*
 * Shows a window-modal progress dialog with a Cancel button for a long operation. start opens it
 * with a 64-bit total, step reports progress and says whether to go on, and finish closes it. Each
 * call processes events, so the dialog paints and its Cancel button answers while the caller's
 * loop runs.
 */
#include "shell/ui/DialogProgress.h"

#include <QCoreApplication>

namespace {

// QProgressDialog counts in int; larger totals are scaled down to fit.
int scaled(qint64 value, qint64 total) {
    constexpr qint64 limit = 1'000'000;
    // Totals up to a million pass through unchanged. For example, a total of 5,000,000 and a value
    // of 2,500,000 give 2,500,000*1,000,000/5,000,000 = 500,000, which is half of the 1,000,000
    // maximum.
    return total <= limit ? int(value) : int(value * limit / total);
}

} // namespace

DialogProgress::~DialogProgress() {
    delete m_dialog;
}

void DialogProgress::start(const QString &status, qint64 total) {
    // Calling start again replaces any dialog that is still open.
    delete m_dialog;
    m_total = total;
    m_dialog =
        new QProgressDialog(status, QStringLiteral("&Cancel"), 0, scaled(total, total), m_parent);
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setMinimumDuration(0);
    m_dialog->setAutoClose(false);
    // With auto-close and auto-reset off, reaching the maximum neither hides nor resets the
    // dialog; only finish removes it.
    m_dialog->setAutoReset(false);
    m_dialog->setValue(0);
    QCoreApplication::processEvents();
}

bool DialogProgress::step(qint64 done) {
    // Before start, or after finish, the operation always goes on.
    if (!m_dialog)
        return true;
    // done is capped at the total so the value never passes the maximum.
    m_dialog->setValue(scaled(std::min(done, m_total), m_total));
    QCoreApplication::processEvents();
    return !m_dialog->wasCanceled();
}

void DialogProgress::finish() {
    delete m_dialog;
    m_dialog = nullptr;
}
