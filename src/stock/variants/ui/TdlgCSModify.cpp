/*
 * Asks for the name of one new attribute or size; the bold heading says which. name() returns the
 * text as typed, untrimmed.
 */
#include "stock/variants/ui/TdlgCSModify.h"

#include "masters/size/AttributeSizeNames.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

TdlgCSModify::TdlgCSModify(Adding adding, QWidget *parent)
    : QDialog(parent), m_name(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("Attribute & Size Modification"));
    auto *layout = new QFormLayout(this);
    auto *status = new QLabel(adding == Adding::Attribute ? QStringLiteral("ADD ATTRIBUTE")
                                                          : QStringLiteral("ADD SIZE"));
    QFont bold = status->font();
    bold.setBold(true);
    status->setFont(bold);
    layout->addRow(status);
    // The input limit comes from AttributeSizeNames::kMaxLength, while the 10 in the label is
    // fixed text.
    m_name->setMaxLength(AttributeSizeNames::kMaxLength);
    layout->addRow(QStringLiteral("New Description (10 Char's)"), m_name);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addRow(buttons);
}

QString TdlgCSModify::name() const {
    return m_name->text();
}
