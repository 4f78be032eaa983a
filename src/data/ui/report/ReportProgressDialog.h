#pragma once

#include "core/Progress.h"

#include <QElapsedTimer>
#include <QProgressDialog>

// The progress of a report run as a dialog with a Cancel button. It appears only when the run
// lasts long enough to need it, and keeps the window painting while rows are read.
class ReportProgressDialog : public Progress {
public:
    explicit ReportProgressDialog(QWidget *parent);

    void start(const QString &status, qint64 total) override;
    bool step(qint64 done) override;
    void finish() override;

private:
    QProgressDialog m_dialog;
    QElapsedTimer m_clock;
    qint64 m_total = 0;
};
