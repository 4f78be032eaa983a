#include "data/ui/report/ReportProgressDialog.h"

#include <QCoreApplication>

#include <limits>

namespace {

constexpr qint64 kShowAfterMilliseconds = 400;

} // namespace

ReportProgressDialog::ReportProgressDialog(QWidget *parent) : m_dialog(parent) {
    m_dialog.setWindowTitle(QStringLiteral("Report"));
    m_dialog.setCancelButtonText(QStringLiteral("&Cancel"));
    m_dialog.setWindowModality(Qt::ApplicationModal);
    m_dialog.setAutoReset(false);
    // Shown by step() instead, so that short runs never flash a dialog.
    m_dialog.setMinimumDuration(std::numeric_limits<int>::max());
    m_dialog.reset();
}

void ReportProgressDialog::start(const QString &status, qint64 total) {
    m_total = total;
    m_dialog.setLabelText(status);
    // The bar counts rows; a first pass that does not know how many shows a busy bar.
    m_dialog.setRange(0, total > 0 ? static_cast<int>(qMin<qint64>(total, INT_MAX)) : 0);
    m_clock.start();
}

bool ReportProgressDialog::step(qint64 done) {
    if (!m_dialog.isVisible() && m_clock.elapsed() > kShowAfterMilliseconds)
        m_dialog.show();
    if (m_total > 0)
        m_dialog.setValue(static_cast<int>(qMin(done, m_total)));
    QCoreApplication::processEvents();
    return !m_dialog.wasCanceled();
}

void ReportProgressDialog::finish() {
    m_dialog.hide();
    m_dialog.reset();
}
