/*
 * Lists, as a checkable tree, the packages that hold the current stock item. The list comes from
 * PackageUtilities for the item's link id, and m_packages keeps the same order as the rows, so a
 * row index maps straight to its holding. The update, edit and delete buttons act on ticked rows
 * through PackageUtilities, then refresh the stock table and refill the list. Insert and edit open
 * TdlgPackageMain with callbacks into m_utilities. Every close goes through done, which locates
 * m_returnTo: the item itself, unless "Go To..." picked a package.
 */
#include "stock/packages/ui/TdlgUpdPkgCost.h"

#include "columns/MAS_STOCK.h"
#include "core/Messages.h"
#include "core/NumberFormat.h"
#include "data/DatabaseConnection.h"
#include "data/master/MasterFile.h"
#include "data/table/Table.h"
#include "data/ui/FileWindowHost.h"
#include "stock/TdmStock.h"
#include "stock/details/PackageComponentRules.h"
#include "stock/packages/ui/StockItemPicker.h"
#include "stock/packages/ui/TdlgPackageMain.h"

#include <QAction>
#include <QGridLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

StockUser stockUserOf(FileWindowHost &host) {
    // The lambda holds host by reference, so the StockUser's rights check works only while host is
    // alive.
    return {host.userCode(), 0, [&host](const QString &code) { return host.hasRight(code); }};
}

} // namespace

TdlgUpdPkgCost::TdlgUpdPkgCost(TdmStock &module, FileWindowHost &host, QWidget *parent)
    : StockToolDialog(PackageUtilities::kCaption, host.userCode(), parent), m_module(module),
      m_host(host),
      m_utilities(module.connection(), host.messages(), module.settings(), stockUserOf(host)),
      m_itemLinkId(module.items().text(MAS_STOCK::M_PLULINKID)), m_returnTo(m_itemLinkId),
      m_list(new QTreeWidget(this)) {
    m_list->setObjectName(QStringLiteral("packages"));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setHeaderLabels({QStringLiteral("Plu Code"), QStringLiteral("Description"),
                             QStringLiteral("Quantity"), QStringLiteral("Unit Cost"),
                             QStringLiteral("Order Cost")});
    m_list->header()->resizeSection(Description, 260);
    m_list->setContextMenuPolicy(Qt::ActionsContextMenu);
    // These context actions tick or untick only the selected rows, while the "Tick All" and
    // "Un-tick All" buttons act on every row.
    for (const bool tick : {true, false}) {
        auto *action =
            new QAction(tick ? QStringLiteral("&Tick") : QStringLiteral("&Un-Tick"), m_list);
        connect(action, &QAction::triggered, this, [this, tick] {
            for (QTreeWidgetItem *row : m_list->selectedItems())
                row->setCheckState(PluCode, tick ? Qt::Checked : Qt::Unchecked);
        });
        m_list->addAction(action);
    }

    auto *buttons = new QGridLayout;
    const QList<std::pair<QString, QString>> captions = {{"tickAll", "Tick All"},
                                                         {"untickAll", "Un-tick All"},
                                                         {"goTo", "Go To..."},
                                                         {"updateUnitCost", "Upd. Unit Cost"},
                                                         {"updateOrderCost", "Upd. Order Cost"},
                                                         {"updateBothCost", "Upd. Both Cost"},
                                                         {"insert", "Insert"},
                                                         {"edit", "Edit"},
                                                         {"delete", "Delete"},
                                                         {"close", "Close"}};
    for (int i = 0; i < captions.size(); ++i)
        buttons->addWidget(addButton(captions.at(i).first, captions.at(i).second), i / 5, i % 5);
    connect(&button("tickAll"), &QPushButton::clicked, this, [this] {
        for (int row = 0; row < m_list->topLevelItemCount(); ++row)
            setTicked(row, true);
    });
    connect(&button("untickAll"), &QPushButton::clicked, this, [this] {
        for (int row = 0; row < m_list->topLevelItemCount(); ++row)
            setTicked(row, false);
    });
    connect(&button("goTo"), &QPushButton::clicked, this, &TdlgUpdPkgCost::goTo);
    connect(&button("updateUnitCost"), &QPushButton::clicked, this,
            [this] { updateCosts(PackageUtilities::Costs::Unit); });
    connect(&button("updateOrderCost"), &QPushButton::clicked, this,
            [this] { updateCosts(PackageUtilities::Costs::Order); });
    connect(&button("updateBothCost"), &QPushButton::clicked, this,
            [this] { updateCosts(PackageUtilities::Costs::Both); });
    connect(&button("insert"), &QPushButton::clicked, this, &TdlgUpdPkgCost::insert);
    connect(&button("edit"), &QPushButton::clicked, this, &TdlgUpdPkgCost::edit);
    connect(&button("delete"), &QPushButton::clicked, this, &TdlgUpdPkgCost::remove);
    connect(&button("close"), &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(760, 420);
    fill();
}

QPushButton *TdlgUpdPkgCost::addButton(const QString &name, const QString &caption) {
    auto *button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    m_buttons.insert(name, button);
    return button;
}

void TdlgUpdPkgCost::fill() {
    m_list->clear();
    // A failed read shows an empty list rather than an error here.
    m_packages = m_utilities.packagesOf(m_itemLinkId).value_or(QList<PackageHolding>());
    const NumberPictures &pictures = m_module.settings().pricing.pictures;
    for (const PackageHolding &package : m_packages) {
        auto *row = new QTreeWidgetItem(
            m_list, {package.pluCode, package.description,
                     formatNumber(package.qty, pictures.quantity.standardPicture),
                     formatNumber(package.unitCost, pictures.cost.standardPicture),
                     formatNumber(package.orderCost, pictures.cost.standardPicture)});
        // The tick lives in the Plu Code column, the one ticked() reads.
        row->setCheckState(PluCode, Qt::Unchecked);
        for (int column : {Quantity, UnitCost, OrderCost})
            row->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Tick, untick and Go To need listed rows. Unit and order cost updates also need the change
    // right. Both-cost update, insert, edit and delete need only the change right, and except for
    // insert they still refuse through selection when nothing is ticked.
    const bool listed = !m_packages.isEmpty();
    const bool mayChange = m_host.hasRight(MasterFile::kChangeRight);
    for (const char *name : {"tickAll", "untickAll", "goTo"})
        button(QLatin1String(name)).setEnabled(listed);
    for (const char *name : {"updateUnitCost", "updateOrderCost"})
        button(QLatin1String(name)).setEnabled(listed && mayChange);
    for (const char *name : {"updateBothCost", "insert", "edit", "delete"})
        button(QLatin1String(name)).setEnabled(mayChange);
}

void TdlgUpdPkgCost::setTicked(int row, bool ticked) {
    m_list->topLevelItem(row)->setCheckState(PluCode, ticked ? Qt::Checked : Qt::Unchecked);
}

QList<PackageHolding> TdlgUpdPkgCost::ticked() const {
    QList<PackageHolding> packages;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        if (m_list->topLevelItem(row)->checkState(PluCode) == Qt::Checked)
            packages.append(m_packages.at(row));
    }
    return packages;
}

std::optional<QList<PackageHolding>> TdlgUpdPkgCost::selection() const {
    const QList<PackageHolding> packages = ticked();
    if (!packages.isEmpty())
        return packages;
    m_host.messages().error(PackageUtilities::kNoSelection);
    return std::nullopt;
}

void TdlgUpdPkgCost::updateCosts(PackageUtilities::Costs costs) {
    const std::optional<QList<PackageHolding>> packages = selection();
    if (!packages)
        return;
    QStringList linkIds;
    for (const PackageHolding &package : *packages)
        linkIds.append(package.linkId);
    // The stock table is refreshed because the roll-up can change its records. Refilling clears
    // every tick.
    m_utilities.updateCosts(linkIds, costs);
    m_module.items().refresh();
    fill();
}

void TdlgUpdPkgCost::insert() {
    Messages &messages = m_host.messages();
    TdlgPackageMain dialog(
        TdlgPackageMain::Mode::Add, m_module.settings().pricing.pictures.quantity.decimals,
        [this, &messages](const QString &code) {
            const std::optional<QString> description = m_utilities.packageDescription(code);
            if (!description)
                messages.error(PackageComponentRules::kPluCodeNotFound);
            return description;
        },
        [this, &messages](const QString &code) {
            // The typed code is checked only against the packages listed now, by Plu Code.
            for (const PackageHolding &package : std::as_const(m_packages)) {
                if (package.pluCode == code) {
                    messages.error(PackageUtilities::kLinked);
                    return true;
                }
            }
            return false;
        },
        [this](const QString &code, double qty) {
            // Only a Refused link keeps the dialog open. Any other result counts as stored, and
            // the list is refilled.
            return m_utilities.link(code, m_module.items(), qty) != PackageUtilities::Link::Refused;
        },
        this);
    dialog.setPicker([this] {
        // The picker offers only stock rows of type HM or CP, and returns the Plu Code.
        return pickStockItem(m_module.connection(), {QStringLiteral("M_TYPE IN ('HM', 'CP')"), {}},
                             MAS_STOCK::M_PLUCODE, this);
    });
    if (dialog.exec() == QDialog::Accepted)
        fill();
}

void TdlgUpdPkgCost::edit() {
    const std::optional<QList<PackageHolding>> packages = selection();
    if (!packages)
        return;
    // Only the first ticked package is edited, even when several are ticked.
    const PackageHolding package = packages->first();
    TdlgPackageMain dialog(
        TdlgPackageMain::Mode::Modify, m_module.settings().pricing.pictures.quantity.decimals, {},
        {},
        [this, &package](const QString &, double qty) {
            return m_utilities.changeQuantity(package.linkId, m_itemLinkId, qty);
        },
        this);
    dialog.setEntry(package.pluCode, package.description, package.qty);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_module.items().refresh();
    fill();
    // fill clears the ticks, so only the edited package is ticked again, matched by link id.
    for (int row = 0; row < m_packages.size(); ++row)
        setTicked(row, m_packages.at(row).linkId == package.linkId);
}

void TdlgUpdPkgCost::remove() {
    const std::optional<QList<PackageHolding>> packages = selection();
    if (!packages)
        return;
    // Every ticked package is unlinked from the item at once.
    m_utilities.unlink(*packages, m_itemLinkId);
    m_module.items().refresh();
    fill();
}

void TdlgUpdPkgCost::goTo() {
    const QList<PackageHolding> packages = ticked();
    if (!packages.isEmpty())
        m_returnTo = packages.first().linkId;
    reject();
}

// The stock window shows the remembered record again.
void TdlgUpdPkgCost::done(int result) {
    // With no packages listed, the stock table is neither refreshed nor moved.
    if (!m_packages.isEmpty()) {
        Table &items = m_module.items();
        items.refresh();
        // The record is found again by link id after the refresh, so the window lands on the item
        // or on the chosen package.
        items.locate({MAS_STOCK::M_PLULINKID}, {m_returnTo});
    }
    StockToolDialog::done(result);
}
