#include "data/ui/DialogProgress.h"

#include <QCoreApplication>

namespace {

constexpr qint64 kShowAfterMilliseconds = 400;

// QProgressDialog counts in int; larger totals are scaled down to fit.
int scaled(qint64 value, qint64 total) {
    constexpr qint64 limit = 1'000'000;
    return total <= limit ? int(value) : int(value * limit / total);
}

} // namespace

DialogProgress::~DialogProgress() {
    delete m_dialog;
}

void DialogProgress::start(const QString &status, qint64 total) {
    delete m_dialog;
    m_total = total;
    // A total not known yet shows a busy bar.
    m_dialog = new QProgressDialog(status, QStringLiteral("&Cancel"), 0,
                                   total > 0 ? scaled(total, total) : 0, m_parent);
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    // Shown by step() instead, once the work has lasted long enough.
    m_dialog->setMinimumDuration(std::numeric_limits<int>::max());
    m_dialog->reset();
    m_clock.start();
}

bool DialogProgress::step(qint64 done) {
    if (!m_dialog)
        return true;
    if (!m_dialog->isVisible() && m_clock.elapsed() > kShowAfterMilliseconds)
        m_dialog->show();
    if (m_total > 0)
        m_dialog->setValue(scaled(std::min(done, m_total), m_total));
    QCoreApplication::processEvents();
    return !m_dialog->wasCanceled();
}

void DialogProgress::finish() {
    delete m_dialog;
    m_dialog = nullptr;
}
