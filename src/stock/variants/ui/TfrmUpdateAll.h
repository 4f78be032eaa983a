#pragma once

#include "stock/variants/ui/LoggedToolDialog.h"

#include <QSet>

#include <memory>

class BarProgress;
class QCheckBox;
class QPushButton;
class TfrmStock;

// "Stock->Update Attribute & Size Child": copies the ticked fields, and the price and supplier
// rows, of the parent to all its children, one child at a time with progress; Cancel stops the
// run between children.
class TfrmUpdateAll : public LoggedToolDialog {
    Q_OBJECT
public:
    explicit TfrmUpdateAll(TfrmStock &stock);
    ~TfrmUpdateAll() override;

    QList<QCheckBox *> entries() const { return m_entries; }
    void tickAll(bool ticked);
    // "&OK": the update over every child.
    void run();

private:
    TfrmStock &m_stock;
    QList<QCheckBox *> m_entries;
    QPushButton *m_tickAll, *m_untickAll, *m_ok, *m_cancel;
    std::unique_ptr<BarProgress> m_progress;
};
