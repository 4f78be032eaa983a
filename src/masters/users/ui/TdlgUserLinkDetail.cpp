/*
 * Shows UserLinks::kDetailsText read-only in a plain-text box, with a single Close button that
 * rejects the dialog.
 */
#include "masters/users/ui/TdlgUserLinkDetail.h"

#include "masters/users/UserLinks.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TdlgUserLinkDetail::TdlgUserLinkDetail(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("User Link Details"));
    auto *text = new QPlainTextEdit;
    text->setReadOnly(true);
    // CR-LF pairs become single newlines before display.
    text->setPlainText(QString(UserLinks::kDetailsText).replace(QStringLiteral("\r\n"), "\n"));
    auto *buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text, 1);
    layout->addWidget(buttons);
    resize(440, 320);
}
