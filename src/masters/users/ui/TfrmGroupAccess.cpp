/*
 * Turns a master-file window over user groups into a rights editor. The group table is
 * browse-only, the edit page is replaced by a notice, and the browse side holds tab pages of
 * checkable rights built from RightsPages and the window catalogue. Each Page keeps the rights and
 * list items it owns, so reading, saving and ticking work through m_pages. Ticks are read on first
 * show and again whenever the current group changes. Saving first asks RightsKeeper whether the
 * change is allowed, then writes every page, tells the host that rights changed and logs the post.
 */
#include "masters/users/ui/TfrmGroupAccess.h"

#include "columns/MAS_USERGROUP.h"
#include "core/ActivityLog.h"
#include "core/Messages.h"
#include "data/DatabaseConnection.h"
#include "data/SqlRunner.h"
#include "data/ui/FileWindowHost.h"
#include "masters/users/RightsKeeper.h"
#include "masters/users/RightsPages.h"
#include "masters/users/UserMasters.h"
#include "shell/WindowCatalogue.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

const QString TfrmGroupAccess::kEditNotAvailable = QStringLiteral("Edit Mode Not Available");

namespace {

using Command = FileNavigator::Command;

// For the family section the sub-page code is looked up among the catalogue's tree sections. If
// none matches, or for any other page, RightsPages supplies the caption.
QString innerCaption(const RightsPage &page) {
    if (page.page == MenuSection::kFamily) {
        for (const TreeSection &section : WindowCatalogue::sections()) {
            if (section.code == page.subPage)
                return section.caption;
        }
    }
    return RightsPages::subPageCaption(page.page, page.subPage);
}

// Every page's tab is in sight, none behind scroll arrows: the panel asks for their width.
QTabWidget *showingEveryTab(QTabWidget *pages) {
    pages->setUsesScrollButtons(false);
    pages->setElideMode(Qt::ElideNone);
    return pages;
}

// Null when the current top tab is a plain list rather than a nested tab widget.
QTabWidget *innerPagesOf(QTabWidget *topPages) {
    return qobject_cast<QTabWidget *>(topPages->currentWidget());
}

} // namespace

TfrmGroupAccess::TfrmGroupAccess(FileWindowHost &host, QWidget *parent)
    : TfrmFileMain(UserMasters::groupAccess(), host, parent),
      m_rights(file().connection().database()) {
    // The groups are only chosen here; refreshing puts the navigator in step with that.
    table().setReadOnly(true);
    runCommand(Command::Refresh);
    // The base handler for navigator commands is removed, so every command goes through
    // runWindowCommand, which runs it only when refuseCopyPastePrint returns false.
    disconnect(&navigator(), &FileNavigator::triggered, this, nullptr);
    connect(&navigator(), &FileNavigator::triggered, this, &TfrmGroupAccess::runWindowCommand);

    auto *notAvailable = new QLabel(kEditNotAvailable);
    notAvailable->setAlignment(Qt::AlignCenter);
    setEditPage(notAvailable);
    setBrowseSide(createRightsPanel());
    // m_save exists only after createRightsPanel has run in the line before, so this line must
    // stay after setBrowseSide.
    m_save->setEnabled(host.hasRight(MasterFile::kChangeRight) || host.isServiceSession());
}

QWidget *TfrmGroupAccess::createRightsPanel() {
    auto *panel = new QWidget;
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    m_rightsPages = showingEveryTab(new QTabWidget);
    QTabWidget *innerPages = nullptr;
    // Entries are walked in order, and a new Page starts only when the page code differs from the
    // previous entry, so one page's entries must be adjacent. If a page's first entry has an empty
    // sub-page, its list becomes a top tab directly. Otherwise a nested tab widget takes one list
    // per sub-page. For example, (A, ''), (B, 'x'), (B, 'y') give a top tab A and a top tab B
    // holding tabs x and y.
    for (const RightsPage &page : RightsPages::all()) {
        if (m_pages.isEmpty() || m_pages.last().page != page.page) {
            m_pages.append({page.page, {}});
            innerPages = page.subPage.isEmpty() ? nullptr : showingEveryTab(new QTabWidget);
            if (innerPages)
                m_rightsPages->addTab(innerPages, RightsPages::pageCaption(page.page));
        }
        QListWidget *list = innerPages
                                ? addInnerPage(innerPages, innerCaption(page))
                                : addInnerPage(m_rightsPages, RightsPages::pageCaption(page.page));
        // Each catalogue right is matched against this page and sub-page, so a right placed
        // nowhere in RightsPages is never shown. Each match becomes an unchecked, checkable item
        // recorded in the last Page.
        for (const PlacedRight &placed : WindowCatalogue::rights()) {
            if (placed.place.page != page.page || placed.place.subPage != page.subPage)
                continue;
            auto *item = new QListWidgetItem(placed.right.caption, list);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
            m_pages.last().entries.append({placed.right, item});
        }
    }
    layout->addWidget(m_rightsPages, 1);

    auto *buttons = new QHBoxLayout;
    m_status = new QLabel;
    m_save = new QPushButton(QStringLiteral("Save"));
    auto *reset = new QPushButton(QStringLiteral("Reset"));
    auto *tickAll = new QPushButton(QStringLiteral("Tick All"));
    auto *untickAll = new QPushButton(QStringLiteral("Un-tick All"));
    buttons->addWidget(m_status, 1);
    for (QPushButton *button : {m_save, reset, tickAll, untickAll})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    connect(m_save, &QPushButton::clicked, this, &TfrmGroupAccess::saveTicks);
    connect(reset, &QPushButton::clicked, this, &TfrmGroupAccess::readTicks);
    connect(tickAll, &QPushButton::clicked, this, [this] { tickShownPage(true); });
    connect(untickAll, &QPushButton::clicked, this, [this] { tickShownPage(false); });
    return panel;
}

QListWidget *TfrmGroupAccess::addInnerPage(QTabWidget *pages, const QString &caption) {
    auto *list = new QListWidget;
    // Long pages run on in columns rather than scrolling out of sight.
    list->setFlow(QListView::TopToBottom);
    list->setWrapping(true);
    list->setResizeMode(QListView::Adjust);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    pages->addTab(list, caption);
    return list;
}

// Setup runs once: on first show every tab goes back to its first page, the ticks are read, and
// readTicks is hooked to row changes; later shows return early.
void TfrmGroupAccess::showEvent(QShowEvent *event) {
    TfrmFileMain::showEvent(event);
    if (m_followsGroup)
        return;
    m_rightsPages->setCurrentIndex(0);
    for (int i = 0; i < m_rightsPages->count(); ++i) {
        if (auto *inner = qobject_cast<QTabWidget *>(m_rightsPages->widget(i)))
            inner->setCurrentIndex(0);
    }
    readTicks();
    m_followsGroup = true;
    connect(&table(), &Table::currentChanged, this, &TfrmGroupAccess::readTicks);
}

void TfrmGroupAccess::runWindowCommand(Command command) {
    if (!refuseCopyPastePrint(command))
        runCommand(command);
}

QString TfrmGroupAccess::selectedGroup() {
    return table().text(MAS_USERGROUP::M_CODE);
}

// repaint rather than update draws the text at once, so the status is visible during a long read
// or save that runs in the same call.
void TfrmGroupAccess::setStatus(const QString &text) {
    m_status->setText(text);
    m_status->repaint();
}

// Linear search over all pages; returns the first item with that right code, or null.
QListWidgetItem *TfrmGroupAccess::entry(const QString &code) const {
    for (const Page &page : m_pages) {
        for (const auto &[right, item] : page.entries) {
            if (right.code == code)
                return item;
        }
    }
    return nullptr;
}

// All ticks are cleared first, so an empty table or a failed read leaves every box unticked.
void TfrmGroupAccess::readTicks() {
    setStatus(GroupRights::kReading);
    for (Page &page : m_pages) {
        for (auto &[right, item] : page.entries)
            item->setCheckState(Qt::Unchecked);
    }
    if (table().isEmpty()) {
        setStatus({});
        return;
    }
    QSet<QString> held;
    if (!m_rights.read(selectedGroup(), &held)) {
        setStatus({});
        host().messages().error(m_rights.lastErrorText());
        return;
    }
    for (Page &page : m_pages) {
        // The status names each page in turn, except entries sharing the last page's code.
        if (page.page != m_pages.last().page)
            setStatus(GroupRights::readingText(page.page));
        for (auto &[right, item] : page.entries)
            item->setCheckState(held.contains(right.code) ? Qt::Checked : Qt::Unchecked);
    }
    setStatus({});
}

// Every page is sent, even one with no ticks, as HeldRights with an empty list. codes gathers the
// ticked codes of all pages for the permission check.
bool TfrmGroupAccess::saveTicks() {
    if (table().isEmpty())
        return false;
    const QString group = selectedGroup();
    QList<HeldRights> held;
    QSet<QString> codes;
    for (const Page &page : m_pages) {
        HeldRights rights{page.page, {}};
        for (const auto &[right, item] : page.entries) {
            if (item->checkState() == Qt::Checked) {
                rights.rights.append(right);
                codes.insert(right.code);
            }
        }
        held.append(rights);
    }
    SqlRunner sql(table().database());
    // If RightsKeeper refuses, nothing is written and no message is shown from here.
    if (!RightsKeeper(sql, host().messages(), {host().userCode(), host().isServiceSession()})
             .rightsMayChange(group, codes))
        return false;
    // The callback shows save progress in the status label, which is cleared whether or not the
    // save succeeds.
    const bool saved = m_rights.save(group, held, [this](const QString &text) { setStatus(text); });
    setStatus({});
    if (!saved) {
        host().messages().error(m_rights.lastErrorText());
        return false;
    }
    // The host is notified and the post is logged under the group code only after a successful
    // save.
    host().rightsChanged();
    writeActivityLog(ActivityLog::kRecord, host().userCode(), caption(), group,
                     QStringLiteral("Post"));
    return true;
}

// Acts only on the list in view: the current top tab, or the current tab inside it when the top
// tab holds nested pages. The ticks are not written until Save.
void TfrmGroupAccess::tickShownPage(bool ticked) {
    QWidget *shown = m_rightsPages->currentWidget();
    if (QTabWidget *inner = innerPagesOf(m_rightsPages))
        shown = inner->currentWidget();
    auto *list = qobject_cast<QListWidget *>(shown);
    if (!list)
        return;
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}
