/*
 * Builds the "POS Taxable Setup" window around one master file of tax slots. The constructor opens
 * the file, lets the slot rules create the slots when the file is writable, and puts a detail
 * panel with the slot form over it. The tax code picker is filled once from the sales group of
 * MAS_TAX, and the rate field stays disabled. Closing posts a slot still in edit, and keeps the
 * window open if that post is refused.
 */
#include "masters/pricing/ui/TfrmTaxable.h"

#include "columns/MAS_TAX.h"
#include "core/Messages.h"
#include "core/NumberFormat.h"
#include "data/DatabaseConnection.h"
#include "data/SqlRunner.h"
#include "data/ui/ChildWindowClose.h"
#include "data/ui/DetailPanel.h"
#include "data/ui/HostEnvironment.h"
#include "data/ui/LookupComboBox.h"
#include "ui_TaxSlotFields.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QVBoxLayout>

TfrmTaxable::TfrmTaxable(FileWindowHost &host, QWidget *parent)
    : QWidget(parent), m_host(host),
      m_file(std::make_unique<MasterFile>(TaxSetup::taxSlots(), masterFileEnvironment(host))),
      m_rules(std::make_unique<TaxSlotRules>(*m_file)),
      m_form(std::make_unique<Ui::TaxSlotFields>()) {
    setWindowTitle(QStringLiteral("POS Taxable Setup"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A failed open is reported and the window is still built; createSlots runs only on a file
    // that opened and is not read-only.
    if (!m_file->open())
        host.messages().error(m_file->errorText());
    else if (!m_file->isReadOnly())
        m_rules->createSlots();

    m_panel = new DetailPanel(QString(), *m_file, this);
    auto *fields = new QWidget;
    m_form->setupUi(fields);
    fillSalesCodes();
    m_form->rate->setEnabled(false); // taken from the sales code
    m_panel->setFields(fields);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_panel, 1);
    layout->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, [this] { closeChildWindow(this); });
    // Whenever the panel starts an edit, focus moves to the tax code picker.
    connect(m_panel, &DetailPanel::editingStarted, this, [this] { m_form->taxCode->setFocus(); });
}

// The panel shows the slots, which must outlive it.
TfrmTaxable::~TfrmTaxable() {
    // Members, m_file among them, are destroyed before the QWidget base deletes its children, so
    // the panel is deleted here while the slots it shows still exist.
    delete m_panel;
}

// The sales tax codes in code order, each with its name and rate; the list gives the value,
// typing does not.
void TfrmTaxable::fillSalesCodes() {
    SqlRunner sql(m_file->connection().database(), m_host.messages());
    auto *codes = new QStandardItemModel(this);
    sql.forEachRow(QStringLiteral("SELECT M_CODE, M_DESC, M_RATE FROM MAS_TAX WHERE M_TAX_GROUP "
                                  "= ? ORDER BY M_CODE"),
                   {TaxSetup::kSalesGroup}, [codes](const QSqlQuery &row) {
                       // Columns by position: 0 is the code, 1 the name, 2 the rate, formatted
                       // with the rate picture and right-aligned so the rates line up.
                       auto *rate = new QStandardItem(
                           formatNumber(row.value(2).toDouble(), TaxSetup::kRatePicture));
                       rate->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                       codes->appendRow({new QStandardItem(row.value(0).toString()),
                                         new QStandardItem(row.value(1).toString()), rate});
                   });
    m_form->taxCode->setModel(codes);
    m_form->taxCode->setListColumns({0, 1, 2});
    m_form->taxCode->setMinimumContentsLength(15);
    m_form->taxCode->setEditable(false);
}

// A slot still being changed is saved on closing; a refused one keeps the window open.
void TfrmTaxable::closeEvent(QCloseEvent *event) {
    Table &taxSlots = m_file->table();
    if (taxSlots.isEditing() && !taxSlots.post())
        event->ignore();
    else
        event->accept();
}
