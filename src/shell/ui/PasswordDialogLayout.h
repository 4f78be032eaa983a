#pragma once

#include <QCoreApplication>
#include <QList>

#include <functional>

class QDialog;
class QFormLayout;
class QLineEdit;
class QVBoxLayout;
struct LogOnValues;

// The shape the unlock and change-password dialogs share: read-only "Name" and "ID", the
// password boxes, then "&OK" and "&Cancel". Enter moves from box to box and presses OK from the
// last.
class PasswordDialogLayout {
    Q_DECLARE_TR_FUNCTIONS(PasswordDialogLayout)
public:
    PasswordDialogLayout(QDialog *dialog, const LogOnValues &logOn);

    void addPasswordRow(const QString &label, QLineEdit *box);
    void addButtons(const std::function<void()> &ok);

private:
    QDialog *m_dialog;
    QVBoxLayout *m_layout;
    QFormLayout *m_form;
    QList<QLineEdit *> m_boxes;
};
