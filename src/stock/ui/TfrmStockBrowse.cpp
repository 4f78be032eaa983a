/*
 * Drives the browse side of the stock window. It turns the filter bar into the items table's
 * filter and locks the edit page's pickers for filtered classifications. It also shows and orders
 * the grid columns from Setup.ini, writing the choices back whenever they change. Two searches,
 * fast search and additional barcode, locate an item in the table. Column state uses the
 * StockBrowseColumns index throughout: menu entries keep it as data, and the positions list holds
 * each column's visual index.
 */
#include "columns/MAS_STOCK.h"
#include "columns/MAS_STOCK_BARCODE.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "data/DatabaseConnection.h"
#include "data/SqlRunner.h"
#include "data/ui/BrowseGrid.h"
#include "data/ui/FileWindowHost.h"
#include "data/ui/HostEnvironment.h"
#include "data/ui/TdlgTrimmingSearch.h"
#include "stock/TdmStock.h"
#include "stock/browse/StockBrowseColumns.h"
#include "stock/browse/StockBrowseFilter.h"
#include "stock/browse/StockFastSearch.h"
#include "stock/ui/StockFilterBarWidget.h"
#include "stock/ui/TdlgFastSearch.h"
#include "stock/ui/TfrmStock.h"
#include "ui_StockHeader.h"
#include "ui_StockInformationPage.h"
#include <QHeaderView>
#include <QMenu>
#include <numeric>

void TfrmStock::applyFilter() {
    const StockFilterBar bar = m_filterBar->state();
    // A classification the bar filters by is not changed on the edit page meanwhile.
    const QList<std::pair<QWidget *, QWidget *>> linkagePickers = {
        {m_information->brand, m_information->brandWide},
        {m_information->category, m_information->categoryWide},
        {m_information->group, m_information->groupWide},
        {m_information->department, m_information->departmentWide}};
    for (int i = 0; i < int(linkagePickers.size()); ++i) {
        const bool filtering = StockBrowseFilter::contributes(bar.linkage.at(size_t(i)));
        linkagePickers.at(i).first->setEnabled(!filtering);
        linkagePickers.at(i).second->setEnabled(!filtering);
    }
    m_header->type->setEnabled(!StockBrowseFilter::contributes(bar.type));
    // The table filter combines the bar's choices with the link filter.
    table().setFilter(StockBrowseFilter::condition(bar, m_link));
}

void TfrmStock::createColumnMenu() {
    m_columnMenu = new QMenu(this);
    const StockBrowseColumns::Choice choice =
        StockBrowseColumns::read(IniFile(settingsFile(host(), "Setup.ini")));
    for (int i : StockBrowseColumns::menuOrder()) {
        QAction *entry = m_columnMenu->addAction(StockBrowseColumns::all().at(i).menuCaption);
        entry->setCheckable(true);
        // Each entry starts checked from the stored shown flag and keeps its column index as data
        // for showColumns.
        entry->setChecked(choice.shown.value(i));
        entry->setData(i);
        connect(entry, &QAction::triggered, this, &TfrmStock::showColumns);
    }
    BrowseGrid &grid = browseGrid();
    QHeaderView *header = grid.horizontalHeader();
    header->setSectionsMovable(true);
    // Place the columns in the order of their stored positions.
    QList<int> byPosition(choice.positions.size());
    std::iota(byPosition.begin(), byPosition.end(), 0);
    // Column indices are sorted by their stored position, and ties keep index order. For example,
    // positions {2,0,1} give {1,2,0}: column 1 goes to visual 0, column 2 to 1 and column 0 to 2.
    std::stable_sort(byPosition.begin(), byPosition.end(), [&choice](int a, int b) {
        return choice.positions.at(a) < choice.positions.at(b);
    });
    for (int visual = 0; visual < byPosition.size(); ++visual)
        header->moveSection(header->visualIndex(byPosition.at(visual)), visual);
    for (int i = 0; i < choice.shown.size(); ++i)
        grid.setColumnHidden(i, !columnShown(i, choice.shown.at(i)));
    // Connected only after the initial placement, so moving the sections at start-up does not
    // write the positions back.
    connect(header, &QHeaderView::sectionMoved, this, &TfrmStock::saveColumnPositions);
    grid.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&grid, &QWidget::customContextMenuRequested, this, [this, &grid](const QPoint &place) {
        m_columnMenu->popup(grid.viewport()->mapToGlobal(place));
    });
}

// Attribute and size are not shown at all where the chain keeps no attribute-and-size items.
bool TfrmStock::columnShown(int column, bool chosen) const {
    const QString &field = StockBrowseColumns::all().at(column).field;
    const bool attributeSize = field == MAS_STOCK::M_COLOR || field == MAS_STOCK::M_SIZE;
    // For example, a chosen Size column stays hidden when the attributeSize setting is off.
    return chosen && (m_settings.attributeSize || !attributeSize);
}

void TfrmStock::showColumns() {
    // Columns that have no menu entry stay false, so they are written as not shown.
    QList<bool> shown(StockBrowseColumns::all().size());
    for (QAction *entry : m_columnMenu->actions())
        shown[entry->data().toInt()] = entry->isChecked();
    IniFile setupIni(settingsFile(host(), "Setup.ini"));
    StockBrowseColumns::writeShown(setupIni, shown);
    QString error;
    // A failed save is reported, but the grid is still updated from the values held in memory.
    if (!setupIni.save(&error))
        host().messages().error(error);
    const StockBrowseColumns::Choice written = StockBrowseColumns::read(setupIni);
    for (int i = 0; i < written.shown.size(); ++i)
        browseGrid().setColumnHidden(i, !columnShown(i, written.shown.at(i)));
}

void TfrmStock::saveColumnPositions() {
    QList<int> positions;
    // positions[i] is the visual index of column i, the same form that createColumnMenu reads
    // back.
    for (int i = 0; i < StockBrowseColumns::all().size(); ++i)
        positions << browseGrid().horizontalHeader()->visualIndex(i);
    IniFile setupIni(settingsFile(host(), "Setup.ini"));
    StockBrowseColumns::writePositions(setupIni, positions);
    QString error;
    if (!setupIni.save(&error))
        host().messages().error(error);
}

void TfrmStock::fastSearch() {
    if (refuseWhileEditing())
        return;
    showEditPage();
    // The grid stays detached and hidden while the dialog is open. It is shown and attached again
    // whatever the outcome, and a found item shows the edit page.
    browseGrid().setAttached(false);
    browseGrid().hide();
    TdlgFastSearch dialog(this);
    if (dialog.exec() == QDialog::Accepted) {
        StockFastSearch search(table(), *m_sql, host().messages());
        if (search.find(dialog.searchBy(), dialog.code()))
            showEditPage();
    }
    browseGrid().show();
    browseGrid().setAttached(true);
}

void TfrmStock::searchAdditionalBarcode() {
    if (refuseWhileEditing())
        return;
    // Each listed barcode shows its item, read once per item while the list is open.
    auto items = std::make_shared<QHash<QString, SqlRow>>();
    const auto itemColumn = [this, items](int column) {
        return [this, items, column](const RecordValues &barcode) {
            const QString linkId = barcode.text(MAS_STOCK::M_PLULINKID);
            if (!items->contains(linkId))
                items->insert(
                    linkId,
                    m_sql->firstRow(QStringLiteral("SELECT M_PLUCODE, M_DESC, M_ODESC, M_COLOR, "
                                                   "M_SIZE FROM MAS_STOCK WHERE M_PLULINKID = ?"),
                                    {linkId}));
            // The index follows the SELECT's column order (0 is M_PLUCODE, 4 is M_SIZE). A link ID
            // with no item yields an empty value.
            return items->value(linkId).value(column);
        };
    };
    TdlgTrimmingSearch dialog(
        module().connection().database(), module().connection().dialect(),
        QStringLiteral("MAS_STOCK_BARCODE"),
        // Descriptions take the room; attribute and size codes are short.
        {{MAS_STOCK_BARCODE::M_BARCODE, QStringLiteral("Barcode"), {}, 20},
         {MAS_STOCK_BARCODE::M_PLULINKID, QStringLiteral("Plu Link ID"), {}, 32},
         {QStringLiteral("ITEM_PLUCODE"), QStringLiteral("Plu Code"), itemColumn(0), 16},
         {QStringLiteral("ITEM_DESC"), QStringLiteral("Description"), itemColumn(1), 50},
         {QStringLiteral("ITEM_ODESC"), QStringLiteral("Other Description"), itemColumn(2), 50},
         {QStringLiteral("ITEM_COLOR"), QStringLiteral("Attribute"), itemColumn(3), 11},
         {QStringLiteral("ITEM_SIZE"), QStringLiteral("Size"), itemColumn(4), 11}},
        TrimmingSearch::Match::Begin, this);
    // The list is limited to the barcodes of items the link filter allows.
    dialog.setScope(m_link.linkedItemsCondition());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QVariant item = dialog.chosen(MAS_STOCK_BARCODE::M_PLULINKID);
    // Nothing chosen gives a null value, and the table is not moved.
    if (!item.isNull())
        table().locate({MAS_STOCK::M_PLULINKID}, {item});
}
