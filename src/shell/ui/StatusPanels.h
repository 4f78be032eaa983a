#pragma once

#include <QList>
#include <QObject>

class CaptionBook;
class QLabel;
class QMainWindow;
class QProgressBar;
class QToolBar;
struct LogOnValues;
struct ShellEnvironment;

// The status bar's five panels (date and time, server mode, user, company, store) and the memory
// gauge, refreshed by a one-second clock.
class StatusPanels : public QObject {
    Q_OBJECT
public:
    static constexpr int kHighMemoryLoad = 80; // percent; the gauge turns red from here on

    StatusPanels(QMainWindow &window, const ShellEnvironment &environment,
                 const LogOnValues &logOn);

    // "Memory Usage" and its gauge, on the toolbar row they belong to.
    void addMemoryGauge(QToolBar &toolbar, CaptionBook &captions);
    // Panels 1 to 4: server mode, user, company, store.
    void refresh();

signals:
    // Each second, after the clock and the gauge.
    void ticked();

private:
    void tick();

    const ShellEnvironment &m_environment;
    const LogOnValues &m_logOn;
    QList<QLabel *> m_panels;
    QProgressBar *m_memory = nullptr;
};
