/*
 * Serial-number entry: one grid row per unit, in which only the Serial Number cells can be edited.
 * "Validate" and "OK" both commit the number still being typed, write SerialNumbers' remark for
 * each row and test the list; "OK" accepts only when that test passes. Enter, caught by an event
 * filter on the grid, walks down the Serial Number column and clicks "OK" on the last row.
 */
#include "stock/codes/ui/TdlgOpenSN.h"

#include "stock/codes/SerialNumbers.h"

#include <QAbstractItemDelegate>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// This is used for the No, Store and Remark cells; clearing the editable flag leaves Serial Number
// as the only column the user can type in.
QTableWidgetItem *fixedCell(const QString &text) {
    auto *cell = new QTableWidgetItem(text);
    cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
    return cell;
}

} // namespace

TdlgOpenSN::TdlgOpenSN(const QString &store, int units, QWidget *parent)
    : QDialog(parent), m_grid(new QTableWidget(units, 4, this)) {
    setWindowTitle(QStringLiteral("Serial Number Entry"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("No"), QStringLiteral("Store"),
                                       QStringLiteral("Serial Number"), QStringLiteral("Remark")});
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setColumnWidth(SerialNumber, 220);
    for (int row = 0; row < units; ++row) {
        m_grid->setItem(row, No, fixedCell(QString::number(row + 1)));
        m_grid->setItem(row, Store, fixedCell(store));
        // Every row gets a Serial Number item, so serials() and validate can call item(row, ...)
        // without meeting a null.
        m_grid->setItem(row, SerialNumber, new QTableWidgetItem);
        m_grid->setItem(row, Remark, fixedCell({}));
    }
    m_grid->setCurrentCell(0, SerialNumber);
    // The grid's key presses are routed through eventFilter, where Enter is taken over.
    m_grid->installEventFilter(this);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *check =
        buttons->addButton(QStringLiteral("Validate"), QDialogButtonBox::ActionRole);
    check->setObjectName(QStringLiteral("validate"));
    m_ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    m_ok->setObjectName(QStringLiteral("ok"));
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("cancel"));
    // Enter belongs to the grid: it moves to the next number.
    for (QPushButton *button : buttons->findChildren<QPushButton *>())
        button->setAutoDefault(false);
    connect(check, &QPushButton::clicked, this, &TdlgOpenSN::validate);
    connect(buttons, &QDialogButtonBox::accepted, this, &TdlgOpenSN::confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addWidget(buttons);
    resize(560, 360);
}

// Returns the cell texts in row order; an open editor's text counts only after takeTypedNumber has
// run.
QStringList TdlgOpenSN::serials() const {
    QStringList numbers;
    for (int row = 0; row < m_grid->rowCount(); ++row)
        numbers.append(m_grid->item(row, SerialNumber)->text());
    return numbers;
}

void TdlgOpenSN::takeTypedNumber() {
    const QModelIndex current = m_grid->currentIndex();
    if (QWidget *editor = m_grid->indexWidget(current))
        m_grid->itemDelegate()->setModelData(editor, m_grid->model(), current);
}

bool TdlgOpenSN::validate() {
    takeTypedNumber();
    // The remarks are written by index, so SerialNumbers::remarks must return them in the order of
    // the rows it was handed.
    const QStringList remarks = SerialNumbers::remarks(serials());
    for (int row = 0; row < remarks.size(); ++row)
        m_grid->item(row, Remark)->setText(remarks.at(row));
    return SerialNumbers::acceptable(serials());
}

void TdlgOpenSN::confirm() {
    if (validate())
        accept();
}

bool TdlgOpenSN::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // With 5 rows, Enter on row 3 moves to row 4's number, and on row 5 it clicks OK, which
        // validates first. Returning true keeps the key from reaching the grid.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const int row = m_grid->currentRow();
            if (row + 1 < m_grid->rowCount())
                m_grid->setCurrentCell(row + 1, SerialNumber);
            else
                m_ok->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
