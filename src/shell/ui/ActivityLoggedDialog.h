#pragma once

#include <QDialog>

struct LogOnValues;

// A dialog that writes its "#2  " activity-log lines: "Activate" when it shows (when asked to)
// and "Close" when it closes, under the logged-on user.
class ActivityLoggedDialog : public QDialog {
    Q_OBJECT
public:
    enum class Activation { Logged, Silent };

    ActivityLoggedDialog(const LogOnValues &logOn, Activation activation,
                         QWidget *parent = nullptr);

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    const LogOnValues &logOn() const { return m_logOn; }

private:
    const LogOnValues &m_logOn;
    Activation m_activation;
    bool m_activated = false;
};
