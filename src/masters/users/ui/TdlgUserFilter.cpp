/*
 * Builds a chooser between two listings: two radio buttons and a two-row list that mirror each
 * other, plus an address check box. On OK the chosen listing is opened through the host. The
 * by-group listing gets a UserByGroupListing built from the users table's database and current
 * filter; the other is opened directly on the users table. The dialog is accepted in either case.
 */
#include "masters/users/ui/TdlgUserFilter.h"

#include "data/table/Table.h"
#include "data/ui/FileWindowHost.h"
#include "masters/users/UserListings.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

const QString TdlgUserFilter::kUserListing = QStringLiteral("User");
// Takes its value from UserByGroupListing's document name, so the two stay equal.
const QString TdlgUserFilter::kUserListingByGroup = UserByGroupListing::kDocument;

TdlgUserFilter::TdlgUserFilter(Table &users, FileWindowHost &host, QWidget *parent)
    : QDialog(parent), m_users(users), m_host(host),
      m_all(new QRadioButton(QStringLiteral("User Listing"))),
      m_byGroup(new QRadioButton(QStringLiteral("User Listing By Group"))),
      m_mirror(new QListWidget),
      m_withAddress(new QCheckBox(QStringLiteral("With User's Address"))) {
    setWindowTitle(QStringLiteral("Filter"));
    auto *choice = new QGroupBox(QStringLiteral("User Listing"));
    auto *choices = new QVBoxLayout(choice);
    choices->addWidget(m_all);
    choices->addWidget(m_byGroup);
    m_all->setChecked(true);
    m_mirror->addItems({m_all->text(), m_byGroup->text()});
    m_mirror->setCurrentRow(0);
    // Sized to show just the two rows plus a small margin.
    m_mirror->setMaximumHeight(m_mirror->sizeHintForRow(0) * 2 + 8);
    // These two connections keep the radios and the list in step. They do not loop, because
    // setting the row that is already current, or checking a button that is already checked, emits
    // nothing.
    connect(m_byGroup, &QRadioButton::toggled, this,
            [this](bool byGroup) { m_mirror->setCurrentRow(byGroup ? 1 : 0); });
    connect(m_mirror, &QListWidget::currentRowChanged, this,
            [this](int row) { (row == 1 ? m_byGroup : m_all)->setChecked(true); });

    auto *buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &TdlgUserFilter::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TdlgUserFilter::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(choice);
    layout->addWidget(m_mirror);
    layout->addWidget(m_withAddress);
    layout->addWidget(buttons);
}

// Row 1 of the mirror and the by-group radio both lead here to the by-group document; anything
// else gives the plain user listing.
QString TdlgUserFilter::chosenDocument() const {
    return m_byGroup->isChecked() ? kUserListingByGroup : kUserListing;
}

void TdlgUserFilter::accept() {
    if (m_byGroup->isChecked()) {
        UserByGroupListing byGroup(m_users.database(), m_users.filter());
        m_host.openListing(UserByGroupListing::document(), byGroup, this);
    } else {
        m_host.openListing({chosenDocument(), &m_users, this});
    }
    QDialog::accept();
}
