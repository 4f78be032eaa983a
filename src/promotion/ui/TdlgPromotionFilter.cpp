/*
 * Shows the promotion listings as a single list and opens the chosen one through the host without
 * closing, so several listings can be opened in turn. A row's position is cast straight to
 * PromotionListingKind, so the order of PromotionListings::entries() must follow that enum's
 * order.
 */
#include "promotion/ui/TdlgPromotionFilter.h"

#include "data/ui/FileWindowHost.h"
#include "promotion/PromotionListings.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TdlgPromotionFilter::TdlgPromotionFilter(const QSqlDatabase &database, FileWindowHost &host,
                                         QWidget *parent)
    : QDialog(parent), m_database(database), m_host(host) {
    setWindowTitle(QStringLiteral("Filter"));
    setModal(true);
    m_listings = new QListWidget(this);
    m_listings->setObjectName(QStringLiteral("lstListing"));
    m_listings->addItems(PromotionListings::entries());
    // Row 0 starts selected, so OK works at once.
    m_listings->setCurrentRow(0);
    // The width fits the text of entry 1 plus 40 pixels, so the list needs at least two entries.
    m_listings->setMinimumWidth(
        fontMetrics().horizontalAdvance(PromotionListings::entries().at(1)) + 40);
    connect(m_listings, &QListWidget::itemDoubleClicked, this, &TdlgPromotionFilter::bbtnOKClick);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("bbtnOK"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("bbtnClose"));
    connect(ok, &QPushButton::clicked, this, &TdlgPromotionFilter::bbtnOKClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_listings);
    layout->addWidget(buttons);
}

void TdlgPromotionFilter::bbtnOKClick() {
    const QList<QListWidgetItem *> chosen = m_listings->selectedItems();
    // With nothing selected, OK does nothing.
    if (chosen.isEmpty())
        return;
    PromotionListingMaster master(
        m_database, static_cast<PromotionListingKind>(m_listings->row(chosen.first())));
    // The dialog passes itself to the host and stays open for the next listing.
    m_host.openListing(master.document(), master, this);
}
