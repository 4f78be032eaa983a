#pragma once

#include <QDialog>

class QDialogButtonBox;

// A modal dialog the stock window opens over its current item: it writes its "#2  " activity-log
// lines, "Activate" when it first shows and "Close" when it closes, under the logged-on user.
class StockToolDialog : public QDialog {
    Q_OBJECT
public:
    StockToolDialog(const QString &caption, const QString &userCode, QWidget *parent);

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    // A row still being typed is saved or dropped (the user is asked) before the dialog closes.
    virtual bool mayClose() { return true; }
    // A button box with the "&Close" button ("close"), which closes the dialog.
    QDialogButtonBox *closeButtons();

private:
    QString m_userCode;
    bool m_activated = false;
};
