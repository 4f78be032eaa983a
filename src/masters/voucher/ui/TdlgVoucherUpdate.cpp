/*
 * Lists the voucher payment lines of a chosen date range, as read by VoucherCounter, and runs the
 * counter over them on Update while the dialog's own bar shows progress. The lines are read when
 * the dialog opens, on each Filter, and again after each Update, so the grid shows the lines as
 * stored after counting. All three buttons are disabled during a count, because the progress
 * callback keeps processing events while it runs.
 */
#include "masters/voucher/ui/TdlgVoucherUpdate.h"

#include "core/DateTimeFormat.h"
#include "core/Messages.h"
#include "core/NumberFormat.h"
#include "core/Progress.h"

#include <QApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Each picker starts at the current date, so the first filter covers today only.
QDateEdit *datePicker() {
    auto *picker = new QDateEdit(QDate::currentDate());
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    picker->setCalendarPopup(true);
    return picker;
}

// The dialog's own progress bar, repainted after each line.
class BarProgress : public Progress {
public:
    // Holds a reference to the bar, which must outlive it. update() creates one for a single
    // count.
    explicit BarProgress(QProgressBar &bar) : m_bar(bar) {}
    void start(const QString &, qint64 total) override {
        // A total of 0 or less still sets the range to 0..1. A 0..0 range would turn the bar into
        // Qt's busy indicator, and the value is cast to int for the bar.
        m_bar.setRange(0, int(qMax<qint64>(total, 1)));
        m_bar.setValue(0);
    }
    bool step(qint64 done) override {
        m_bar.setValue(int(done));
        // Lets the bar repaint while keys and clicks are held back, so the grid and the dates
        // can't be changed mid-count.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // Returns true on every step, because the dialog offers no way to stop a count.
        return true;
    }
    // Shows the bar as full once the count ends, whatever step was last reported.
    void finish() override { m_bar.setValue(m_bar.maximum()); }

private:
    QProgressBar &m_bar;
};

} // namespace

TdlgVoucherUpdate::TdlgVoucherUpdate(QSqlDatabase db, Messages &messages, QWidget *parent)
    : QDialog(parent), m_messages(messages), m_counter(db, messages), m_from(datePicker()),
      m_to(datePicker()), m_grid(new QTableWidget(0, 9)), m_progress(new QProgressBar) {
    m_grid->setHorizontalHeaderLabels(
        {QStringLiteral("Store"), QStringLiteral("Counter"), QStringLiteral("Transaction"),
         QStringLiteral("No."), QStringLiteral("Close Date"), QStringLiteral("Amount"),
         QStringLiteral("Voucher ID"), QStringLiteral("Voucher Reference"),
         QStringLiteral("Update")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->hide();
    auto *filterButton = new QPushButton(QStringLiteral("Filter"));
    auto *updateButton = new QPushButton(QStringLiteral("Update"));
    auto *closeButton = new QPushButton(QStringLiteral("Close"));
    // Kept together so setButtonsEnabled() can switch all three at once around a count.
    m_buttons = {filterButton, updateButton, closeButton};
    connect(filterButton, &QPushButton::clicked, this, &TdlgVoucherUpdate::filter);
    connect(updateButton, &QPushButton::clicked, this, &TdlgVoucherUpdate::update);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    auto *dates = new QHBoxLayout;
    dates->addWidget(new QLabel(QStringLiteral("Select Date Range : ")));
    dates->addWidget(m_from);
    dates->addWidget(new QLabel(QStringLiteral("-")));
    dates->addWidget(m_to);
    dates->addWidget(filterButton);
    dates->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_progress, 1);
    buttons->addWidget(updateButton);
    buttons->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(dates);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(900, 520);
    // Loads the lines for today's range before the dialog is shown.
    filter();
}

void TdlgVoucherUpdate::filter() {
    // The two dates are passed as picked. Whether a from date later than the to date is handled is
    // left to readLines.
    m_counter.readLines(m_from->date(), m_to->date(), &m_lines);
    showLines();
}

void TdlgVoucherUpdate::showLines() {
    // The window title carries the caption VoucherCounter builds from the number of lines read.
    setWindowTitle(VoucherCounter::caption(m_lines.size()));
    m_grid->setRowCount(int(m_lines.size()));
    for (int row = 0; row < m_lines.size(); ++row) {
        const PaymentLine &line = m_lines.at(row);
        // The cell order matches the header labels. Amounts are shown with two decimals, for
        // example 5 as "5.00".
        const QStringList cells{line.store,
                                line.counter,
                                QString::number(line.transaction),
                                QString::number(line.number),
                                formatDate(line.closeDate.date()),
                                formatNumber(line.amount, QStringLiteral("#0.00")),
                                line.voucherId,
                                line.voucherReference,
                                line.update};
        for (int column = 0; column < cells.size(); ++column)
            m_grid->setItem(row, column, new QTableWidgetItem(cells.at(column)));
    }
    m_grid->resizeColumnsToContents();
}

void TdlgVoucherUpdate::setButtonsEnabled(bool enabled) {
    for (QPushButton *button : m_buttons)
        button->setEnabled(enabled);
}

// A negative result from count() means failure: the done message is skipped, but the list is still
// reloaded so the grid shows what was stored.
void TdlgVoucherUpdate::update() {
    setButtonsEnabled(false);
    // The progress object lives only for this call, and the bar keeps its final value afterwards.
    BarProgress progress(*m_progress);
    const bool counted = m_counter.count(m_lines, progress) >= 0;
    setButtonsEnabled(true);
    if (counted)
        m_messages.information(VoucherCounter::kDone);
    filter();
}
