/*
 * Builds a dialog that opens its own database connection, has UserLinks read the user's linked
 * codes and the other available codes of one kind, and shows them as two lists with move buttons
 * between them. Moving only shifts list items. Nothing is written until accept collects the
 * destination texts in order and passes them to UserLinks::save together. If the save fails, the
 * error is shown and the dialog stays open. Showing, posting and closing each write an
 * activity-log entry under the window title and the edited user's code.
 */
#include "masters/users/ui/TDLDlgUserLink.h"

#include "core/ActivityLog.h"
#include "core/Messages.h"
#include "data/DatabaseConnection.h"
#include "data/ui/FileWindowHost.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// m_connection is built before m_links because m_links takes its database; this depends on the
// members being declared in that order.
TDLDlgUserLink::TDLDlgUserLink(const QString &userCode, int kind, bool writable,
                               FileWindowHost &host, QWidget *parent)
    : QDialog(parent), m_host(host), m_userCode(userCode),
      m_connection(std::make_unique<DatabaseConnection>(
          QStringLiteral("CoUserLinkDB"), DatabaseAlias::QuorApp, host.databaseSettings())),
      m_links(m_connection->database(), userCode, kind), m_source(new QListWidget),
      m_destination(new QListWidget) {
    setWindowTitle(QStringLiteral("User->") + UserLinks::kindNames().value(kind) +
                   QStringLiteral(" Link"));
    for (QListWidget *list : {m_source, m_destination})
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QStringList destination, source;
    // When the connection or the read fails, the error is shown but the dialog is still built,
    // with whatever the read left in the lists.
    if (!m_connection->isOpen())
        host.messages().error(m_connection->errorText());
    else if (!m_links.read(&destination, &source))
        host.messages().error(m_links.lastErrorText());
    m_source->addItems(source);
    m_destination->addItems(destination);

    auto *moves = new QVBoxLayout;
    moves->addStretch();
    // Each entry wires one button: the list to take from, the list to put into, and whether every
    // row moves or only the selected ones.
    const struct {
        const char *text;
        const char *hint;
        QListWidget *from;
        QListWidget *to;
        bool all;
    } buttons[] = {{">", "Add", m_source, m_destination, false},
                   {">>", "Add All", m_source, m_destination, true},
                   {"<", "Remove", m_destination, m_source, false},
                   {"<<", "Remove All", m_destination, m_source, true}};
    for (const auto &move : buttons) {
        auto *button = new QPushButton(QString::fromLatin1(move.text));
        button->setToolTip(QString::fromLatin1(move.hint));
        connect(button, &QPushButton::clicked, this,
                [this, move] { this->move(move.from, move.to, move.all); });
        moves->addWidget(button);
    }
    moves->addStretch();

    auto *lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("Source List:")), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("Destination List:")), 0, 2);
    lists->addWidget(m_source, 1, 0);
    lists->addLayout(moves, 1, 1);
    lists->addWidget(m_destination, 1, 2);

    auto *box = new QDialogButtonBox;
    m_ok = box->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    box->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    // Without write access OK stays disabled, so the dialog can only be viewed and cancelled.
    m_ok->setEnabled(writable);
    connect(box, &QDialogButtonBox::accepted, this, &TDLDlgUserLink::accept);
    connect(box, &QDialogButtonBox::rejected, this, &TDLDlgUserLink::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addWidget(box);
    resize(620, 400);
}

TDLDlgUserLink::~TDLDlgUserLink() = default;

// Items are collected first and taken afterwards, because takeItem shifts the rows and removing
// inside the first loop would skip some. For example, with rows a, b, c and a and c selected, a is
// taken from row 0 and then c from row 1.
void TDLDlgUserLink::move(QListWidget *from, QListWidget *to, bool all) {
    QList<QListWidgetItem *> items;
    for (int row = 0; row < from->count(); ++row) {
        if (all || from->item(row)->isSelected())
            items.append(from->item(row));
    }
    for (QListWidgetItem *item : items)
        to->addItem(from->takeItem(from->row(item)));
    // The source stays sorted; the user's own list keeps the order given.
    if (to == m_source)
        m_source->sortItems();
}

void TDLDlgUserLink::accept() {
    QStringList destination;
    for (int row = 0; row < m_destination->count(); ++row)
        destination.append(m_destination->item(row)->text());
    if (!m_links.save(destination)) {
        m_host.messages().error(m_links.lastErrorText());
        return;
    }
    // Post is logged only after a successful save; done() then adds Close.
    log(QStringLiteral("Post"));
    QDialog::accept();
}

void TDLDlgUserLink::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    log(QStringLiteral("Activate"));
}

// Both accept and reject end here, so every way of closing logs Close once.
void TDLDlgUserLink::done(int result) {
    log(QStringLiteral("Close"));
    QDialog::done(result);
}

void TDLDlgUserLink::log(const QString &action) {
    writeActivityLog(ActivityLog::kWindow, m_host.userCode(), windowTitle(), m_userCode, action);
}
