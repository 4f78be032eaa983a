/*
 * Settings dialog over six designer pages whose tagged widgets are gathered by a SettingsBinder.
 * load reads the setting files through ConfigFiles, adds the running report switches, fills the
 * store and tax drop-downs from the databases and then shows every value. apply checks the
 * binder's values, writes them together with a rebuilt ESLSetup.ini, passes the resulting running
 * configuration to the host and logs the change. The shelf-label widgets are copied to and from
 * EslSettings by hand rather than through the binder. The constructor builds and binds the pages
 * before load shows values, and links the enabling boxes after load so dependants start in the
 * loaded state.
 */
#include "config/ui/TfrmConfigTools.h"

#include "config/AppliedSettings.h"
#include "config/ApplyChecks.h"
#include "config/ui/TdlgRecord.h"
#include "core/ActivityLog.h"
#include "core/Messages.h"
#include "core/NumberFormat.h"
#include "core/RunningConfig.h"
#include "data/DatabaseConnection.h"
#include "data/SqlRunner.h"
#include "data/ui/FileWindowHost.h"

#include "ui_EslSetupPage.h"
#include "ui_GeneralSetupPage.h"
#include "ui_PointOfSalesPage.h"
#include "ui_StockSetupPage.h"
#include "ui_SystemSetupPage.h"
#include "ui_VoucherSetupPage.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Resolved against the program folder both when read and when rebuilt.
const QString kEslFile = QStringLiteral("ESLSetup.ini");

// A box and the settings it enables; unticking it unticks dependants that are boxes too
// ("Information Center" goes with "Main Store").
struct Enabling {
    const char *box;
    QList<const char *> dependants;
};

// Each name is a binder key; a box that is not bound or is not a QCheckBox is skipped, and
// dependants that are not bound are dropped.
const QList<Enabling> kEnablings{
    {"MAIN_STORE", {"INFORMATION_CENTER"}},
    {"GENERAL_ROUNDING_CALCULATION", {"GENERAL_ROUNDING_METHOD"}},
    {"PRICE_ROUNDING_CALCULATION", {"PRICE_ROUNDING_METHOD"}},
    {"DEFAULT_POS_TAX", {"DEFAULT_POS_VALUE"}},
    {"DEFAULT_SALES_TAX", {"DEFAULT_SALES_VALUE"}},
    {"DEFAULT_PURCHASE_TAX", {"DEFAULT_PURCHASE_VALUE"}},
    {"PLU_WITH_PRICE", {"PLUPRICE_FLAG", "PLUPRICE_PRICE"}},
    {"PLU_WITH_WEIGHT", {"PLUWEIGHT_FLAG", "PLUWEIGHT_WEIGHT"}},
    {"PURCHASE_WITH_PURCHASE", {"PURCHASE_BY"}},
};

QStringList listEntries(const QListWidget *list) {
    QStringList entries;
    for (int row = 0; row < list->count(); ++row)
        entries.append(list->item(row)->text());
    return entries;
}

// Clearing first makes the entries replace, not extend, the list.
void showEntries(QListWidget *list, const QStringList &entries) {
    list->clear();
    list->addItems(entries);
}

// Moves the selected entry one place; it stays selected. Nothing moves past either end.
void moveSelected(QListWidget *list, int step) {
    // A current row that is no longer selected is left alone. Example: row 0 with step -1 gives
    // target -1, so nothing moves.
    const int row = list->currentRow();
    const int target = row + step;
    if (row < 0 || !list->currentItem()->isSelected() || target < 0 || target >= list->count())
        return;
    // Taking the item out and reinserting it at target, e.g. row 2 step 1 puts it at 3;
    // setCurrentRow keeps it selected.
    list->insertItem(target, list->takeItem(row));
    list->setCurrentRow(target);
}

// Brings every page and sub-page holding the widget to the front.
void bringToFront(QWidget *widget) {
    // A tab page sits inside the tab widget's internal stacked widget, so the tab widget is the
    // page's grandparent; every such level up the chain is switched to the page that contains the
    // widget.
    for (QWidget *child = widget; child; child = child->parentWidget()) {
        if (auto *tabs = qobject_cast<QTabWidget *>(
                child->parentWidget() ? child->parentWidget()->parentWidget() : nullptr)) {
            const int index = tabs->indexOf(child);
            if (index >= 0)
                tabs->setCurrentIndex(index);
        }
    }
}

// A drop-down list of codes whose open list shows the columns, each the given characters wide;
// the box shows and keeps the code.
QStandardItemModel *listModel(QComboBox *list, const QStringList &headers,
                              const QList<int> &widths) {
    // The model and view are children of the combo box and are deleted with it; the header count
    // sets the column count.
    auto *model = new QStandardItemModel(0, int(headers.size()), list);
    model->setHorizontalHeaderLabels(headers);
    auto *view = new QTreeView(list);
    view->setRootIsDecorated(false);
    view->setAllColumnsShowFocus(true);
    list->setModel(model);
    list->setView(view);
    // Widths are given in average characters: with 7-pixel characters, widths 10, 30 and 30 give
    // columns of 70, 210 and 210 and a 490-pixel minimum plus the scroll bar.
    const int character = list->fontMetrics().averageCharWidth();
    int total = 0;
    for (int column = 0; column < widths.size(); ++column) {
        view->setColumnWidth(column, widths.at(column) * character);
        total += widths.at(column) * character;
    }
    view->setMinimumWidth(total + view->verticalScrollBar()->sizeHint().width());
    return model;
}

void addListRow(QStandardItemModel *model, const QSqlQuery &row) {
    QList<QStandardItem *> items;
    for (int column = 0; column < model->columnCount(); ++column)
        items.append(new QStandardItem(row.value(column).toString().trimmed()));
    model->appendRow(items);
}

} // namespace

const QString TfrmConfigTools::kCaption = QStringLiteral("Configure Tools");

TfrmConfigTools::TfrmConfigTools(FileWindowHost &host, QWidget *parent)
    : QDialog(parent), m_host(host), m_files(host.programFolder()),
      m_system(std::make_unique<Ui::SystemSetupPage>()),
      m_general(std::make_unique<Ui::GeneralSetupPage>()),
      m_stock(std::make_unique<Ui::StockSetupPage>()),
      m_pos(std::make_unique<Ui::PointOfSalesPage>()),
      m_voucher(std::make_unique<Ui::VoucherSetupPage>()),
      m_esl(std::make_unique<Ui::EslSetupPage>()) {
    setObjectName(QStringLiteral("frmConfigTools"));
    setWindowTitle(kCaption);
    buildPages();
    load();
    linkEnabling();
    linkShelfLabelButtons();
}

TfrmConfigTools::~TfrmConfigTools() = default;

void TfrmConfigTools::buildPages() {
    m_pages = new QTabWidget(this);
    // setupUi must run before bind so the binder finds the designer's tagged widgets; tabs appear
    // in call order.
    auto addPage = [this](auto &ui, const QString &caption) {
        auto *page = new QWidget(m_pages);
        ui->setupUi(page);
        m_pages->addTab(page, caption);
        m_binder.bind(page);
    };
    addPage(m_system, tr("System Setup"));
    addPage(m_general, tr("General Setup"));
    addPage(m_stock, tr("Stock Setup"));
    addPage(m_pos, tr("Point Of Sales"));
    addPage(m_voucher, tr("Voucher Setup"));
    addPage(m_esl, tr("ESL Setup"));

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(tr("&OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    QPushButton *cancel = buttons->addButton(tr("&Cancel"), QDialogButtonBox::RejectRole);
    QPushButton *applyButton = buttons->addButton(tr("&Apply"), QDialogButtonBox::ApplyRole);
    QPushButton *records = buttons->addButton(tr("&Table Records"), QDialogButtonBox::ActionRole);
    ok->setObjectName(QStringLiteral("btnOk"));
    cancel->setObjectName(QStringLiteral("btnCancel"));
    applyButton->setObjectName(QStringLiteral("btnApply"));
    records->setObjectName(QStringLiteral("btnTableRecords"));
    // OK closes only when apply succeeds; otherwise the dialog stays open with the error already
    // shown.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (apply())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &TfrmConfigTools::reject);
    connect(applyButton, &QPushButton::clicked, this, &TfrmConfigTools::apply);
    connect(records, &QPushButton::clicked, this, &TfrmConfigTools::openTableRecords);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addWidget(buttons);
}

void TfrmConfigTools::load() {
    QString error;
    // A failed read is reported but loading continues with whatever values shownValues returns.
    if (!m_files.load(&error))
        m_host.messages().error(error);
    QHash<QString, QVariant> values = m_files.shownValues();
    // The report switches show what the program runs with.
    const ReportKeys &report = m_host.runningConfig().report;
    // Only "T", in either case, counts as ticked; any other text shows unticked.
    values.insert(QStringLiteral("REPORT_WITH_FILTER_CRITERIA"),
                  report.reportWithFilterCriteria.toUpper() == u"T");
    values.insert(QStringLiteral("CACHE_PAGE"), report.cachePage.toUpper() == u"T");
    // The lists are filled before show so a stored code present in the list is selected instead of
    // appended as an extra entry.
    fillStores();
    fillTaxes(m_stock->cboPosTax, QStringLiteral("POS"));
    fillTaxes(m_stock->cboSalesTax, QStringLiteral("S"));
    fillTaxes(m_stock->cboPurchaseTax, QStringLiteral("P"));
    m_binder.show(values);
    // Runs after show so the amount field already holds the loaded text.
    showPurchaseAmount();
    const QString store = m_system->cboStore->currentText();
    // A store code absent from MAS_STORE leaves the name field as shown rather than blanking it.
    if (m_storeNames.contains(store))
        m_system->edtStoreName->setText(m_storeNames.value(store));
    // The shelf-label page is read separately because none of its widgets are bound.
    showShelfLabels(EslSettings::read(IniFile(QDir(m_host.programFolder()).filePath(kEslFile))));
}

void TfrmConfigTools::fillStores() {
    DatabaseConnection connection(QStringLiteral("CoConfigSys"), DatabaseAlias::QuorSys,
                                  m_host.databaseSettings());
    // Without a connection the store list stays empty and no names are known.
    if (!connection.isOpen())
        return;
    SqlRunner runner(connection.database(), m_host.messages());
    auto *model = listModel(m_system->cboStore,
                            {tr("Code"), tr("Description"), tr("Other Description")}, {10, 30, 30});
    runner.forEachRow(
        QStringLiteral("SELECT M_CODE, M_DESC, M_ODESC FROM MAS_STORE ORDER BY M_CODE"), {},
        [this, model](const QSqlQuery &row) {
            // Names are keyed by the code as read, while the list shows the trimmed code.
            m_storeNames.insert(row.value(0).toString(), row.value(1).toString());
            addListRow(model, row);
        });
}

void TfrmConfigTools::fillTaxes(QComboBox *list, const QString &taxGroup) {
    DatabaseConnection connection(QStringLiteral("CoConfigApp"), DatabaseAlias::QuorApp,
                                  m_host.databaseSettings());
    if (!connection.isOpen())
        return;
    SqlRunner runner(connection.database(), m_host.messages());
    auto *model = listModel(list, {tr("Code"), tr("Description"), tr("Rate")}, {10, 50, 5});
    // The tax group is passed as a bound parameter, so each list holds only its group's codes.
    runner.forEachRow(
        QStringLiteral("SELECT M_CODE, M_DESC, M_RATE FROM MAS_TAX WHERE M_TAX_GROUP = ? "
                       "ORDER BY M_CODE"),
        {taxGroup}, [model](const QSqlQuery &row) { addListRow(model, row); });
}

// The "Purchase above" amount in the running amount picture.
void TfrmConfigTools::showPurchaseAmount() {
    QLineEdit *amount = m_pos->edtPurchaseAmount;
    bool number = false;
    // Text that is not a number, or an empty picture, leaves the field unchanged.
    const double value = amount->text().toDouble(&number);
    const QString picture = m_host.runningConfig().pictures.amount.picture;
    if (number && !picture.isEmpty())
        amount->setText(formatNumber(value, picture));
}

void TfrmConfigTools::showStoreName() {
    const QString store = m_system->cboStore->currentText();
    m_system->edtStoreName->setText(m_storeNames.value(store));
    // A picked store is the running store at once; the file follows at Apply.
    RunningConfig config = m_host.runningConfig();
    config.store.defaultStore = store;
    m_host.runningConfigChanged(config);
}

void TfrmConfigTools::linkEnabling() {
    for (const Enabling &enabling : kEnablings) {
        auto *box = qobject_cast<QCheckBox *>(m_binder.widget(QLatin1String(enabling.box)));
        QList<QWidget *> dependants;
        for (const char *key : enabling.dependants) {
            QWidget *widget = m_binder.widget(QLatin1String(key));
            if (widget)
                dependants.append(widget);
        }
        if (!box)
            continue;
        // The dependants are captured by value; unticking disables them and unticks dependant
        // boxes, while ticking only enables them, leaving those boxes unticked.
        auto follow = [dependants](bool ticked) {
            for (QWidget *widget : dependants) {
                widget->setEnabled(ticked);
                if (auto *dependantBox = qobject_cast<QCheckBox *>(widget); dependantBox && !ticked)
                    dependantBox->setChecked(false);
            }
        };
        // Applied once by hand because values loaded before this connect raised no toggled signal
        // here.
        follow(box->isChecked());
        connect(box, &QCheckBox::toggled, this, follow);
    }
    // activated fires only on a user pick, so the programmatic selection during load does not
    // change the running store.
    connect(m_system->cboStore, &QComboBox::activated, this, &TfrmConfigTools::showStoreName);
    connect(m_system->btnPrinter, &QPushButton::clicked, this, [this] {
        QPrinter printer;
        QPrintDialog dialog(&printer, this);
        // The field changes only when the print dialog is accepted.
        if (dialog.exec() == QDialog::Accepted)
            m_system->edtPrinter->setText(printer.printerName());
    });
    connect(m_system->btnWallpaper, &QPushButton::clicked, this, [this] {
        // The current text is the dialog's starting path; a cancelled dialog returns empty and
        // leaves the field as it was.
        const QString file =
            QFileDialog::getOpenFileName(this, QString(), m_system->edtWallpaper->text());
        if (!file.isEmpty())
            m_system->edtWallpaper->setText(file);
    });
    connect(m_pos->btnPurchaseFile, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(
            this, QString(), m_pos->edtPurchaseFile->text(), tr("Text files (*.txt)"));
        if (!file.isEmpty())
            m_pos->edtPurchaseFile->setText(file);
    });
}

void TfrmConfigTools::linkShelfLabelButtons() {
    Ui::EslSetupPage &esl = *m_esl;
    // The page is captured by reference; m_esl lives as long as the dialog, so the reference stays
    // valid for every click. A field already in the selected list is not added twice.
    connect(esl.btnAddField, &QPushButton::clicked, this, [&esl] {
        const QListWidgetItem *item = esl.lstDatabaseFields->currentItem();
        if (item && esl.lstSelectedFields->findItems(item->text(), Qt::MatchExactly).isEmpty())
            esl.lstSelectedFields->addItem(item->text());
    });
    connect(esl.btnAddAllFields, &QPushButton::clicked, this, [&esl] {
        for (const QString &field : listEntries(esl.lstDatabaseFields)) {
            if (esl.lstSelectedFields->findItems(field, Qt::MatchExactly).isEmpty())
                esl.lstSelectedFields->addItem(field);
        }
    });
    connect(esl.btnRemoveField, &QPushButton::clicked, this,
            [&esl] { delete esl.lstSelectedFields->currentItem(); });
    connect(esl.btnRemoveAllFields, &QPushButton::clicked, esl.lstSelectedFields,
            &QListWidget::clear);
    connect(esl.btnSelectedUp, &QPushButton::clicked, this,
            [&esl] { moveSelected(esl.lstSelectedFields, -1); });
    connect(esl.btnSelectedDown, &QPushButton::clicked, this,
            [&esl] { moveSelected(esl.lstSelectedFields, 1); });
    connect(esl.btnBatchUp, &QPushButton::clicked, this,
            [&esl] { moveSelected(esl.lstBatchFields, -1); });
    connect(esl.btnBatchDown, &QPushButton::clicked, this,
            [&esl] { moveSelected(esl.lstBatchFields, 1); });
    // The column names of a query with at least one row.
    auto columnNames = [this](const QString &sql) {
        // Each call opens its own connection on the application database.
        QStringList names;
        DatabaseConnection connection(QStringLiteral("CoConfigEsl"), DatabaseAlias::QuorApp,
                                      m_host.databaseSettings());
        QSqlQuery query(connection.database());
        // Names are returned only when the query yields a row, so an empty table gives an empty
        // list, which clears the target list.
        if (connection.isOpen() && query.exec(sql) && query.next()) {
            for (int column = 0; column < query.record().count(); ++column)
                names.append(query.record().fieldName(column).trimmed());
        }
        return names;
    };
    // Replaces the whole field list with the current stock columns plus M_PRICE.
    connect(esl.btnRefreshDatabaseFields, &QPushButton::clicked, this, [&esl, columnNames] {
        showEntries(
            esl.lstDatabaseFields,
            columnNames(QStringLiteral("SELECT MAS_STOCK.*, '0' as M_PRICE FROM MAS_STOCK ")));
    });
    connect(esl.btnRefreshEan, &QPushButton::clicked, this, [&esl, columnNames] {
        // The combo is cleared first so only the two fresh column names remain.
        esl.cboEan->clear();
        esl.cboEan->addItems(
            columnNames(QStringLiteral("SELECT S_PLUCODE,S_BARCODE  FROM MAS_STOCK_SHELFTAG")));
    });
}

void TfrmConfigTools::showShelfLabels(const EslSettings &settings) {
    Ui::EslSetupPage &esl = *m_esl;
    showEntries(esl.lstDatabaseFields, settings.databaseFields);
    showEntries(esl.lstSelectedFields, settings.selectedFields);
    showEntries(esl.lstBatchFields, settings.batchFields);
    esl.edtTagId->setText(settings.fieldTagId);
    esl.cboEan->clear();
    // An empty EAN field leaves the combo empty, so it reads back as empty text.
    if (!settings.fieldEan.isEmpty())
        esl.cboEan->addItem(settings.fieldEan);
    const int direction = esl.cboDirection->findText(settings.fieldDirection);
    // A direction missing from the designer's list is appended so setCurrentText can select it.
    if (direction < 0)
        esl.cboDirection->addItem(settings.fieldDirection);
    esl.cboDirection->setCurrentText(settings.fieldDirection);
    esl.edtShelfId->setText(settings.fieldShelfId);
    esl.edtLocPos->setText(settings.locPos);
    esl.edtLocBatch->setText(settings.locBatch);
    esl.edtPosDelimited->setText(settings.posDelimited);
    esl.edtPosPrefix->setText(settings.posPrefix);
    esl.edtPosType->setText(settings.posType);
    esl.edtPosDateFormat->setText(settings.posDateFormat);
    esl.edtBatchDelimited->setText(settings.batchDelimited);
    esl.edtBatchFilename->setText(settings.batchFilename);
    esl.edtBatchType->setText(settings.batchType);
}

// Reverses showShelfLabels field by field; the combos give their current text.
EslSettings TfrmConfigTools::shownShelfLabels() const {
    const Ui::EslSetupPage &esl = *m_esl;
    EslSettings settings;
    settings.databaseFields = listEntries(esl.lstDatabaseFields);
    settings.selectedFields = listEntries(esl.lstSelectedFields);
    settings.batchFields = listEntries(esl.lstBatchFields);
    settings.fieldTagId = esl.edtTagId->text();
    settings.fieldEan = esl.cboEan->currentText();
    settings.fieldDirection = esl.cboDirection->currentText();
    settings.fieldShelfId = esl.edtShelfId->text();
    settings.locPos = esl.edtLocPos->text();
    settings.locBatch = esl.edtLocBatch->text();
    settings.posDelimited = esl.edtPosDelimited->text();
    settings.posPrefix = esl.edtPosPrefix->text();
    settings.posType = esl.edtPosType->text();
    settings.posDateFormat = esl.edtPosDateFormat->text();
    settings.batchDelimited = esl.edtBatchDelimited->text();
    settings.batchFilename = esl.edtBatchFilename->text();
    settings.batchType = esl.edtBatchType->text();
    return settings;
}

// The file rebuilt from what the page shows: its keys and no other. A file that exists but
// could not be read refuses to be saved over, and with it the whole Apply.
std::unique_ptr<IniFile> TfrmConfigTools::rebuiltShelfLabels() const {
    auto ini = std::make_unique<IniFile>(QDir(m_host.programFolder()).filePath(kEslFile));
    // Cleared so keys of the old file that the page no longer writes do not survive in the rebuilt
    // content.
    ini->clear();
    shownShelfLabels().writeTo(*ini);
    return ini;
}

bool TfrmConfigTools::apply() {
    // A refusal names the key of the widget to focus along with the message.
    const ApplyRefusal refusal = checkBeforeApply(m_binder.values());
    if (refusal.refused()) {
        // bringToFront switches tabs so the focused widget is visible; a key with no bound widget
        // only gets the message.
        if (QWidget *focus = m_binder.widget(refusal.focusKey)) {
            bringToFront(focus);
            focus->setFocus();
        }
        m_host.messages().error(refusal.message);
        return false;
    }
    // Every key the window shows is written, and the three files together or not at all.
    QString error;
    const std::unique_ptr<IniFile> shelfLabels = rebuiltShelfLabels();
    // The rebuilt shelf-label file is passed as an extra file written alongside the two setting
    // files.
    if (!m_files.write(m_binder.values(), &error, {shelfLabels.get()})) {
        m_host.messages().error(error);
        return false;
    }
    // The running configuration is rebuilt from the current one and the Register and Setup files
    // just written.
    m_host.runningConfigChanged(appliedRunningConfig(m_host.runningConfig(),
                                                     m_files.file(SettingFile::Register),
                                                     m_files.file(SettingFile::Setup)));
    writeActivityLog(ActivityLog::kRecord, m_host.userCode(), kCaption,
                     QStringLiteral("Setting Changed"), QStringLiteral("Post"));
    return true;
}

void TfrmConfigTools::openTableRecords() {
    // Modal and local: it is destroyed as soon as exec returns.
    TdlgRecord dialog(m_host.databaseSettings(), m_host.userCode(), m_host.messages(), this);
    dialog.exec();
}

void TfrmConfigTools::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Only the first show logs activation and resets the tabs.
    if (m_activated)
        return;
    m_activated = true;
    writeActivityLog(ActivityLog::kWindow, m_host.userCode(), kCaption, QString(),
                     QStringLiteral("Activate"));
    m_pages->setCurrentIndex(0);
    // The sub-tab widgets of five pages are reset; the voucher page is not in this list.
    for (QTabWidget *subPages : {m_system->tabSystem, m_general->tabGeneral, m_stock->tabStock,
                                 m_pos->tabPos, m_esl->tabEsl})
        subPages->setCurrentIndex(0);
}

void TfrmConfigTools::done(int result) {
    // Logged on every close, after OK as well as Cancel.
    writeActivityLog(ActivityLog::kWindow, m_host.userCode(), kCaption, QString(),
                     QStringLiteral("Close"));
    QDialog::done(result);
}
