/*
 * Builds and runs the stock item's edit page: a header, tabbed sub-pages created from form
 * classes, coded combo boxes, tax pickers, and two detail grids for supplier links and store
 * reorder levels. The other slots here use the form pointers that createEditPage fills, so it has
 * to run first. bindPickers ties the brand, category, group, department and unit pickers to the
 * item's fields. itemChanged refreshes the shown values from the current item and its stock
 * movement, and eventFilter enforces the type-change rule and the pick-only pickers. Photo, tax
 * and supplier actions hand their data changes to the stock module.
 */
#include "columns/MAS_STOCK.h"
#include "columns/MAS_STOCK_REORD.h"
#include "columns/MAS_STOCK_SUPP.h"
#include "columns/MAS_SUPPLIER.h"
#include "core/Messages.h"
#include "core/RunningConfig.h"
#include "data/DatabaseConnection.h"
#include "data/SqlRunner.h"
#include "data/ui/CodePickers.h"
#include "data/ui/DetailPanel.h"
#include "data/ui/FieldMapper.h"
#include "data/ui/FileWindowHost.h"
#include "data/ui/HostEnvironment.h"
#include "data/ui/LookupComboBox.h"
#include "data/ui/TdlgTrimmingSearch.h"
#include "stock/StockFieldPictures.h"
#include "stock/StockSettings.h"
#include "stock/TdmStock.h"
#include "stock/browse/StockCommandRules.h"
#include "stock/browse/StockTaxTexts.h"
#include "stock/details/ReorderLevelRules.h"
#include "stock/items/ItemStatus.h"
#include "stock/items/StockLinkage.h"
#include "stock/ui/TfrmStock.h"
#include "ui_StockDataPage.h"
#include "ui_StockHeader.h"
#include "ui_StockInformationPage.h"
#include "ui_StockMorePage.h"
#include "ui_StockPricePage.h"
#include "ui_StockReorderPage.h"
#include "ui_StockSupplierPage.h"
#include "ui_StockTaxPage.h"
#include <QFileDialog>
#include <QKeyEvent>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// These names serve both as calculated fields on the supplier-link rows and as grid column fields,
// so the two uses must match.
const QString kSupplierDescription = QStringLiteral("SUPPLIER_DESC");
const QString kSupplierConsignmentRate = QStringLiteral("SUPPLIER_CONS_RATE");
const QString kSupplierMemo = QStringLiteral("SUPPLIER_MEMO");

const QList<std::pair<QString, QString>> &typeChoices() {
    // Each pair is the shown text and the code stored in M_TYPE. For example, picking Plu With
    // Weight stores PW.
    static const QList<std::pair<QString, QString>> choices = {
        {"Normal Item", "NM"},        {"Attribute & Size", "CS"}, {"Un-Countable Package", "HM"},
        {"Countable Package", "CP"},  {"Plu With Price", "PP"},   {"Plu With Weight", "PW"},
        {"Non Inventory Item", "SI"}, {"Non Found PLU", "NF"}};
    return choices;
}

} // namespace

// A list of display texts whose field keeps a code: the model's second column.
void TfrmStock::setCodedChoices(QComboBox *combo,
                                const QList<std::pair<QString, QString>> &choices) {
    // The model is owned by the combo. The combo shows column 0, and the valueColumn property
    // marks column 1 as the column that holds the stored code.
    auto *model = new QStandardItemModel(combo);
    for (const auto &[text, code] : choices)
        model->appendRow({new QStandardItem(text), new QStandardItem(code)});
    combo->setModel(model);
    combo->setModelColumn(0);
    combo->setProperty("valueColumn", 1);
}

// Codes of a tax group with their description and rate, code first.
void TfrmStock::fillTaxCodes(QComboBox *picker, const QString &group) {
    auto *model = new QStandardItemModel(picker);
    SqlRunner(module().connection().database())
        .forEachRow(
            QStringLiteral("SELECT M_CODE, M_DESC, M_RATE FROM MAS_TAX WHERE M_TAX_GROUP = ? "
                           "ORDER BY M_CODE"),
            {group}, [model](const QSqlQuery &row) {
                model->appendRow({new QStandardItem(row.value(0).toString()),
                                  new QStandardItem(row.value(1).toString()),
                                  new QStandardItem(QString::number(row.value(2).toDouble()))});
            });
    picker->setModel(model);
}

QWidget *TfrmStock::createEditPage() {
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    m_headerPanel = new QWidget;
    m_header = std::make_unique<Ui::StockHeader>();
    m_header->setupUi(m_headerPanel);
    layout->addWidget(m_headerPanel);
    m_subPages = new QTabWidget;
    layout->addWidget(m_subPages, 1);

    // addPage works out the form type from the unique_ptr member, creates the form, builds its
    // widget and appends it as a tab. The order of these calls therefore fixes each tab's index.
    const auto addPage = [this](auto &form, const QString &caption) {
        using Form = typename std::remove_reference_t<decltype(form)>::element_type;
        form = std::make_unique<Form>();
        auto *widget = new QWidget;
        form->setupUi(widget);
        m_subPages->addTab(widget, caption);
        return widget;
    };
    addPage(m_information, QStringLiteral(" Information [1] "));
    addPage(m_prices, QStringLiteral(" Price Level [2] "));
    addPage(m_taxes, QStringLiteral("Tax Setting [3]"));
    addPage(m_suppliers, QStringLiteral("Supplier Link [4]"));
    addPage(m_more, QStringLiteral("More Setting  [5]"));
    addPage(m_reorder, QStringLiteral("Store Reorder Level [6]"));
    addPage(m_data, QStringLiteral("Stock Data [7]"));
    // An empty tab is added and hidden at the ShelfTags index.
    m_subPages->addTab(new QWidget, QStringLiteral("Shelf Tag Link [8]"));
    m_subPages->setTabVisible(ShelfTags, false);

    setCodedChoices(m_header->type, typeChoices());
    // The filter lets eventFilter stop the type list from opening when a saved item may not change
    // type.
    m_header->type->installEventFilter(this);
    setCodedChoices(m_more->consignmentStock, {{"True", "T"}, {"False", "F"}});
    fillTaxCodes(m_taxes->purchaseTax, QStringLiteral("P"));
    fillTaxCodes(m_taxes->salesTax, QStringLiteral("S"));
    for (LookupComboBox *picker : {m_taxes->purchaseTax, m_taxes->salesTax}) {
        picker->setListColumns({0, 1, 2});
        picker->setMinimumContentsLength(8);
    }
    // The field properties tie these coded combos to their MAS_STOCK columns.
    m_header->type->setProperty("field", MAS_STOCK::M_TYPE);
    m_more->consignmentStock->setProperty("field", MAS_STOCK::M_CONS_FLAG);
    // Pictures are applied per table: the whole page against MAS_STOCK, then the supplier and
    // reorder rows against their own tables.
    applyPictures(page, QStringLiteral("MAS_STOCK"));
    applyPictures(m_suppliers->supplierRow, QStringLiteral("MAS_STOCK_SUPP"));
    applyPictures(m_reorder->reorderRow, QStringLiteral("MAS_STOCK_REORD"));

    // The price tab is filled now that its form exists.
    createPricePage();
    // The supplier's own description and consignment rate beside its code.
    const auto supplierColumn = [this](const QString &column) {
        // The column name is built into the SQL text, while the row's supplier code goes in as a
        // bound parameter. value(0) takes the first column of the row that is found.
        return [this, column](const RecordValues &row) {
            return m_sql
                ->firstRow(
                    QStringLiteral("SELECT %1 FROM MAS_SUPPLIER WHERE M_CODE = ?").arg(column),
                    {row.value(MAS_STOCK_SUPP::M_SUPPLIER)})
                .value(0);
        };
    };
    module().supplierLinks().addCalculatedField(kSupplierDescription,
                                                supplierColumn(MAS_SUPPLIER::M_DESC));
    module().supplierLinks().addCalculatedField(kSupplierConsignmentRate,
                                                supplierColumn(MAS_SUPPLIER::M_CONS_RATE));
    // Grids read no memos with their rows; the memo column reads each shown row's own.
    module().supplierLinks().addCalculatedField(kSupplierMemo, [this](const RecordValues &row) {
        // The lookup is keyed by both link id and supplier, so each row gets only its own memo.
        return m_sql
            ->firstRow(
                QStringLiteral("SELECT M_MEMO FROM MAS_STOCK_SUPP WHERE M_PLULINKID = ? "
                               "AND M_SUPPLIER = ?"),
                {row.value(MAS_STOCK_SUPP::M_PLULINKID), row.value(MAS_STOCK_SUPP::M_SUPPLIER)})
            .value(0);
    });
    // Each column gives a field, a caption, a width and an optional display format. The calculated
    // supplier fields appear next to the stored ones.
    createDetailPage(m_suppliers->supplierRow, m_suppliers->supplierGridPlace,
                     module().supplierLinks(),
                     {{MAS_STOCK_SUPP::M_SUPPLIER, "Supplier", 6},
                      {kSupplierDescription, "Description", 20},
                      {kSupplierConsignmentRate, "Cons. Rate", 6, "#,##0.00"},
                      {MAS_STOCK_SUPP::M_ORDERCOST, "Order Cost", 9, "#,##0.00"},
                      {MAS_STOCK_SUPP::M_ORDERCOST2, "Effect Cost", 9, "#,##0.00"},
                      {MAS_STOCK_SUPP::M_COSTDATE2, "Effect Date", 10},
                      {MAS_STOCK_SUPP::M_SPCORDERCOST, "Offer Cost", 9, "#,##0.00"},
                      {MAS_STOCK_SUPP::M_DATEFROM, "Date From", 10},
                      {MAS_STOCK_SUPP::M_DATETO, "Date To", 10},
                      {kSupplierMemo, "Memo", 30}},
                     m_supplierMapper);
    // Reorder quantities use the quantity picture from the pricing settings, so the grid shows the
    // same decimals as elsewhere.
    const QString quantity =
        StockFieldPictures::picture(StockPicture::Quantity, module().settings().pricing)
            .standardPicture;
    createDetailPage(m_reorder->reorderRow, m_reorder->reorderGridPlace, module().reorderLevels(),
                     {{MAS_STOCK_REORD::M_STORE, "Store", 6},
                      {ReorderLevelRules::kStoreDescription, "Description", 20},
                      {MAS_STOCK_REORD::M_ORDQTY, "Re-order Level", 8, quantity},
                      {MAS_STOCK_REORD::M_NORMLEVL, "Normal Order", 8, quantity},
                      {MAS_STOCK_REORD::M_MINLEVEL, "Min Level", 8, quantity},
                      {MAS_STOCK_REORD::M_MAXLEVEL, "Max Level", 8, quantity}},
                     m_reorderMapper);
    connect(m_subPages, &QTabWidget::currentChanged, this, &TfrmStock::subPageChosen);
    // Only the page shown decides how wide the edit page must be, not the widest of all.
    const auto sizeByCurrentPage = [this](int current) {
        // Columns outside the current page get Ignored in both directions.
        for (int i = 0; i < m_subPages->count(); ++i)
            m_subPages->widget(i)->setSizePolicy(
                i == current ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                i == current ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    };
    connect(m_subPages, &QTabWidget::currentChanged, this, sizeByCurrentPage);
    // This is applied once now, because currentChanged does not fire for the tab that is current
    // at start.
    sizeByCurrentPage(m_subPages->currentIndex());
    return page;
}

// Each detail table gets its own MasterFile, kept alive in m_detailFiles for as long as the panel
// uses it. The panel's mapper is returned through the mapper reference, which is how
// m_supplierMapper, m_reorderMapper and m_priceMapper are set.
DetailPanel *TfrmStock::createDetailPage(QWidget *fields, QWidget *gridPlace, Table &rows,
                                         const QList<GridColumn> &columns, FieldMapper *&mapper) {
    MasterFileDefinition definition;
    definition.caption = caption();
    definition.tableName = rows.definition().name;
    definition.gridColumns = columns;
    m_detailFiles.push_back(std::make_unique<MasterFile>(definition, masterFileEnvironment(host()),
                                                         module().connection(), rows));
    auto *panel = new DetailPanel(QString(), *m_detailFiles.back(), gridPlace);
    panel->setFlat(true);
    panel->setFields(fields);
    mapper = panel->mapper();
    auto *layout = new QVBoxLayout(gridPlace);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    return panel;
}

void TfrmStock::applyPictures(QWidget *page, const QString &tableName) {
    const PricingSettings &pricing = module().settings().pricing;
    // Only widgets that already carry a non-empty picture are changed. Their field is looked up
    // for a stock picture kind, and a widget whose field has none keeps the picture from the form.
    for (auto *edit : page->findChildren<QWidget *>()) {
        if (edit->property("picture").toString().isEmpty())
            continue;
        const QString field = edit->property("field").toString();
        if (const std::optional<StockPicture> kind =
                StockFieldPictures::pictureOf(tableName, field))
            edit->setProperty("picture", StockFieldPictures::picture(*kind, pricing).picture);
    }
}

void TfrmStock::bindPickers() {
    // Each linkage has a narrow and a wide picker, bound together to the same item field.
    struct LinkagePickers {
        Linkage linkage;
        LookupComboBox *narrow, *wide;
        const char *table;
    };
    const LinkagePickers pickers[] = {
        {Linkage::Brand, m_information->brand, m_information->brandWide, "MAS_BRAND"},
        {Linkage::Category, m_information->category, m_information->categoryWide, "MAS_CATEGORY"},
        {Linkage::Group, m_information->group, m_information->groupWide, "MAS_GROUP"},
        {Linkage::Department, m_information->department, m_information->departmentWide,
         "MAS_DEPARTMENT"}};
    const QSqlDatabase db = module().connection().database();
    for (const LinkagePickers &linkage : pickers) {
        auto *codes = new CodePickers(db, QString::fromLatin1(linkage.table), linkage.narrow,
                                      linkage.wide, this);
        codes->bind(mapper(), linkageField(linkage.linkage));
        // When the window's link kind matches this linkage, with the kind compared as the linkage
        // value plus one, the pickers offer only the codes the link allows.
        if (!m_link.isEmpty() && int(m_link.kind()) == int(linkage.linkage) + 1)
            codes->restrictTo(m_link.allowedCodesCondition());
    }
    auto *units = new CodePickers(db, QStringLiteral("MAS_MEASUREMENT"), m_information->uom,
                                  m_information->uomWide, this);
    units->bind(mapper(), MAS_STOCK::M_STOCKPACK);
    // Without linkage entry a code can only be picked from the list, never typed.
    if (host().runningConfig().general.enableLinkageEntry == QLatin1String("F")) {
        for (const LinkagePickers &linkage : pickers)
            m_pickOnly << linkage.narrow << linkage.wide;
        m_pickOnly << m_information->uom << m_information->uomWide;
        // eventFilter then swallows typed keys on these pickers.
        for (QObject *picker : std::as_const(m_pickOnly))
            picker->installEventFilter(this);
    }
    // S/N tracking is for counted items only.
    module().items().onFieldChanged(
        MAS_STOCK::M_TYPE,
        [this](Table &item, const QString &) {
            // With serial numbers switched off, the tracking box is left as it is.
            if (!m_settings.serialNumber)
                return;
            static const QStringList counted = {"NM", "CS", "HM", "CP"};
            const bool allowed = counted.contains(item.text(MAS_STOCK::M_TYPE));
            m_information->serialNumberTracking->setEnabled(allowed);
            // F is written only when the value differs, so a value that is already F does not mark
            // the item changed.
            if (!allowed && item.text(MAS_STOCK::M_SN) != QLatin1String("F"))
                item.setValue(MAS_STOCK::M_SN, QStringLiteral("F"));
        },
        this);
}

bool TfrmStock::eventFilter(QObject *watched, QEvent *event) {
    // For a saved item, any attempt to open the type list first asks the type-change rule. A
    // refusal shows its error and consumes the event, so the list never opens.
    if (watched == m_header->type && opensList(event) && table().state() != Table::State::Insert) {
        if (const StockCommandRules::Refusal refusal =
                StockCommandRules::typeChange(*m_sql, table())) {
            host().messages().error(refusal->text, refusal->button);
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && m_pickOnly.contains(watched)) {
        // Pick-only pickers consume every key press except Return and Enter.
        const int key = static_cast<QKeyEvent *>(event)->key();
        return key != Qt::Key_Return && key != Qt::Key_Enter;
    }
    return TfrmFileMain::eventFilter(watched, event);
}

// A click or the keys that drop a list down.
bool TfrmStock::opensList(QEvent *event) {
    // F4, Space and Alt+Up or Alt+Down also count as opening a list.
    if (event->type() == QEvent::MouseButtonPress)
        return true;
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    return key->key() == Qt::Key_F4 || key->key() == Qt::Key_Space ||
           ((key->modifiers() & Qt::AltModifier) &&
            (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up));
}

void TfrmStock::itemChanged() {
    const Table &item = table();
    const QString status = item.text(MAS_STOCK::M_STATUS);
    // A blank status clears the combo with index -1. Otherwise ItemStatus maps the status to a
    // commission kind.
    m_information->commissionKind->setCurrentIndex(
        status.trimmed().isEmpty() ? -1 : ItemStatus::commissionKind(status));
    m_suppliers->defaultSupplier->setText(item.text(MAS_STOCK::M_DEFAULT_SUPPLIER));
    const bool inserting = item.state() == Table::State::Insert;
    // The PLU code can only be typed while inserting.
    m_header->pluCode->setReadOnly(!inserting);
    // Attribute and size are locked again whenever the item is not being edited. editAttributeSize
    // unlocks them.
    if (!item.isEditing()) {
        for (QLineEdit *edit : {m_information->attribute, m_information->size})
            edit->setReadOnly(true);
    }
    const StockPhoto photo = module().currentPhoto();
    m_information->filePhoto->setPixmap(photo.filePath.isEmpty() ? QPixmap()
                                                                 : QPixmap(photo.filePath));
    // Average cost and balance come from the movement row for this item in the default store. With
    // no row, both fields are blanked. A found cost of 12.5 shows as 12.5000.
    const SqlRow balance = m_sql->firstRow(
        QStringLiteral("SELECT S_AVGCOST, S_BALANCE FROM STK_MOVEMENT WHERE S_PLULINKID = ? AND "
                       "S_STORE = ?"),
        {item.value(MAS_STOCK::M_PLULINKID), module().settings().defaultStore});
    m_data->averageCost->setText(
        balance.found ? QString::number(balance.value(0).toDouble(), 'f', 4) : QString());
    m_data->balance->setText(balance.found ? QString::number(balance.value(1).toDouble())
                                           : QString());
    // Tax texts are refreshed here only while the tax tab is showing.
    if (m_subPages->currentIndex() == Taxes)
        refreshTaxTexts();
}

void TfrmStock::refreshTaxTexts() {
    // Each label tax1Text to tax4Text takes its text from StockTaxTexts. It is shown only when its
    // box is ticked and not hidden.
    for (int box = 1; box <= 4; ++box) {
        auto *text = findChild<QLabel *>(QStringLiteral("tax%1Text").arg(box));
        auto *tax = findChild<QCheckBox *>(QStringLiteral("tax%1").arg(box));
        text->setText(StockTaxTexts::posTaxText(*m_sql, box));
        text->setVisible(tax->isChecked() && !tax->isHidden());
    }
    const auto showTax = [this](const QString &group, QComboBox *picker, QLineEdit *description,
                                QLineEdit *rate) {
        // Both fields are cleared first, so a code that is not found leaves them blank.
        description->clear();
        rate->clear();
        if (const auto tax = StockTaxTexts::tax(*m_sql, group, picker->currentText())) {
            description->setText(tax->description);
            rate->setText(QString::number(tax->rate));
        }
    };
    showTax(QStringLiteral("P"), m_taxes->purchaseTax, m_taxes->purchaseTaxDescription,
            m_taxes->purchaseTaxRate);
    showTax(QStringLiteral("S"), m_taxes->salesTax, m_taxes->salesTaxDescription,
            m_taxes->salesTaxRate);
}

void TfrmStock::taxBoxTicked(int box, bool ticked) {
    // Unless multiple taxes are allowed, ticking a box writes F into the other three. For example,
    // ticking box 2 clears M_TAX1, M_TAX3 and M_TAX4.
    if (ticked && !m_settings.allowMultipleTax) {
        for (int other = 1; other <= 4; ++other) {
            if (other != box)
                table().setValue(QStringLiteral("M_TAX%1").arg(other), QStringLiteral("F"));
        }
    }
    refreshTaxTexts();
}

void TfrmStock::normaliseCode(const QString &field) {
    // Only the PLU code, barcode and ALU fields are normalised, and only while editing.
    const QHash<QString, EanKind> kinds = {{MAS_STOCK::M_PLUCODE, EanKind::Plu},
                                           {MAS_STOCK::M_BARCODE, EanKind::Barcode},
                                           {MAS_STOCK::M_ALU, EanKind::Alu}};
    if (!kinds.contains(field) || !table().isEditing())
        return;
    const QString typed = table().text(field).trimmed();
    const QString normalised = module().normaliseCode(typed, kinds.value(field));
    // The value is written only when the normalised text differs from the stored text, so leaving
    // an unchanged field does not mark the record changed.
    if (normalised != table().text(field))
        table().setValue(field, normalised);
}

void TfrmStock::editAttributeSize() {
    // Only items of type NM, Normal Item, may change attribute and size.
    if (table().text(MAS_STOCK::M_TYPE) != QLatin1String("NM"))
        return;
    // The item must be in edit mode. If edit() fails, the fields stay read-only.
    if (!table().isEditing() && !table().edit())
        return;
    for (QLineEdit *edit : {m_information->attribute, m_information->size})
        edit->setReadOnly(false);
    m_information->attribute->setFocus();
}

void TfrmStock::loadPhoto() {
    const QString file =
        QFileDialog::getOpenFileName(this, QStringLiteral("Load"), module().settings().photoFolder,
                                     QStringLiteral("Pictures (*.bmp *.jpg *.jpeg *.png *.gif)"));
    // Cancelling the dialog gives an empty name, and nothing is loaded.
    if (!file.isEmpty())
        module().loadPhoto(file);
}

void TfrmStock::clearPhoto() {
    module().clearPhoto();
}

void TfrmStock::pickSupplier() {
    Table &links = module().supplierLinks();
    // The link table must be editing before the pick. An empty table starts a new link, otherwise
    // the current row is edited, and if that fails no dialog opens.
    if (!links.isEditing() && !(links.isEmpty() ? links.insert() : links.edit()))
        return;
    TdlgTrimmingSearch dialog(
        module().connection().database(), module().connection().dialect(),
        QStringLiteral("MAS_SUPPLIER"),
        {{MAS_SUPPLIER::M_CODE, QStringLiteral("Code")},
         {MAS_SUPPLIER::M_DESC, QStringLiteral("Description")},
         {MAS_SUPPLIER::M_ODESC, QStringLiteral("Other Description")}},
        TrimmingSearch::matchFromSetting(host().runningConfig().general.defaultTrimingSearchRecord),
        this);
    std::optional<QString> chosen;
    if (dialog.exec() == QDialog::Accepted) {
        const QVariant code = dialog.chosen(MAS_SUPPLIER::M_CODE);
        if (!code.isNull())
            chosen = code.toString();
    }
    // The module is told the outcome even when nothing was chosen, with nullopt for a cancel or a
    // null code.
    module().takePickedSupplier(chosen);
}

void TfrmStock::setDefaultSupplier() {
    Table &links = module().supplierLinks();
    Messages &messages = host().messages();
    // Both the item and the supplier link must be saved, and the current link must carry a
    // supplier code, before it becomes the default.
    if (table().isEditing()) {
        messages.error(QStringLiteral("PLU item no save yet !\n\r\n\rPlease save your Plu item."));
        return;
    }
    if (links.isEditing()) {
        messages.error(QStringLiteral("Supplier no save yet !\n\r\n\rPlease save your Supplier."));
        return;
    }
    const QString supplier = links.text(MAS_STOCK_SUPP::M_SUPPLIER).trimmed();
    if (supplier.isEmpty()) {
        messages.error(QStringLiteral("Supplier Code Empty !\r\nPlease key in the supplier code."));
        return;
    }
    module().setDefaultSupplier(supplier);
}
