#pragma once

#include <QDialog>

// A tool window of the stock window whose opening and closing the activity log records.
class LoggedToolDialog : public QDialog {
    Q_OBJECT
public:
    LoggedToolDialog(const QString &userCode, const QString &caption, QWidget *parent);

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_userCode;
    bool m_activated = false;
};
