/*
 * Shows the sales and purchase tax codes of MAS_TAX on two tabs, each page owning its own file and
 * TaxCodeRules for one group. A label under the tabs shows the record count of the tab in view.
 * The count is refreshed when the window is shown, when the tab changes and when either file's
 * contents change. Closing first posts any code still being edited.
 */
#include "masters/pricing/ui/TfrmTaxMaster.h"

#include "core/Messages.h"
#include "data/ui/ChildWindowClose.h"
#include "data/ui/DetailPanel.h"
#include "data/ui/HostEnvironment.h"
#include "ui_TaxCodeFields.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TfrmTaxMaster::TfrmTaxMaster(FileWindowHost &host, QWidget *parent)
    : QWidget(parent), m_host(host), m_tabs(new QTabWidget(this)), m_recordCount(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Tax Master Setup"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_tabs->addTab(createPage(m_pages[0], TaxSetup::kSalesGroup), QStringLiteral("Sales Tax Code"));
    m_tabs->addTab(createPage(m_pages[1], TaxSetup::kPurchaseGroup),
                   QStringLiteral("Purchase Tax Code"));
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_recordCount);
    bottom->addStretch();
    bottom->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(bottom);
    connect(close, &QPushButton::clicked, this, [this] { closeChildWindow(this); });
    connect(m_tabs, &QTabWidget::currentChanged, this, &TfrmTaxMaster::countRecords);
}

// The panels show the codes, which must outlive them.
TfrmTaxMaster::~TfrmTaxMaster() {
    delete m_tabs;
}

QWidget *TfrmTaxMaster::createPage(Page &page, const QString &group) {
    // Each page gets its own MasterFile on the host's environment, so the two tabs filter and edit
    // separately.
    page.file = std::make_unique<MasterFile>(TaxSetup::taxCodes(), masterFileEnvironment(m_host));
    page.rules = std::make_unique<TaxCodeRules>(*page.file, group);
    // A file that fails to open is reported, and the page is still built.
    if (!page.file->open())
        m_host.messages().error(page.file->errorText());
    page.panel = new DetailPanel(QString(), *page.file);
    auto *fields = new QWidget;
    Ui::TaxCodeFields form;
    // The form is local and only its widgets live on inside fields, so the code edit's pointer is
    // taken before the form goes.
    form.setupUi(fields);
    page.panel->setFields(fields);
    QLineEdit *code = form.taxCode;
    // The edit is the connection's context, so the connection ends when the field is destroyed.
    connect(page.panel, &DetailPanel::editingStarted, code, [code] { code->setFocus(); });
    // The count follows every post, delete and refresh.
    connect(&page.file->table(), &Table::contentChanged, this, &TfrmTaxMaster::countRecords);
    return page.panel;
}

void TfrmTaxMaster::countRecords() {
    // Any index other than 1, including -1 when no tab is current, counts the sales page.
    const MasterFile &shown = *m_pages[m_tabs->currentIndex() == 1 ? 1 : 0].file;
    m_recordCount->setText(QStringLiteral("Total Record : ") +
                           QString::number(shown.table().recordCount()));
}

void TfrmTaxMaster::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    countRecords();
}

// A code still being typed is saved on closing; a refused one keeps the window open.
void TfrmTaxMaster::closeEvent(QCloseEvent *event) {
    for (Page &page : m_pages) {
        Table &codes = page.file->table();
        // Pages are tried in tab order. The first failed post stops the close and leaves later
        // pages unposted.
        if (codes.isEditing() && !codes.post()) {
            event->ignore();
            return;
        }
    }
    event->accept();
}
