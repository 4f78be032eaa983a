/*
 * Shows a package's components priced at a chosen price level, with their total. The constructor
 * fills the level list from MAS_PRICELEVEL, showing descriptions and keeping codes as item data,
 * and selects nothing. It also logs "Activate", and the destructor logs "Close". Choosing a level,
 * by hand or through chooseLevel, runs showPrices. showPrices reads the components for that level
 * code, fills the seven columns, and sets the total from the global packagePrice over the
 * component lines.
 */
#include "stock/packages/ui/TdlgPackagePrice.h"

#include "core/ActivityLog.h"
#include "core/NumberFormat.h"
#include "data/SqlRunner.h"
#include "data/ui/FileWindowHost.h"
#include "stock/packages/PackagePriceList.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressDialog>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

const QString TdlgPackagePrice::kCaption = QStringLiteral("Stock->Calculate The Package Price");

TdlgPackagePrice::TdlgPackagePrice(const QSqlDatabase &db, const QString &packageLinkId,
                                   const PricingSettings &settings, bool attributeSizeShown,
                                   FileWindowHost &host, QWidget *parent)
    : QDialog(parent), m_db(db), m_packageLinkId(packageLinkId), m_settings(settings), m_host(host),
      m_level(new QComboBox), m_components(new QTableWidget(0, 7)), m_packagePrice(new QLineEdit) {
    setWindowTitle(kCaption);
    resize(760, 420);
    m_components->setHorizontalHeaderLabels({"HM Plu Code", "Description", "Attribute", "Size",
                                             "Quantity", "Unit Price", "Total Price"});
    m_components->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_components->setAlternatingRowColors(true);
    m_components->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_components->verticalHeader()->hide();
    m_components->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Attribute and size are columns 2 and 3, hidden together when the caller does not show
    // attributes and sizes.
    m_components->setColumnHidden(2, !attributeSizeShown);
    m_components->setColumnHidden(3, !attributeSizeShown);
    m_packagePrice->setReadOnly(true);
    m_packagePrice->setAlignment(Qt::AlignRight);

    SqlRunner(db).forEachRow(
        QStringLiteral("SELECT M_DESC, M_CODE FROM MAS_PRICELEVEL ORDER BY M_DESC"), {},
        [this](const QSqlQuery &row) { m_level->addItem(row.value(0).toString(), row.value(1)); });
    // No level is selected at first, so the table stays empty until one is chosen.
    m_level->setCurrentIndex(-1);

    auto *choice = new QFormLayout;
    choice->addRow(QStringLiteral("Price Level"), m_level);
    auto *total = new QFormLayout;
    total->addRow(QStringLiteral("Package Price"), m_packagePrice);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addWidget(m_components, 1);
    layout->addLayout(total);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected after the levels are loaded, so filling the list does not compute prices before a
    // choice is made.
    connect(m_level, &QComboBox::currentIndexChanged, this, &TdlgPackagePrice::showPrices);
    writeActivityLog(ActivityLog::kWindow, m_host.userCode(), kCaption, QString(),
                     QStringLiteral("Activate"));
}

TdlgPackagePrice::~TdlgPackagePrice() {
    writeActivityLog(ActivityLog::kWindow, m_host.userCode(), kCaption, QString(),
                     QStringLiteral("Close"));
}

QString TdlgPackagePrice::packagePrice() const {
    return m_packagePrice->text();
}

void TdlgPackagePrice::chooseLevel(const QString &code) {
    // The level is found by its code. An unknown code gives index -1; if that changes the index,
    // showPrices runs with an empty level code.
    m_level->setCurrentIndex(m_level->findData(code));
}

void TdlgPackagePrice::showPrices() {
    const QList<PackagePriceComponent> components = PackagePriceList::read(
        m_db, m_packageLinkId, m_level->currentData().toString(), m_settings);
    const QString amount = m_settings.pictures.amount.picture;
    // The empty cancel text gives the progress dialog no cancel button. It appears only when the
    // loop lasts longer than 500 ms.
    QProgressDialog progress(QStringLiteral("Calculating..."), QString(), 0, int(components.size()),
                             this);
    progress.setMinimumDuration(500);
    // Setting the row count to the new component count drops rows left over from a previous level.
    m_components->setRowCount(int(components.size()));
    QList<PackagePriceLine> lines;
    for (int row = 0; row < components.size(); ++row) {
        const PackagePriceComponent &component = components.at(row);
        const QStringList cells = {
            component.pluCode,
            component.description,
            component.attribute,
            component.size,
            formatNumber(component.qty, m_settings.pictures.quantity.picture),
            formatNumber(component.line.unitPrice, amount),
            formatNumber(component.line.totalPrice, amount)};
        for (int column = 0; column < cells.size(); ++column) {
            auto *cell = new QTableWidgetItem(cells.at(column));
            // Columns 4 to 6 hold numbers and are right-aligned.
            if (column >= 4)
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_components->setItem(row, column, cell);
        }
        // The lines are collected so the package price is worked out from the same lines the table
        // shows.
        lines.append(component.line);
        progress.setValue(row + 1);
    }
    // The global qualifier is needed because the packagePrice() member would otherwise hide the
    // free function.
    m_packagePrice->setText(formatNumber(::packagePrice(lines), amount));
}
