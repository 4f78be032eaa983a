#pragma once

#include "core/Progress.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>

// Progress of a long operation in a modal dialog with a Cancel button. It appears only when
// the work lasts long enough to need it, so short runs never flash a dialog, and keeps the
// windows painting after each step; step() returns false once the user pressed Cancel.
class DialogProgress : public Progress {
public:
    explicit DialogProgress(QWidget *parent = nullptr) : m_parent(parent) {}
    ~DialogProgress() override;

    void start(const QString &status, qint64 total) override;
    bool step(qint64 done) override;
    void finish() override;

private:
    QPointer<QWidget> m_parent;
    QProgressDialog *m_dialog = nullptr;
    QElapsedTimer m_clock;
    qint64 m_total = 0;
};
