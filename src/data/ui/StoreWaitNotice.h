#pragma once

#include "data/StoreBusyWait.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

class QLabel;

// What the user sees while a save waits for another workstation's write: a wait cursor and a
// small notice saying so, repainted while the wait lasts and gone once it is over. Keys and clicks
// wait meanwhile; the record being saved stays as the user left it.
class StoreWaitNotice : public QObject, public StoreBusyWait::Observer {
    Q_OBJECT
public:
    StoreWaitNotice();
    ~StoreWaitNotice() override;

    void waiting(int elapsedMs, int limitMs) override;

    static QString text(int elapsedMs, int limitMs);

private:
    void hideWhenOver();

    QPointer<QLabel> m_notice;
    QElapsedTimer m_lastCall;
    QTimer m_over;
};
