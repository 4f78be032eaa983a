/*
 * Asks for a code and a kind of search. setSearch() fills both before the dialog opens, and the
 * caller reads code() and searchBy() after OK.
 */
#include "stock/ui/TdlgFastSearch.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TdlgFastSearch::TdlgFastSearch(QWidget *parent)
    : QDialog(parent), m_code(new QLineEdit), m_by(new QComboBox) {
    setWindowTitle(QStringLiteral("Fast Search"));
    // The entries follow StockFastSearch::choices(), so an entry's index is cast straight to By.
    m_by->addItems(StockFastSearch::choices());
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto *layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Enter Code Here : "), m_code);
    layout->addRow(QStringLiteral("Search By"), m_by);
    layout->addRow(buttons);
    // Enter says "done", from either box (see DialogDefaultButton).
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Wide enough for about thirty average characters.
    m_code->setMinimumWidth(fontMetrics().averageCharWidth() * 30);
}

QString TdlgFastSearch::code() const {
    // Spaces around the typed code are dropped.
    return m_code->text().trimmed();
}

StockFastSearch::By TdlgFastSearch::searchBy() const {
    // With no entry chosen the index is -1, which is read as the first kind.
    return StockFastSearch::By(qMax(0, m_by->currentIndex()));
}

void TdlgFastSearch::setSearch(const QString &code, StockFastSearch::By by) {
    m_code->setText(code);
    m_by->setCurrentIndex(int(by));
}
