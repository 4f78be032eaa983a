/*
 * Shows an import's progress in a window-modal QProgressDialog that start() builds afresh, step()
 * updates and polls for Cancel, and finish() deletes. A step() before start() or after finish()
 * does nothing and reports no cancel.
 */
#include "stock/transfer/ui/ImportProgress.h"

#include <QCoreApplication>

namespace {

// QProgressDialog counts in int.
int permille(qint64 done, qint64 total) {
    // Progress in thousandths, with done clamped to total: 250 of 1000 lines gives 250, and a
    // total of zero or less gives 0.
    return total > 0 ? int(std::min(done, total) * 1000 / total) : 0;
}

} // namespace

ImportProgress::~ImportProgress() {
    delete m_dialog;
}

void ImportProgress::start(const QString &status, qint64 total) {
    delete m_dialog;
    m_total = total;
    m_dialog = new QProgressDialog(status, QStringLiteral("&Cancel"), 0, 1000, m_parent);
    m_dialog->setWindowTitle(status);
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setMinimumDuration(0);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setMinimumWidth(360);
    step(0);
}

bool ImportProgress::step(qint64 done) {
    if (!m_dialog)
        return true;
    m_dialog->setLabelText(QStringLiteral("Line %1 of %2").arg(done).arg(m_total));
    m_dialog->setValue(permille(done, m_total));
    QCoreApplication::processEvents();
    return !m_dialog->wasCanceled();
}

void ImportProgress::finish() {
    delete m_dialog;
    m_dialog = nullptr;
}
