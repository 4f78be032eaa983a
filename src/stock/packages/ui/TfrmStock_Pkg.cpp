/*
 * Builds the packaging window over the module's component table for the current package item. It
 * has an editable grid with looked-up description, type, unit and cost columns, a Cost Divide box,
 * and a button that has PackageCosting recalculate unit costs over the item table. A component is
 * typed in the grid, chosen with Search through m_picker from the items that PackageComponentRules
 * allows, or, for an attribute-and-size parent, entered in the matrix that openAttributeSizeInput
 * schedules. The Cost Divide box mirrors the package's M_COST_EFFECT: it is redrawn after each
 * click and whenever the module sends costDivideCleared.
 */
#include "stock/packages/ui/TfrmStock_Pkg.h"

#include "columns/MAS_STOCK.h"
#include "columns/MAS_STOCK_HM.h"
#include "core/Messages.h"
#include "data/DatabaseConnection.h"
#include "data/master/MasterFile.h"
#include "data/table/Table.h"
#include "data/ui/BrowseGrid.h"
#include "data/ui/DetailPanel.h"
#include "data/ui/FileWindowHost.h"
#include "data/ui/HostEnvironment.h"
#include "data/ui/TfrmFileMain.h"
#include "stock/TdmStock.h"
#include "stock/codes/ui/ModuleTableFile.h"
#include "stock/details/PackageComponentRules.h"
#include "stock/packages/ItemLookups.h"
#include "stock/packages/PackageCosting.h"
#include "stock/packages/PickedItem.h"
#include "stock/packages/ui/ItemLookupColumns.h"
#include "stock/packages/ui/StockItemPicker.h"
#include "stock/packages/ui/TdlgAttrSizeInput.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

const QString TfrmStock_Pkg::kCaption = QStringLiteral("Stock->Packaging");
// Shown when Cost Divide is ticked for a package that has more than one component row.
const QString TfrmStock_Pkg::kOneToOneOnly =
    QStringLiteral("Only for One to One Measurement Item.");

namespace {

// The looked-up columns are drawn per row by showItemLookups from the hidden link column.
QList<GridColumn> componentColumns(const PricingSettings &pricing, bool attributeSize) {
    using namespace ItemLookups;
    // HM Plu Code is column 0; the editingStarted handler puts the cursor there.
    QList<GridColumn> columns = {{MAS_STOCK_HM::M_HMPLUCODE, QStringLiteral("HM Plu Code"), 15, {}},
                                 lookedUpColumn(kDescription, "Description", 30)};
    // The Attribute and Size columns appear only with attribute-and-size on.
    if (attributeSize)
        columns += {lookedUpColumn(kAttribute, "Attribute", 8), lookedUpColumn(kSize, "Size", 8)};
    // The unit and total cost cells are looked-up fields named by PackageComponentRules, not
    // columns of MAS_STOCK_HM.
    columns += {lookedUpColumn(kType, "Type", 14),
                {MAS_STOCK_HM::M_QTY, QStringLiteral("Quantity"), 8,
                 pricing.pictures.quantity.standardPicture},
                lookedUpColumn(kStockPack, "UOM", 6),
                lookedUpColumn(PackageComponentRules::kUnitCost, "Unit Cost", 9),
                lookedUpColumn(PackageComponentRules::kTotalCost, "Total Cost", 9),
                lookedUpColumn(MAS_STOCK_HM::M_HMPLULINKID, "", 0)};
    return columns;
}

} // namespace

TfrmStock_Pkg::TfrmStock_Pkg(TdmStock &module, FileWindowHost &host, bool attributeSize,
                             QWidget *parent)
    : StockToolDialog(kCaption, host.userCode(), parent), m_module(module), m_host(host),
      m_sql(std::make_unique<SqlRunner>(module.connection().database(), host.messages())),
      m_picker([this] {
          // The picker offers only the items that PackageComponentRules::eligibleItems selects for
          // the module's settings.
          return pickStockItem(m_module.connection(),
                               PackageComponentRules::eligibleItems(m_module.settings()),
                               MAS_STOCK::M_PLULINKID, this);
      }) {
    setWindowModality(Qt::ApplicationModal);
    Table &components = module.components();
    // The looked-up fields are added before the MasterFile and grid are built over the table,
    // since the columns name them.
    ItemLookups::addTo(components, MAS_STOCK_HM::M_HMPLULINKID);
    m_file =
        moduleTableFile(windowTitle(), components, module.connection(), masterFileEnvironment(host),
                        componentColumns(module.settings().pricing, attributeSize));
    using Command = FileNavigator::Command;
    // Adds the save-bookmark, restore-bookmark and Search commands to the panel's navigator;
    // Search comes back through otherCommand.
    m_panel =
        new DetailPanel(QString(), *m_file,
                        {Command::SaveBookmark, Command::RestoreBookmark, Command::Search}, this);
    m_panel->setFlat(true);
    m_panel->grid().editInPlace();
    showItemLookups(m_panel->grid(), components, MAS_STOCK_HM::M_HMPLULINKID,
                    module.settings().pricing);
    connect(&m_panel->grid(), &BrowseGrid::valueRefused, this,
            [this](const QString &reason) { m_host.messages().error(reason); });
    connect(m_panel, &DetailPanel::otherCommand, this, [this](FileNavigator::Command command) {
        if (command == FileNavigator::Command::Search)
            pickComponent();
    });
    // When editing starts, the cursor moves to column 0 of the same row and the grid takes focus.
    // For example, editing started from the Quantity cell of row 4 lands in row 4's HM Plu Code
    // cell.
    connect(m_panel, &DetailPanel::editingStarted, this, [this] {
        m_panel->grid().setCurrentIndex(
            m_panel->grid().model()->index(m_panel->grid().currentIndex().row(), 0));
        m_panel->grid().setFocus();
    });

    // Without the change right, both the Cost Divide box and the calculate button are disabled.
    const bool mayChange = m_host.hasRight(MasterFile::kChangeRight);
    m_costDivide = new QCheckBox(QStringLiteral("Cost Divide"), this);
    m_costDivide->setObjectName(QStringLiteral("costDivide"));
    m_costDivide->setToolTip(QStringLiteral("Cost Divide Into Sub Item"));
    m_costDivide->setEnabled(mayChange);
    // Drawn from the current package before any click can arrive, then again on each
    // costDivideCleared notice.
    showCostDivide();
    connect(m_costDivide, &QCheckBox::clicked, this, &TfrmStock_Pkg::costDivideClicked);
    connect(&module.notices(), &StockNotices::costDivideCleared, this,
            &TfrmStock_Pkg::showCostDivide);

    auto *calculate = new QPushButton(QStringLiteral("Calculate All Package's Item Costing"), this);
    calculate->setObjectName(QStringLiteral("calculateCost"));
    calculate->setEnabled(mayChange);
    connect(calculate, &QPushButton::clicked, this, [this] {
        PackageCosting(*m_sql, m_module.settings().pricing)
            .recalculateUnitCost(m_module.items(), m_host.messages());
        // Re-read after recalculation so the component costs shown are current, then the cursor
        // returns to the first component.
        m_module.components().refresh();
        m_module.components().first();
    });
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("close"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto *bar = new QHBoxLayout;
    bar->addWidget(m_costDivide);
    bar->addStretch(1);
    bar->addWidget(calculate);
    bar->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_panel, 1);
    layout->addLayout(bar);
    resize(1000, 480);
}

TfrmStock_Pkg::~TfrmStock_Pkg() {
    // Deleted while m_file still exists; as a child widget it would otherwise be destroyed only
    // after the unique_ptr members.
    delete m_panel;
}

// A picked item fills the row being typed, or a new one; no pick drops the row.
void TfrmStock_Pkg::pickComponent() {
    Table &components = m_module.components();
    // A row already being typed is reused; otherwise a new row is inserted, and if the insert
    // fails the picker is not shown.
    if (!components.isEditing() && !components.insert())
        return;
    const QString picked = m_picker();
    // The row is also cancelled when intoComponent cannot fill it from the picked link id.
    if (picked.isEmpty() ||
        !PickedItem::intoComponent(components, m_module.items(), picked, *m_sql, m_host.messages()))
        components.cancel();
}

void TfrmStock_Pkg::showCostDivide() {
    const Table &package = m_module.items();
    // Shown only for an item whose M_TYPE is "HM"; ticked only for M_COST_EFFECT "T", so any other
    // stored value shows unticked.
    m_costDivide->setVisible(package.text(MAS_STOCK::M_TYPE) == QLatin1String("HM"));
    m_costDivide->setChecked(package.text(MAS_STOCK::M_COST_EFFECT) == QLatin1String("T"));
}

void TfrmStock_Pkg::costDivideClicked(bool ticked) {
    Table &package = m_module.items();
    // Counts the package's component rows, matched on its M_PLULINKID.
    const SqlRow count =
        m_sql->firstRow(QStringLiteral("SELECT COUNT(*) FROM MAS_STOCK_HM WHERE M_PLULINKID = ?"),
                        {package.value(MAS_STOCK::M_PLULINKID)});
    // Ticking is refused for more than one component. For example, 2 rows gives the kOneToOneOnly
    // error and nothing is written. Unticking is allowed at any count.
    if (ticked && count.value(0).toInt() > 1) {
        m_host.messages().error(kOneToOneOnly, Messages::Button::Cancel);
    } else if (count.ok && package.edit()) {
        package.setValue(MAS_STOCK::M_COST_EFFECT,
                         ticked ? QStringLiteral("T") : QStringLiteral("F"));
        // A refused post is undone so the package is not left in edit.
        if (!package.post())
            package.cancel();
    }
    // Redraws from the stored value, so a refused or failed click leaves the box showing what the
    // package actually holds.
    showCostDivide();
}

void TfrmStock_Pkg::openAttributeSizeInput(const QString &parentPluCode) {
    // Deferred to the event loop, so the caller that passes the typed parent returns before its
    // row is cancelled.
    QTimer::singleShot(0, this, [this, parentPluCode] {
        Table &components = m_module.components();
        // The row holding the typed parent code is dropped even when no layout follows.
        components.cancel();
        AttrSizeInput input(*m_sql, m_host.messages(), parentPluCode);
        const std::optional<AttrSizeInput::Layout> layout = input.layout();
        if (!layout)
            return;
        TdlgAttrSizeInput matrix(input, *layout, m_module.settings().pricing,
                                 {&m_module.items(), {}, {}}, this);
        matrix.exec();
        // Re-read after the modal matrix closes, so the grid shows what the table now holds.
        components.refresh();
    });
}

bool TfrmStock_Pkg::mayClose() {
    // Only a component being edited is asked about; the package item itself is not checked here.
    return TfrmFileMain::mayLeaveRecord(m_module.components(), m_host.messages());
}
