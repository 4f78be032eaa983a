/*
 * Builds a dialog that adds stores to the current promotion one at a time. The editable combo
 * lists MAS_STORE codes with their descriptions, and as its text changes the store name from
 * PromotionRules shows beside it. OK, or Enter in the code, asks the rules to add the typed store.
 * The combo clears and the status line reports success only when the store is added, so the dialog
 * stays open for further stores until Quit.
 */
#include "promotion/ui/TdlgPromotionStore.h"

#include "data/DatabaseConnection.h"
#include "data/ui/CodeListModel.h"
#include "data/ui/LookupComboBox.h"
#include "promotion/PromotionRules.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TdlgPromotionStore::TdlgPromotionStore(PromotionRules &rules, QWidget *parent)
    : QDialog(parent), m_rules(rules), m_store(new LookupComboBox), m_name(new QLabel),
      m_status(new QLabel) {
    setWindowTitle(QStringLiteral("Promotion Store"));
    auto *stores = new CodeListModel(rules.stores().connection().database(),
                                     QStringLiteral("MAS_STORE"), this);
    // Filled in code order; index -1 follows, so no row is chosen and the field starts empty.
    stores->fill(CodeList::Order::ByCode);
    m_store->setModel(stores);
    m_store->setListColumns({CodeListModel::Code, CodeListModel::Description});
    m_store->setEditable(true);
    m_store->setMinimumContentsLength(8);
    m_store->setCurrentIndex(-1);
    // Every text change, typed or chosen, looks the name up again through the rules.
    connect(m_store, &QComboBox::currentTextChanged, this,
            [this](const QString &code) { m_name->setText(m_rules.storeName(code)); });
    // Enter in the code field adds the store as OK does.
    connect(m_store->lineEdit(), &QLineEdit::returnPressed, this, &TdlgPromotionStore::confirm);

    // Room for a store's whole description, which arrives after the dialog has its size.
    constexpr int descriptionLength = 40;
    // About 40 average characters wide, fixed before any name arrives.
    m_name->setMinimumWidth(m_name->fontMetrics().averageCharWidth() * descriptionLength);
    auto *page = new QGroupBox(QStringLiteral("Select Store"));
    auto *row = new QHBoxLayout(page);
    row->addWidget(new QLabel(QStringLiteral("Store : ")));
    row->addWidget(m_store);
    row->addWidget(m_name, 1);
    auto *buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setAutoDefault(false);
    buttons->addButton(QStringLiteral("Quit"), QDialogButtonBox::RejectRole)->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &TdlgPromotionStore::confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(page);
    layout->addWidget(m_status);
    layout->addWidget(buttons);
}

void TdlgPromotionStore::confirm() {
    // The old status is cleared first, so a refused store leaves no stale success message.
    m_status->clear();
    if (m_rules.addStore(m_store->currentText()) != PromotionRules::StoreAddition::Added)
        return;
    // Both the index and the edit text are reset so the field is truly empty; the cleared text
    // also refreshes the name label through currentTextChanged.
    m_store->setCurrentIndex(-1);
    m_store->setEditText({});
    m_status->setText(PromotionRules::kStoreAdded);
}
