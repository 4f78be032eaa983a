/*
 * A two-page wizard that adds vouchers by range. The first page collects the prefix, reference,
 * amount or total, expiry, status and quantity. "Next >>" runs these through VoucherNumbering and
 * VoucherRange::generate and shows the candidates on the second page with a pass/error tally.
 * "<Done>" asks for confirmation, then hands the generated list and the form values to
 * VoucherRange::add, closing as accepted on success. A single button serves both steps and chooses
 * its action by the stacked page index. The settings can hide the amount row or the total row, and
 * a hidden row is filled with 0.
 */
#include "masters/voucher/ui/TdlgVoucherAddRange.h"

#include "core/Messages.h"
#include "core/NumberFormat.h"
#include "data/ui/DialogProgress.h"
#include "masters/voucher/VoucherStatus.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Both captions are shared by next() and back(), so the one button's text always matches the page
// it acts on.
const QString kNext = QStringLiteral("Next >>");
const QString kDone = QStringLiteral("<Done>");

// The validator is parented to the page, so it is deleted with the page. The line edit gets its
// parent only when the form adds it. The pattern limits which characters can be typed, and an
// empty text still passes.
QLineEdit *numberInput(QWidget *parent, const QString &characters) {
    auto *input = new QLineEdit;
    input->setValidator(new QRegularExpressionValidator(QRegularExpression(characters), parent));
    return input;
}

} // namespace

// Page 0 must be the input step and page 1 the list step. The index check in the Next handler, and
// the indices set in next() and back(), rely on this order.
TdlgVoucherAddRange::TdlgVoucherAddRange(QSqlDatabase db, const VoucherSettings &settings,
                                         const QString &storeCode, Messages &messages,
                                         QWidget *parent)
    : QDialog(parent), m_settings(settings), m_storeCode(storeCode), m_messages(messages),
      m_range(db, messages), m_steps(new QStackedWidget) {
    setWindowTitle(QStringLiteral("Add by Range"));
    m_steps->addWidget(createInputStep());
    m_steps->addWidget(createListStep());
    m_back = new QPushButton(QStringLiteral("<< Back"));
    m_next = new QPushButton(kNext);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    connect(m_back, &QPushButton::clicked, this, &TdlgVoucherAddRange::back);
    // On the input page the button generates the list; on the list page it adds the vouchers.
    connect(m_next, &QPushButton::clicked, this, [this] {
        if (m_steps->currentIndex() == 0)
            next();
        else
            done();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_back);
    buttons->addWidget(m_next);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_steps);
    layout->addLayout(buttons);
    // The dialog starts on the input page, where there is nothing to go back to.
    m_back->setEnabled(false);
    resize(640, 480);
}

QWidget *TdlgVoucherAddRange::createInputStep() {
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    m_prefix = numberInput(page, QStringLiteral("[0-9]*"));
    m_prefix->setMaxLength(10);
    m_reference = new QLineEdit;
    m_reference->setMaxLength(40);
    // The pattern admits any run of digits and dots, so text like "1.2.3" can be typed. The
    // handler below only reformats text that reads as an amount.
    m_amount = numberInput(page, QStringLiteral("[0-9.]*"));
    // Shown as an amount on leaving; a blank amount is 0. Text that is no amount stays as typed,
    // for "Next >>" to refuse.
    connect(m_amount, &QLineEdit::editingFinished, this, [this] {
        // A text read as 1250 cents is shown as "12.50", and a blank field becomes "0.00". When
        // cents() gives no value, the typed text is left unchanged.
        const QString text = m_amount->text().trimmed();
        const std::optional<qint64> cents =
            text.isEmpty() ? std::optional<qint64>(0) : VoucherNumbering::cents(text);
        if (cents)
            m_amount->setText(formatNumber(double(*cents) / 100.0, QStringLiteral("#0.00")));
    });
    m_total = numberInput(page, QStringLiteral("[0-9]*"));
    m_checkExpiry = new QComboBox;
    m_checkExpiry->addItems({QStringLiteral("True"), QStringLiteral("False")});
    // Index 1 is "False", so expiry checking starts off. done() sends true only for index 0.
    m_checkExpiry->setCurrentIndex(1);
    m_expiry = new QDateEdit(QDate::currentDate());
    m_expiry->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_expiry->setCalendarPopup(true);
    m_status = new QComboBox;
    // The item data holds the stored code, which done() sends; the item text is what is shown.
    for (const VoucherStatus &status : VoucherStatus::all())
        m_status->addItem(status.text, status.code);
    m_quantity = numberInput(page, QStringLiteral("[0-9]*"));
    form->addRow(QStringLiteral("Prefix Number (Max. 10 digits) : "), m_prefix);
    form->addRow(QStringLiteral("Reference : "), m_reference);
    form->addRow(QStringLiteral("Amount : "), m_amount);
    form->addRow(QStringLiteral("Total Count : "), m_total);
    form->addRow(QStringLiteral("Check Expiry Date : "), m_checkExpiry);
    form->addRow(QStringLiteral("Expiry Date : "), m_expiry);
    form->addRow(QStringLiteral("Status : "), m_status);
    form->addRow(QStringLiteral("Voucher Quantity Add : "), m_quantity);
    // Counted vouchers have no amount, value vouchers no total: the hidden input holds 0.
    if (!m_settings.showsAmount()) {
        m_amount->setText(QStringLiteral("0"));
        form->setRowVisible(m_amount, false);
    }
    if (!m_settings.showsCounts()) {
        m_total->setText(QStringLiteral("0"));
        form->setRowVisible(m_total, false);
    }
    return page;
}

QWidget *TdlgVoucherAddRange::createListStep() {
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    // Four columns, matching the four cells showList() fills for each voucher.
    m_list = new QTableWidget(0, 4);
    m_list->setHorizontalHeaderLabels({QStringLiteral("No."), QStringLiteral("Voucher ID"),
                                       QStringLiteral("Reference"), QStringLiteral("Validate")});
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_summary = new QLabel;
    layout->addWidget(m_list);
    layout->addWidget(m_summary);
    return page;
}

// Collects the raw texts exactly as typed. Any check on them is made later, by VoucherNumbering
// and generate().
VoucherRangeInput TdlgVoucherAddRange::input() const {
    return {m_prefix->text(), m_reference->text(), m_amount->text(), m_total->text(),
            m_quantity->text()};
}

// m_generated is replaced even when the result is empty. In that case the dialog stays on the
// input page, and the earlier list is no longer held.
void TdlgVoucherAddRange::next() {
    DialogProgress progress(this);
    m_generated = m_range.generate(VoucherNumbering(m_settings, input()), progress);
    if (m_generated.isEmpty())
        return;
    showList();
    m_steps->setCurrentIndex(1);
    m_back->setEnabled(true);
    m_next->setText(kDone);
}

void TdlgVoucherAddRange::showList() {
    // One row per generated voucher, and passes are counted for the summary. For example, 10
    // vouchers with 8 passes give "Total : 10    Pass : 8    ERR : 2".
    m_list->setRowCount(int(m_generated.size()));
    int passes = 0;
    for (int row = 0; row < m_generated.size(); ++row) {
        const GeneratedVoucher &voucher = m_generated.at(row);
        // The reference is read from the input field at list time and is the same on every row.
        const QStringList cells{QString::number(voucher.number), voucher.id, m_reference->text(),
                                voucher.validation()};
        for (int column = 0; column < cells.size(); ++column)
            m_list->setItem(row, column, new QTableWidgetItem(cells.at(column)));
        passes += voucher.pass ? 1 : 0;
    }
    m_list->resizeColumnsToContents();
    m_summary->setText(QStringLiteral("Total : %1    Pass : %2    ERR : %3")
                           .arg(m_generated.size())
                           .arg(passes)
                           .arg(m_generated.size() - passes));
}

// m_generated is kept here; only the next "Next >>" replaces it.
void TdlgVoucherAddRange::back() {
    m_steps->setCurrentIndex(0);
    m_back->setEnabled(false);
    m_next->setText(kNext);
}

// Nothing is written unless the user confirms. The form values are read only after that.
void TdlgVoucherAddRange::done() {
    if (!m_messages.confirm(VoucherRange::kQuestion, Messages::QuestionIcon::Information))
        return;
    // checkExpiry is true only for "True" at index 0. The status is the stored code from the item
    // data, and the store is the one given at construction.
    const VoucherRangeValues values{m_reference->text(), m_amount->text(),
                                    m_total->text(),     m_checkExpiry->currentIndex() == 0,
                                    m_expiry->date(),    m_status->currentData().toString(),
                                    m_storeCode};
    DialogProgress progress(this);
    // The dialog closes as accepted only when add() succeeds, which is what makes the caller
    // refresh. When add() fails, the dialog stays on the list page.
    if (m_range.add(m_generated, values, progress))
        accept();
}
