/*
 * A dialog editing a store's document flags, one short line edit per flag, each bound through a
 * FieldMapper to the store table's current record. The dialog never puts the record into edit
 * itself. OK posts a record still in edit; Cancel cancels the edit. Either way done logs the
 * close, just as showEvent logs the activation.
 */
#include "masters/store/ui/TdlgDocument.h"

#include "columns/MAS_STORE.h"
#include "core/ActivityLog.h"
#include "core/RunningConfig.h"
#include "data/master/MasterFile.h"
#include "data/table/Table.h"
#include "data/ui/EnterAsTab.h"
#include "data/ui/FieldMapper.h"
#include "data/ui/FileWindowHost.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One row of the dialog: its label, the store column it binds, and the text case given to the
// mapper; only Stock Production keeps text as typed.
struct DocumentFlag {
    const char *label;
    QString field;
    FieldMapper::TextCase textCase;
};

// M_TRFIN has no entry here: it is carried, copied and listed only.
const DocumentFlag kFlags[] = {
    {"Quotation", MAS_STORE::M_QUOTATION, FieldMapper::TextCase::Upper},
    {"Delivery Order", MAS_STORE::M_DELIVERY, FieldMapper::TextCase::Upper},
    {"Purchase Order", MAS_STORE::M_PURCHASE, FieldMapper::TextCase::Upper},
    {"Stock Receiving", MAS_STORE::M_RECEIVE, FieldMapper::TextCase::Upper},
    {"Stock Adjustment", MAS_STORE::M_ADJUST, FieldMapper::TextCase::Upper},
    {"Return Outwards", MAS_STORE::M_RETURN, FieldMapper::TextCase::Upper},
    {"Stock Transfer", MAS_STORE::M_TRFOUT, FieldMapper::TextCase::Upper},
    {"Stock Take", MAS_STORE::M_STKTAKE, FieldMapper::TextCase::Upper},
    {"Sales Order", MAS_STORE::M_ORDER, FieldMapper::TextCase::Upper},
    {"Stock Production", MAS_STORE::M_PRODUCE, FieldMapper::TextCase::AsTyped},
};

} // namespace

TdlgDocument::TdlgDocument(Table &store, FileWindowHost &host, QWidget *parent)
    : QDialog(parent), m_store(store), m_host(host), m_mapper(new FieldMapper(store, this)) {
    setWindowTitle(QStringLiteral("Store->Document Flag"));
    auto *grid = new QGridLayout;
    int row = 0;
    for (const DocumentFlag &flag : kFlags) {
        auto *edit = new QLineEdit;
        // Wide enough for about four average characters plus 12 pixels.
        edit->setFixedWidth(fontMetrics().averageCharWidth() * 4 + 12);
        m_mapper->bindText(edit, flag.field, flag.textCase);
        auto *label = new QLabel(QString::fromLatin1(flag.label));
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1, Qt::AlignLeft);
        // Remembers the first edit, Quotation, so showEvent can focus it.
        if (!m_first)
            m_first = edit;
        ++row;
    }
    grid->setColumnStretch(2, 1);

    auto *buttons = new QDialogButtonBox;
    m_ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    m_ok->setDefault(true);
    // Without the change right OK is disabled, which leaves Cancel and so a cancelled edit.
    m_ok->setEnabled(host.hasRight(MasterFile::kChangeRight));
    connect(buttons, &QDialogButtonBox::accepted, this, &TdlgDocument::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TdlgDocument::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    // Enter moves between fields only when the running config's enterToTab is "T".
    if (host.runningConfig().general.enterToTab == QLatin1String("T"))
        EnterAsTab::install(this);
}

void TdlgDocument::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    writeActivityLog(ActivityLog::kWindow, m_host.userCode(), windowTitle(), QString(),
                     QStringLiteral("Activate"));
    m_first->setFocus();
}

void TdlgDocument::accept() {
    // A refused save leaves the dialog open with its message, so the flags are not lost.
    if (m_store.isEditing() && !m_store.post())
        return;
    QDialog::accept();
}

void TdlgDocument::reject() {
    // The cancel runs before the dialog closes; QDialog also calls reject on Escape, so Escape
    // drops the typed flags too.
    m_store.cancel();
    QDialog::reject();
}

// QDialog's accept and reject both end in done, so the close is logged once however the dialog
// ends.
void TdlgDocument::done(int result) {
    writeActivityLog(ActivityLog::kWindow, m_host.userCode(), windowTitle(), QString(),
                     QStringLiteral("Close"));
    QDialog::done(result);
}
