/*
 * Fills the main window's status bar with five sunken labels and keeps them current. A one-second
 * timer rewrites panel 0 with the date and time, updates the memory gauge once addMemoryGauge()
 * has added it, then emits ticked(). The other four panels change only when refresh() is called,
 * which reads the environment and the log-on values held by reference.
 */
#include "shell/ui/StatusPanels.h"

#include "core/DateTimeFormat.h"
#include "data/ui/ReadableColour.h"
#include "shell/LogOnValues.h"
#include "shell/MemoryLoad.h"
#include "shell/ServerModeText.h"
#include "shell/ShellEnvironment.h"
#include "shell/ui/CaptionBook.h"

#include <QDateTime>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace {

constexpr int kPanelCount = 5;
// The company panel gets stretch 2 against 1 for the others, so it takes twice the spare width.
constexpr int kCompanyPanel = 3;

QLabel *statusPanel(QWidget *parent) {
    auto *panel = new QLabel(parent);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setContentsMargins(4, 0, 4, 0);
    return panel;
}

} // namespace

StatusPanels::StatusPanels(QMainWindow &window, const ShellEnvironment &environment,
                           const LogOnValues &logOn)
    : m_environment(environment), m_logOn(logOn) {
    for (int panel = 0; panel < kPanelCount; ++panel) {
        m_panels << statusPanel(&window);
        window.statusBar()->addWidget(m_panels.last(), panel == kCompanyPanel ? 2 : 1);
    }
    m_panels[0]->setAlignment(Qt::AlignCenter);
    auto *clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, &StatusPanels::tick);
    clock->start(1000);
}

void StatusPanels::addMemoryGauge(QToolBar &toolbar, CaptionBook &captions) {
    toolbar.addWidget(
        captions.track(new QLabel(&toolbar), QT_TRANSLATE_NOOP("TfrmSystem", "Memory Usage")));
    m_memory = new QProgressBar(&toolbar);
    m_memory->setObjectName(QStringLiteral("pgbMemory"));
    m_memory->setRange(0, 100);
    m_memory->setMaximumWidth(200);
    toolbar.addWidget(m_memory);
    // Calling tick() at once fills the gauge before the first second passes.
    tick();
}

void StatusPanels::refresh() {
    m_panels[1]->setText(serverModeText(m_environment.config.database, QStringLiteral(" ")));
    // When nobody is logged on, the user panel is cleared rather than left showing an earlier
    // user.
    m_panels[2]->setText(m_logOn.isLoggedOn() ? m_logOn.userLabel() : QString());
    m_panels[3]->setText(m_environment.config.companyName());
    m_panels[4]->setText(QStringLiteral("Store : ") + m_environment.config.store.defaultStore);
}

void StatusPanels::tick() {
    m_panels[0]->setText(formatDateTimeText(QDateTime::currentDateTime()));
    if (m_memory) {
        const int load = MemoryLoad::current();
        // A negative load shows as 0 on the bar, while the colour choice below compares the raw
        // value.
        m_memory->setValue(std::max(load, 0));
        // The bar stands out from the gauge's own background, light or dark.
        const QColor bar =
            ReadableColour::on(load >= kHighMemoryLoad ? QColor(Qt::red) : QColor(0x00, 0x00, 0x80),
                               m_memory->palette().color(QPalette::Base));
        const QString gaugeStyle = QStringLiteral("QProgressBar { text-align: center; }"
                                                  "QProgressBar::chunk { background: %1; }")
                                       .arg(bar.name());
        // The sheet is set only when its text changes, not every second. For example, moving from
        // 79 to 81 percent changes the colour name, so the sheet is replaced once.
        if (m_memory->styleSheet() != gaugeStyle)
            m_memory->setStyleSheet(gaugeStyle);
    }
    emit ticked();
}
