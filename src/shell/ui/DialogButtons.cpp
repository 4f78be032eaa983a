/*
 * Adds the OK/Cancel row shared by dialogs and chains Enter through a dialog's line edits. Because
 * chainEnter decides what Enter does, add must leave both buttons as non-defaults.
 */
#include "shell/ui/DialogButtons.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

void DialogButtons::add(QDialog *dialog, QBoxLayout *layout, const std::function<void()> &ok) {
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *okButton = new QPushButton(tr("&OK"), dialog);
    auto *cancel = new QPushButton(tr("&Cancel"), dialog);
    okButton->setObjectName(QStringLiteral("bbtnOK"));
    cancel->setObjectName(QStringLiteral("bbtnCancel"));
    // autoDefault is turned off as well as default. In a QDialog an autoDefault button becomes the
    // default when it takes focus, and Enter would then press it.
    for (QPushButton *button : {okButton, cancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
        row->addWidget(button);
    }
    // OK only runs the caller's handler and closes nothing itself, while Cancel rejects the dialog
    // directly.
    QObject::connect(okButton, &QPushButton::clicked, dialog, ok);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    layout->addLayout(row);
}

void DialogButtons::chainEnter(const QList<QLineEdit *> &boxes, const std::function<void()> &ok) {
    // Enter in box i focuses box i+1. With a single box the loop does nothing and only the
    // last-box connection is made; an empty list connects nothing.
    for (qsizetype i = 0; i + 1 < boxes.size(); ++i)
        QObject::connect(boxes.at(i), &QLineEdit::returnPressed, boxes.at(i + 1),
                         qOverload<>(&QWidget::setFocus));
    if (!boxes.isEmpty())
        QObject::connect(boxes.last(), &QLineEdit::returnPressed, boxes.last(), ok);
}
