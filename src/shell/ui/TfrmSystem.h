#pragma once

#include <QMainWindow>

class QMdiArea;

// The main window: the multi-document area that every master window opens in.
class TfrmSystem : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmSystem(QWidget *parent = nullptr);

    QMdiArea *mdiArea() const { return m_mdiArea; }

private:
    QMdiArea *m_mdiArea;
};
