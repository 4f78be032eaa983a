/*
 * Lays out the password dialogs. The constructor puts read-only name and code rows in a form
 * inside the dialog's vertical layout. addPasswordRow appends each password box and remembers it.
 * addButtons, called after the last row, adds the button row and chains Enter through the
 * remembered boxes in the order they were added.
 */
#include "shell/ui/PasswordDialogLayout.h"

#include "shell/LogOnValues.h"
#include "shell/ui/DialogButtons.h"

#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QLineEdit *readOnlyBox(const QString &text, QWidget *parent) {
    auto *box = new QLineEdit(text, parent);
    box->setReadOnly(true);
    // NoFocus keeps the read-only boxes out of the tab order, so focus goes to the password boxes.
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

} // namespace

PasswordDialogLayout::PasswordDialogLayout(QDialog *dialog, const LogOnValues &logOn)
    : m_dialog(dialog), m_layout(new QVBoxLayout(dialog)), m_form(new QFormLayout) {
    dialog->setModal(true);
    dialog->setMinimumWidth(360);
    m_form->addRow(tr("Name"), readOnlyBox(logOn.userName, dialog));
    m_form->addRow(tr("ID"), readOnlyBox(logOn.userCode, dialog));
    m_layout->addLayout(m_form);
}

void PasswordDialogLayout::addPasswordRow(const QString &label, QLineEdit *box) {
    m_form->addRow(label, box);
    m_boxes.append(box);
}

void PasswordDialogLayout::addButtons(const std::function<void()> &ok) {
    DialogButtons::add(m_dialog, m_layout, ok);
    DialogButtons::chainEnter(m_boxes, ok);
}
