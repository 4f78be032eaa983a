#pragma once

#include "core/Progress.h"

#include <QPointer>
#include <QProgressDialog>

// The progress of an import line by line: "Line n of total" above the bar, the windows painting
// on. Cancel stops after the lines already done, which stay.
class ImportProgress : public Progress {
public:
    explicit ImportProgress(QWidget *parent) : m_parent(parent) {}
    ~ImportProgress() override;

    void start(const QString &status, qint64 total) override;
    bool step(qint64 done) override;
    void finish() override;

private:
    QPointer<QWidget> m_parent;
    QProgressDialog *m_dialog = nullptr;
    qint64 m_total = 0;
};
