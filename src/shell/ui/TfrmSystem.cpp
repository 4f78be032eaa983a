/*
 * Builds and runs the main window. The constructor creates the data module and then the parts,
 * each after the parts it is given. The first show defers to afterFirstShow, which runs the log-on
 * dialog; the menu tree is built and the links are enabled only after a log-on. Log-off, exit and
 * close all go through closeAllChildWindows, so a window that refuses to close stops each of them.
 * Choices in the tree and the Run commands open windows through the window registry, after the
 * section check on the data module's access.
 */
#include "shell/ui/TfrmSystem.h"

#include "core/ActivityLog.h"
#include "core/Messages.h"
#include "core/UserSettings.h"
#include "data/ui/ReadableColour.h"
#include "shell/LanguageChoice.h"
#include "shell/MenuCaptions.h"
#include "shell/Startup.h"
#include "shell/TdmMMGroupAccess.h"
#include "shell/WindowCatalogue.h"
#include "shell/ui/CaptionBook.h"
#include "shell/ui/ChildWindowArea.h"
#include "shell/ui/CommandBar.h"
#include "shell/ui/LanguageMenu.h"
#include "shell/ui/MenuTreeView.h"
#include "shell/ui/PictureMdiArea.h"
#include "shell/ui/SessionLock.h"
#include "shell/ui/ShellIcons.h"
#include "shell/ui/SiblingLinks.h"
#include "shell/ui/StatusPanels.h"
#include "shell/ui/TdlgChangePassword.h"
#include "shell/ui/TdlgLogOn.h"
#include "shell/ui/TfrmAbout.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QSettings>

#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

// The default family for rebuildMenuTree, which selects the tree the data module builds.
const QString TfrmSystem::kFamily = QStringLiteral("FM");

namespace {

// The sections the "File Maintenance" drop-down and the "&Maintenence" menu select.
const char *const kSections[] = {
    QT_TRANSLATE_NOOP("TfrmSystem", "Store Setup"),
    QT_TRANSLATE_NOOP("TfrmSystem", "Terminal Setting"),
    QT_TRANSLATE_NOOP("TfrmSystem", "Security Level"),
    QT_TRANSLATE_NOOP("TfrmSystem", "POS Maintenance"),
    QT_TRANSLATE_NOOP("TfrmSystem", "Data Entry"),
};

// The windows of the "&Run" menu: each behind its access code (none for the locker set-up), and
// opened only when the other windows have been closed.
struct ToolCommand {
    // The menu caption, kept untranslated here and marked for translation.
    const char *menuText;
    // Null for the tools that get no toolbar caption.
    const char *toolbarText;
    WindowRegistry::Tool tool;
    // An empty code skips both the section check and the demand that the other windows be closed
    // (see openTool).
    const char *accessCode;
    QStyle::StandardPixmap icon;
};

// The lambdas in buildCommands capture entries of this array by reference, which holds because the
// array has static storage and outlives the main window.
const ToolCommand kTools[] = {
    {QT_TRANSLATE_NOOP("TfrmSystem", "Configure &Tools"),
     QT_TRANSLATE_NOOP("TfrmSystem", "Configure Tools"), WindowRegistry::Tool::ConfigureTools,
     "OTOOLS", QStyle::SP_FileDialogInfoView},
    {QT_TRANSLATE_NOOP("TfrmSystem", "Tax Master Setup"), nullptr,
     WindowRegistry::Tool::TaxMasterSetup, "TAXSYS", QStyle::SP_FileIcon},
    {QT_TRANSLATE_NOOP("TfrmSystem", "POS Tax Setup"), nullptr, WindowRegistry::Tool::PosTaxSetup,
     "TAXSYS", QStyle::SP_FileIcon},
    {QT_TRANSLATE_NOOP("TfrmSystem", "Locker Setup"), nullptr, WindowRegistry::Tool::LockerSetup,
     "", QStyle::SP_FileIcon},
};

} // namespace

// m_dataModule is built from m_logOn in the initialiser list; this works because m_logOn is
// declared before m_dataModule and so is constructed first, still holding empty values until
// logOn() fills it.
TfrmSystem::TfrmSystem(const ShellEnvironment &environment, Messages &messages, QWidget *parent)
    : QMainWindow(parent), m_environment(environment), m_messages(messages),
      m_dataModule(
          std::make_unique<TdmMMGroupAccess>(environment.databaseSettings, m_logOn, messages)) {
    setObjectName(QStringLiteral("frmSystem"));
    setWindowTitle(QStringLiteral("Quorvel POS Office ") + Startup::kVersion);
    setWindowIcon(ShellIcons::standard(QStyle::SP_ComputerIcon));
    // The parts must exist before buildCommands, which hands m_captions, m_children, m_links,
    // m_tree and m_status to the commands it creates.
    buildWindowParts();
    buildCommands();
    m_status->refresh();
}

void TfrmSystem::showPlaced() {
    const QRect room = screen()->availableGeometry();
    // The saved rectangle, or the whole available area when none was saved, is shrunk to fit and
    // then moved back inside. Example: a room of 0,0 1920x1040 and a saved rectangle of 1500,100
    // 800x600 keep their width of 800, and the left edge is clamped to 1919 - 800 + 1 = 1120.
    const QSettings placement(UserSettings::placementFile(), QSettings::IniFormat);
    const QRect last = placement.value(QStringLiteral("geometry")).toRect();
    QRect placed = last.isValid() ? last : room;
    // Bounding the size first keeps the clamps' upper limit from falling below the lower one,
    // which std::clamp requires.
    placed.setSize(placed.size().boundedTo(room.size()));
    placed.moveLeft(std::clamp(placed.left(), room.left(), room.right() - placed.width() + 1));
    placed.moveTop(std::clamp(placed.top(), room.top(), room.bottom() - placed.height() + 1));
    setGeometry(placed);
    // With no saved value the default is true, so the first start is maximised.
    if (placement.value(QStringLiteral("maximised"), true).toBool())
        showMaximized();
    else
        show();
}

TfrmSystem::~TfrmSystem() {
    // A window still open goes now, while everything it may call on is whole.
    m_children->discardAll();
}

bool TfrmSystem::isReady() const {
    return m_dataModule->isOpen();
}

QString TfrmSystem::errorText() const {
    return m_dataModule->errorText();
}

SectionAccess &TfrmSystem::sectionAccess() {
    return m_dataModule->access();
}

QMdiArea *TfrmSystem::mdiArea() const {
    return m_children->mdiArea();
}

QTreeWidget *TfrmSystem::menuTree() const {
    return m_tree;
}

// ---- window parts -------------------------------------------------------------------------

void TfrmSystem::buildWindowParts() {
    // The caption book comes first because the command bar, the session lock and the memory gauge
    // all take it.
    m_captions = std::make_unique<CaptionBook>(*this);
    // The background comes from picturePath; an empty or missing path gives a null pixmap.
    m_children = std::make_unique<ChildWindowArea>(QPixmap(m_environment.picturePath), this);
    m_status = std::make_unique<StatusPanels>(*this, m_environment, m_logOn);
    connect(m_status.get(), &StatusPanels::ticked, m_children.get(),
            &ChildWindowArea::clearCaptionWhenEmpty);
    // The links take both the data module and the child area, so they are built after both.
    m_links = std::make_unique<SiblingLinks>(m_environment, m_logOn, *m_dataModule, m_messages,
                                             *m_children);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(buildBanner());
    auto *splitter = new QSplitter(Qt::Horizontal, central);
    m_tree = new MenuTreeView(splitter);
    // A chosen tree entry arrives as a window number and goes through the same section check as
    // any other opening.
    connect(m_tree, &MenuTreeView::windowChosen, this, &TfrmSystem::openWindowByNumber);
    splitter->addWidget(m_tree);
    splitter->addWidget(m_children->mdiArea());
    // Only the child area stretches; the tree starts at about 260 wide and keeps that width when
    // the window is resized.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({260, 1000});
    layout->addWidget(splitter, 1);
    setCentralWidget(central);
}

QWidget *TfrmSystem::buildBanner() {
    auto *banner = new QWidget;
    auto *layout = new QHBoxLayout(banner);
    layout->setContentsMargins(0, 0, 0, 0);
    // The title names the selected database set.
    auto *title = new QLabel(QStringLiteral("QUORVEL POS OFFICE - ") +
                             m_environment.databaseSets.selectedEntry());
    QFont titleFont = title->font();
    titleFont.setPointSize(titleFont.pointSize() + 6);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setObjectName(QStringLiteral("lblTitle"));
    ReadableColour::setTextColour(title, QColor(0x00, 0x00, 0x80));
    layout->addWidget(title, 1);
    // The database sets only inform: the list is shown, never changed here.
    auto *databaseSets = new QComboBox;
    databaseSets->addItems(m_environment.databaseSets.entries);
    databaseSets->setCurrentIndex(m_environment.databaseSets.selected);
    databaseSets->setToolTip(m_environment.databaseSets.hint);
    databaseSets->setEnabled(false);
    layout->addWidget(databaseSets);
    return banner;
}

void TfrmSystem::buildCommands() {
    m_commands = std::make_unique<CommandBar>(*this, *m_captions);
    CommandBar &commands = *m_commands;
    QMenu *file = commands.addMenu(QT_TRANSLATE_NOOP("TfrmSystem", "&File"));
    QMenu *edit = commands.addMenu(QT_TRANSLATE_NOOP("TfrmSystem", "&Edit"));
    QMenu *view = commands.addMenu(QT_TRANSLATE_NOOP("TfrmSystem", "&View"));
    QMenu *system = commands.addMenu(QT_TRANSLATE_NOOP("TfrmSystem", "&System"));
    QMenu *run = commands.addMenu(QT_TRANSLATE_NOOP("TfrmSystem", "&Run"));
    QMenu *help = commands.addMenu(QT_TRANSLATE_NOOP("TfrmSystem", "&Help"));
    // Menus merged in from a child window go before Help, so Help stays last.
    commands.mergeMenusBefore(help);
    // Each change of the active child window hands that window's menus to the command bar.
    connect(m_children.get(), &ChildWindowArea::activeMenusChanged, m_children.get(),
            [this](const QList<QMenu *> &menus) { m_commands->showMergedMenus(menus); });

    // File Maintenance: the button rebuilds, its drop-down (and the menu) selects a section.
    QMenu *sections = commands.addSubMenu(file, QT_TRANSLATE_NOOP("TfrmSystem", "&Maintenence"));
    for (const char *section : kSections) {
        // Each action is created with no text and handed to the caption book together with its
        // untranslated section name, from which it gets its caption.
        m_captions->track(sections->addAction(
                              QString(), this,
                              [this, section] { fileMaintenanceSection(QLatin1String(section)); }),
                          section);
    }
    // The button's own click passes "File Maintenance", which selects the node of that name
    // instead of one section.
    commands.addMenuButton(
        sections, QT_TRANSLATE_NOOP("TfrmSystem", "File Maintenance"), QStyle::SP_DirOpenIcon,
        [this] { fileMaintenanceSection(QStringLiteral("File Maintenance")); },
        QStringLiteral("tlbFileMaintenance"));
    commands.addCommand(
        file, QT_TRANSLATE_NOOP("TfrmSystem", "&Stock Inventory"),
        QT_TRANSLATE_NOOP("TfrmSystem", "Stock Inventory"), QStyle::SP_DriveHDIcon,
        [this] { m_links->startSessionProgram(SiblingPrograms::stockInventory()); });
    commands.addCommand(
        file, QT_TRANSLATE_NOOP("TfrmSystem", "Office &Reporter"),
        QT_TRANSLATE_NOOP("TfrmSystem", "Office Reporter"), QStyle::SP_FileDialogContentsView,
        [this] { m_links->startSessionProgram(SiblingPrograms::officeReporter()); });
    QMenu *links = commands.addSubMenu(file, QT_TRANSLATE_NOOP("TfrmSystem", "&Applications Link"));
    m_links->addTo(links);
    // This button only drops down the links menu: it has no action of its own and no object name.
    commands.addMenuButton(links, QT_TRANSLATE_NOOP("TfrmSystem", "Applications Link"),
                           QStyle::SP_DesktopIcon, {}, QString());
    file->addSeparator();
    // Exit gets no toolbar caption here; its toolbar button is added on its own after the Run
    // tools.
    QAction *exit = commands.addCommand(file, QT_TRANSLATE_NOOP("TfrmSystem", "E&xit"), nullptr,
                                        QStyle::SP_DialogCloseButton, [this] { exitProgram(); });
    exit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));
    // An application-wide shortcut, so Alt+X reaches exitProgram even while a child window has the
    // focus.
    exit->setShortcutContext(Qt::ApplicationShortcut);
    commands.addSeparator();

    commands.addCommand(edit, QT_TRANSLATE_NOOP("TfrmSystem", "&Close All Opened Form"),
                        QT_TRANSLATE_NOOP("TfrmSystem", "Close Form"),
                        QStyle::SP_DialogDiscardButton, [this] { closeAllChildWindows(); });
    edit->addSeparator();
    commands.addCommand(edit, QT_TRANSLATE_NOOP("TfrmSystem", "C&ascade"),
                        QT_TRANSLATE_NOOP("TfrmSystem", "Cascade"), QStyle::SP_TitleBarNormalButton,
                        [this] { m_children->cascade(); });
    commands.addCommand(edit, QT_TRANSLATE_NOOP("TfrmSystem", "&Vertical Tile"),
                        QT_TRANSLATE_NOOP("TfrmSystem", "Vertical"), ShellIcons::tile(Qt::Vertical),
                        [this] { m_children->tile(Qt::Vertical); });
    commands.addCommand(edit, QT_TRANSLATE_NOOP("TfrmSystem", "&Horizontal Tile"),
                        QT_TRANSLATE_NOOP("TfrmSystem", "Horizontal"),
                        ShellIcons::tile(Qt::Horizontal),
                        [this] { m_children->tile(Qt::Horizontal); });
    commands.addSeparator();

    commands.addCommand(view, QT_TRANSLATE_NOOP("TfrmSystem", "&Short List"),
                        QT_TRANSLATE_NOOP("TfrmSystem", "Short List"), QStyle::SP_ArrowUp,
                        [this] { m_tree->shortList(); });
    commands.addCommand(view, QT_TRANSLATE_NOOP("TfrmSystem", "F&ull List"),
                        QT_TRANSLATE_NOOP("TfrmSystem", "Full List"), QStyle::SP_ArrowDown,
                        [this] { m_tree->fullList(); });
    view->addSeparator();
    commands.addCommand(view, QT_TRANSLATE_NOOP("TfrmSystem", "Viewer O&ff"),
                        QT_TRANSLATE_NOOP("TfrmSystem", "Viewer Off"),
                        QStyle::SP_TitleBarShadeButton, [this] { m_tree->hide(); });
    commands.addCommand(view, QT_TRANSLATE_NOOP("TfrmSystem", "Viewer O&n"),
                        QT_TRANSLATE_NOOP("TfrmSystem", "Viewer On"),
                        QStyle::SP_TitleBarUnshadeButton, [this] { m_tree->show(); });
    commands.addSeparator();

    // The lock is created here, before the Hide Program command that calls it.
    m_lock = std::make_unique<SessionLock>(*this, commands, *m_captions, m_logOn, m_messages,
                                           [this] { afterShownAgain(); });
    commands.addCommand(system, QT_TRANSLATE_NOOP("TfrmSystem", "&Log Off"),
                        QT_TRANSLATE_NOOP("TfrmSystem", "Log Off"), QStyle::SP_BrowserReload,
                        [this] { logOff(); });
    commands.addCommand(system, QT_TRANSLATE_NOOP("TfrmSystem", "&Change Password"),
                        QT_TRANSLATE_NOOP("TfrmSystem", "Password"), QStyle::SP_DialogApplyButton,
                        [this] { changePassword(); });
    commands.addCommand(system, QT_TRANSLATE_NOOP("TfrmSystem", "&Hide Program"),
                        QT_TRANSLATE_NOOP("TfrmSystem", "Hide"), QStyle::SP_TitleBarMinButton,
                        [this] { m_lock->hideProgram(); });
    system->addSeparator();
    // A language change rebuilds and re-expands the tree only while someone is logged on; with
    // nobody logged on the tree stays empty.
    m_language = std::make_unique<LanguageMenu>(
        commands.addSubMenu(system, QT_TRANSLATE_NOOP("TfrmSystem", "Lan&guage")), [this] {
            if (m_logOn.isLoggedOn()) {
                rebuildMenuTree();
                expandAsConfigured();
            }
        });

    for (const ToolCommand &tool : kTools) {
        // tool refers into the static kTools, so capturing it by reference stays valid.
        commands.addCommand(run, tool.menuText, tool.toolbarText, tool.icon,
                            [this, &tool] { openTool(tool.tool, QLatin1String(tool.accessCode)); });
    }
    // A toolbar-only Exit, placed after the Run tools.
    commands.addCommand(nullptr, nullptr, QT_TRANSLATE_NOOP("TfrmSystem", "Exit"),
                        QStyle::SP_DialogCloseButton, [this] { exitProgram(); });
    commands.addCommand(help, QT_TRANSLATE_NOOP("TfrmSystem", "&About..."), nullptr,
                        QStyle::SP_MessageBoxInformation, [this] { showAbout(); });

    // The second row: the open windows and the memory gauge.
    addToolBarBreak();
    // After the break this toolbar starts a row of its own below the command bar.
    auto *status = addToolBar(QString());
    status->setObjectName(QStringLiteral("tlbStatus"));
    status->setMovable(false);
    status->addWidget(
        m_captions->track(new QLabel(status), QT_TRANSLATE_NOOP("TfrmSystem", "Form Opened")));
    status->addWidget(m_children->formOpenedList());
    status->addSeparator();
    m_status->addMemoryGauge(*status, *m_captions);
}

// ---- start, log-on, log-off ---------------------------------------------------------------

void TfrmSystem::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    // Only the first show starts the log-on; later shows return here without doing anything.
    if (m_started)
        return;
    m_started = true;
    // Let the window paint before the log-on dialog takes over.
    QTimer::singleShot(0, this, &TfrmSystem::afterFirstShow);
}

void TfrmSystem::afterFirstShow() {
    // firstShown goes out before the log-on dialog, so the loading window can go before the dialog
    // appears.
    emit firstShown();
    // A cancelled first log-on closes the main window, and with no child windows open closeEvent
    // ends the program.
    if (!logOn()) {
        close();
        return;
    }
    rebuildMenuTree();
    expandAsConfigured();
    m_status->refresh();
    afterShownAgain();
}

void TfrmSystem::afterShownAgain() {
    // Runs after every activation: the configured default store is checked, the links are enabled,
    // and the activation is written to the activity log.
    m_dataModule->checkDefaultStore(m_environment.config.store.defaultStore, m_messages);
    m_links->enable();
    writeActivityLog(ActivityLog::kProgram, m_logOn.userCode, windowTitle(), {},
                     QStringLiteral("Activate"));
}

bool TfrmSystem::logOn() {
    // The new user must not work with the rights read for somebody else.
    const auto readRights = [this](QString *errorText) {
        // A failed read hands the access object's error text to the dialog, and the log-on is
        // refused.
        if (sectionAccess().refreshRights())
            return true;
        *errorText = sectionAccess().errorText();
        return false;
    };
    TdlgLogOn dialog(m_environment, m_messages, readRights, this);
    // On a cancel m_logOn stays as it was; after a log-off it has already been cleared.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    m_logOn = dialog.values();
    m_status->refresh();
    return true;
}

void TfrmSystem::logOff() {
    if (!m_messages.confirm(QStringLiteral("Are You Sure To Log Off ?"))) {
        m_status->refresh();
        return;
    }
    // A window that keeps its unsaved record keeps the user logged on.
    if (!closeAllChildWindows())
        return;
    // The logout is written under the old user code, before the values are cleared.
    writeActivityLog(ActivityLog::kProgram, m_logOn.userCode, TdlgLogOn::kCaption, {},
                     QStringLiteral("Logout"));
    // Everything tied to the old user is dropped before the new dialog opens: the values, the
    // lock, the tree and the status shown.
    m_logOn = LogOnValues();
    m_lock->clear();
    m_tree->clear();
    m_status->refresh();
    // A cancelled new log-on ends the program instead of leaving it with nobody logged on.
    if (!logOn()) {
        close();
        return;
    }
    rebuildMenuTree();
    expandAsConfigured();
    // The next user's rights decide the links, not the previous user's.
    m_links->enable();
    m_status->refresh();
}

void TfrmSystem::changePassword() {
    if (!m_messages.confirm(QStringLiteral("Are You Sure To Change Password ?")))
        return;
    TdlgChangePassword dialog(m_environment, m_logOn, m_messages, this);
    dialog.exec();
    // The dialog's result is not checked, so the status is refreshed whether or not the password
    // changed.
    m_status->refresh();
}

void TfrmSystem::exitProgram() {
    if (!m_messages.confirm(QStringLiteral("Are You Sure To Exit ?")))
        return;
    if (closeAllChildWindows())
        close();
}

void TfrmSystem::closeEvent(QCloseEvent *event) {
    // A child window that refuses to close cancels the whole close, so nothing is logged, saved or
    // quit.
    if (!closeAllChildWindows()) {
        event->ignore();
        return;
    }
    writeActivityLog(ActivityLog::kProgram, m_logOn.userCode, windowTitle(), {},
                     QStringLiteral("Close"));
    writeActivityLog(ActivityLog::kBlankLine, m_logOn.userCode, windowTitle(), {}, {});
    // Only the exact text "T" turns this on: the title of each other visible top-level window is
    // shown in a message before closing.
    if (m_environment.config.general.showFormCaption == QLatin1String("T")) {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window != this && window->isVisible())
                m_messages.information(window->windowTitle());
        }
    }
    QSettings placement(UserSettings::placementFile(), QSettings::IniFormat);
    // normalGeometry stores the unmaximised rectangle, which showPlaced restores and fits to the
    // screen on the next start.
    placement.setValue(QStringLiteral("geometry"), normalGeometry());
    placement.setValue(QStringLiteral("maximised"), isMaximized());
    m_lock->removeIcon();
    event->accept();
    QCoreApplication::quit();
}

void TfrmSystem::showAbout() {
    TfrmAbout about(m_environment.programFolder, m_logOn, this);
    about.exec();
}

// ---- menu tree ----------------------------------------------------------------------------

void TfrmSystem::rebuildMenuTree(const QString &family) {
    // The tree is cleared first, so a failed build leaves it empty and shows the data module's
    // error text.
    m_tree->clear();
    QList<MenuNode> roots;
    QString errorText;
    const MenuCaptions captions(LanguageChoice::languageFilePath(m_environment.programFolder));
    if (!m_dataModule->buildMenuTree(
            family, m_environment.config.general.attributeSize == QLatin1String("T"), captions,
            &roots, &errorText)) {
        m_messages.error(errorText);
        return;
    }
    m_tree->setNodes(roots);
    m_links->enableSurvey();
}

void TfrmSystem::rightsChanged() {
    // A failed refresh is reported, but the links are still enabled again afterwards.
    if (!sectionAccess().refreshRights())
        m_messages.error(sectionAccess().errorText());
    m_links->enable();
}

void TfrmSystem::expandAsConfigured() {
    // Only the exact text "Y" asks for the full expansion.
    m_tree->expandAsConfigured(m_environment.config.general.fullExpand == QLatin1String("Y"));
}

// The "File Maintenance" command and its sections: nothing while the tree is hidden.
void TfrmSystem::fileMaintenanceSection(const QString &section) {
    if (!m_tree->isVisible())
        return;
    // Rebuilding first means the section is looked up in a freshly built tree.
    rebuildMenuTree();
    m_tree->setFocus();
    m_tree->selectNode(section);
}

// ---- child windows ------------------------------------------------------------------------

void TfrmSystem::openWindowByNumber(int windowNumber) {
    // The loading sign covers the whole attempt, and showActiveCaption runs at the end whether a
    // window opened or not.
    m_children->showLoading();
    const WindowDescriptor *entry = WindowCatalogue::find(windowNumber);
    // An unknown number or a refused section ends here; a window that is already open is only
    // raised, never made a second time.
    if (entry && sectionAccess().checkSection(entry->accessCode)) {
        if (!m_children->raise(windowNumber)) {
            // A number with no registered factory opens nothing.
            if (const WindowRegistry::Factory factory =
                    WindowRegistry::instance().window(windowNumber))
                m_children->show(factory(m_fileWindowHost), windowNumber);
        }
    }
    m_children->showActiveCaption();
}

int TfrmSystem::openChildWindowCount() const {
    return m_children->openCount();
}

bool TfrmSystem::closeAllChildWindows() {
    return m_children->closeAll();
}

void TfrmSystem::openTool(WindowRegistry::Tool tool, const QString &accessCode) {
    // A tool with an access code needs its section and no open window; the user is asked to close
    // the open windows, and one that refuses to close stops the tool as well.
    if (!accessCode.isEmpty()) {
        if (!sectionAccess().checkSection(accessCode))
            return;
        if (!closeFormsFirst() || openChildWindowCount() > 0)
            return;
    }
    if (const WindowRegistry::Factory factory = WindowRegistry::instance().tool(tool))
        m_children->show(factory(m_fileWindowHost), 0);
}

void TfrmSystem::runningConfigChanged(const RunningConfig &config) {
    // The comparison comes before the assignment, which would otherwise make both sides equal.
    const bool pictureChanged = config.licensee.picture != m_environment.config.licensee.picture;
    m_environment.config = config;
    m_status->refresh();
    if (pictureChanged) {
        // A picture file that does not exist clears the picture until the next start.
        m_environment.picturePath =
            QFile::exists(config.licensee.picture) ? config.licensee.picture : QString();
        m_children->mdiArea()->setPicture(QPixmap(m_environment.picturePath));
    }
}

// Asks to close the open windows; false when the user wants them kept.
bool TfrmSystem::closeFormsFirst() {
    // With no open windows the user is not asked anything.
    if (openChildWindowCount() == 0)
        return true;
    if (!m_messages.confirm(SiblingLinks::kFormOpenedQuestion))
        return false;
    // The result is not used here; openTool checks the window count afterwards.
    closeAllChildWindows();
    return true;
}
