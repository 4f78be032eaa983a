/*
 * Takes a snapshot of the copyable fields of the voucher current in the window. It then lets the
 * user pick a from ID and a to ID from editable lists of the existing IDs, tick the fields to
 * copy, and pass all of it to VoucherCopy::copy. The field list depends on whether amounts are
 * shown. The checklist rows follow m_fields in order, and copy() relies on that order to map each
 * ticked row back to its field.
 */
#include "masters/voucher/ui/TdlgVoucherCopyRange.h"

#include "data/SqlRunner.h"
#include "data/table/Table.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Editable, so an ID not in the list can be typed. Both pickers start at the text "0" rather than
// at the first ID.
QComboBox *numberPicker(const QStringList &numbers) {
    auto *picker = new QComboBox;
    picker->setEditable(true);
    picker->addItems(numbers);
    picker->setEditText(QStringLiteral("0"));
    return picker;
}

} // namespace

TdlgVoucherCopyRange::TdlgVoucherCopyRange(QSqlDatabase db, const Table &current,
                                           const VoucherSettings &settings, Messages &messages,
                                           QWidget *parent)
    : QDialog(parent), m_copy(db, messages), m_fields(VoucherCopy::fields(settings.showsAmount())) {
    setWindowTitle(QStringLiteral("Range Copy (Voucher)"));
    // The values are read once, here, from the current row. Changes made in the window later are
    // not seen by this dialog.
    for (const QString &field : m_fields)
        m_source.insert(field, current.value(field));
    bool ok = false;
    // The existing IDs come in ascending order with nulls left out. The same list fills both
    // pickers.
    const QStringList numbers = SqlRunner(db, messages)
                                    .column(QStringLiteral("SELECT M_ID FROM MAS_VOUCHER "
                                                           "WHERE M_ID IS NOT NULL ORDER BY M_ID"),
                                            {}, &ok);
    m_from = numberPicker(numbers);
    m_to = numberPicker(numbers);
    m_choices = new QListWidget;
    for (const QString &field : m_fields) {
        // Item row i stands for m_fields[i], which copy() depends on.
        auto *item = new QListWidgetItem(VoucherCopy::caption(field), m_choices);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("ID From : "), m_from);
    form->addRow(QStringLiteral("ID To : "), m_to);
    form->addRow(new QLabel(QStringLiteral("Select Field(s) :- ")));
    form->addRow(m_choices);
    auto *okButton = new QPushButton(QStringLiteral("&OK"));
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"));
    connect(okButton, &QPushButton::clicked, this, &TdlgVoucherCopyRange::copy);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

// The dialog closes after OK whatever came of it.
void TdlgVoucherCopyRange::copy() {
    // Ticked rows are mapped back to field names by their index. If nothing is ticked, copy()
    // receives an empty list.
    QStringList chosen;
    for (int row = 0; row < m_choices->count(); ++row) {
        if (m_choices->item(row)->checkState() == Qt::Checked)
            chosen.append(m_fields.at(row));
    }
    // Accepted only when copy() succeeds, so the voucher window refreshes only in that case.
    if (m_copy.copy(m_from->currentText().trimmed(), m_to->currentText().trimmed(), chosen,
                    m_source))
        accept();
    else
        reject();
}
