/*
 * Declares the start-up splash window, which is also a Progress so that loading code can report to
 * it; finish() leaves the window as it is.
 */
#pragma once

#include "core/Progress.h"

#include <QWidget>

class QLabel;
class QProgressBar;

// The borderless "System Loading..." window shown while start-up runs.
class TfrmLoading : public QWidget, public Progress {
    Q_OBJECT
public:
    explicit TfrmLoading(const QString &picturePath, QWidget *parent = nullptr);

    void start(const QString &status, qint64 total) override;
    bool step(qint64 done) override;
    void finish() override {}

private:
    QLabel *m_status;
    QProgressBar *m_progress;
};
