/*
 * Builds the package-entry form and leaves lookups and storage to the callbacks the caller passes
 * in. In add mode, leaving the code field or picking a code runs codeLeft. codeLeft fills the
 * description through Describe and, for a known package, calls Linked. OK calls Store and closes
 * only when Store returns true. Modify mode disables the code field and the picker, so only the
 * quantity set by setEntry can change.
 */
#include "stock/packages/ui/TdlgPackageMain.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

TdlgPackageMain::TdlgPackageMain(Mode mode, int quantityDecimals, Describe describe, Linked linked,
                                 Store store, QWidget *parent)
    : QDialog(parent), m_mode(mode), m_describe(std::move(describe)), m_linked(std::move(linked)),
      m_store(std::move(store)), m_code(new QLineEdit(this)), m_description(new QLineEdit(this)),
      m_quantity(new QDoubleSpinBox(this)) {
    setWindowTitle(QStringLiteral("Stock -> Package Item Maintenance"));
    m_code->setObjectName(QStringLiteral("pluCode"));
    m_description->setObjectName(QStringLiteral("description"));
    m_description->setReadOnly(true);
    m_quantity->setObjectName(QStringLiteral("quantity"));
    m_quantity->setDecimals(quantityDecimals);
    // The minimum of 0.001 keeps the quantity above zero. It starts at 1.
    m_quantity->setRange(0.001, 9999999);
    m_quantity->setValue(1);
    auto *pick = new QToolButton(this);
    pick->setText(QStringLiteral("..."));
    pick->setObjectName(QStringLiteral("pick"));
    connect(pick, &QToolButton::clicked, this, [this] {
        // Without a picker the button does nothing, and an empty pick leaves the typed code as it
        // was.
        if (!m_picker)
            return;
        const QString picked = m_picker();
        if (picked.isEmpty())
            return;
        m_code->setText(picked);
        // setText does not emit editingFinished, so the description is refreshed here by hand.
        codeLeft();
    });
    auto *codeRow = new QHBoxLayout;
    codeRow->addWidget(m_code);
    codeRow->addWidget(pick);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Plu Code"), codeRow);
    form->addRow(QStringLiteral("Description"), m_description);
    form->addRow(QStringLiteral("Quantity"), m_quantity);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TdlgPackageMain::confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_code, &QLineEdit::editingFinished, this, &TdlgPackageMain::codeLeft);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    if (mode == Mode::Modify) {
        m_code->setReadOnly(true);
        m_code->setEnabled(false);
        pick->setEnabled(false);
    }
}

void TdlgPackageMain::setEntry(const QString &code, const QString &description, double qty) {
    m_code->setText(code);
    m_description->setText(description);
    m_quantity->setValue(qty);
    m_quantity->setFocus();
}

// Leaving the code shows the package's description; in add mode a package that holds the item
// already is told at once.
void TdlgPackageMain::codeLeft() {
    // Modify mode returns before either callback is used, so a modify-mode dialog can be built
    // with empty Describe and Linked.
    if (m_mode == Mode::Modify || m_code->text().isEmpty())
        return;
    const std::optional<QString> description = m_describe(m_code->text());
    // An unknown code clears any earlier description.
    m_description->setText(description.value_or(QString()));
    if (description)
        m_linked(m_code->text());
}

void TdlgPackageMain::confirm() {
    // In add mode, OK with no code does nothing. The Linked result does not block OK, so Store
    // decides whether the entry is kept.
    if (m_mode == Mode::Add && m_code->text().isEmpty())
        return;
    if (m_store(m_code->text(), m_quantity->value()))
        accept();
}
