#include "shell/ui/TfrmSystem.h"

#include "core/ActivityLog.h"
#include "core/DateTimeFormat.h"
#include "core/Messages.h"
#include "data/DefaultStore.h"
#include "data/ui/TfrmFileMain.h"
#include "shell/LanguageChoice.h"
#include "shell/MemoryLoad.h"
#include "shell/MenuCaptions.h"
#include "shell/ServerModeText.h"
#include "shell/Startup.h"
#include "shell/TdmMMGroupAccess.h"
#include "shell/WindowCatalogue.h"
#include "shell/ui/PictureMdiArea.h"
#include "shell/ui/TdlgChangePassword.h"
#include "shell/ui/TdlgLogOn.h"
#include "shell/ui/TdlgLogOnPassword.h"
#include "shell/ui/TfrmAbout.h"
#include "shell/ui/Translations.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

const QString TfrmSystem::kFamily = QStringLiteral("FM");

namespace {

const QString kFormOpenedQuestion =
    QStringLiteral("Form Opened !\r\nWould you like to close all form now ?");
const QString kLoading = QStringLiteral("Loading...");

constexpr int kWindowNumberRole = Qt::UserRole;
constexpr int kDescriptionRole = Qt::UserRole + 1;

// The sections the "File Maintenance" drop-down and the "&Maintenence" menu select.
const char *const kSections[] = {
    QT_TRANSLATE_NOOP("TfrmSystem", "Store Setup"),
    QT_TRANSLATE_NOOP("TfrmSystem", "Terminal Setting"),
    QT_TRANSLATE_NOOP("TfrmSystem", "Security Level"),
    QT_TRANSLATE_NOOP("TfrmSystem", "POS Maintenance"),
    QT_TRANSLATE_NOOP("TfrmSystem", "Data Entry"),
};

QIcon standardIcon(int pixmap) {
    return QApplication::style()->standardIcon(QStyle::StandardPixmap(pixmap));
}

// Our own image list: a family, a section, and the entries' picture number 61.
QIcon treeIcon(const MenuNode &node, bool isRoot) {
    if (node.icon == MenuTree::kEntryIcon)
        return standardIcon(QStyle::SP_FileIcon);
    return standardIcon(isRoot ? QStyle::SP_DirHomeIcon : QStyle::SP_DirIcon);
}

QLabel *statusPanel(QWidget *parent) {
    auto *panel = new QLabel(parent);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setContentsMargins(4, 0, 4, 0);
    return panel;
}

} // namespace

TfrmSystem::TfrmSystem(const ShellEnvironment &environment, Messages &messages, QWidget *parent)
    : QMainWindow(parent), m_environment(environment), m_messages(messages),
      m_dataModule(
          std::make_unique<TdmMMGroupAccess>(environment.databaseSettings, m_logOn, messages)) {
    setObjectName(QStringLiteral("frmSystem"));
    setWindowTitle(QStringLiteral("Quorvel POS Office ") + Startup::kVersion);
    setWindowIcon(standardIcon(QStyle::SP_ComputerIcon));
    buildWindowParts();
    buildCommands();
    retranslate();
    refreshStatusPanels();

    auto *clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, &TfrmSystem::tmrClockTimer);
    clock->start(1000);
    tmrClockTimer();
    resize(1280, 800);
}

TfrmSystem::~TfrmSystem() = default;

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
    return m_mdi;
}

// ---- window parts -------------------------------------------------------------------------

void TfrmSystem::buildWindowParts() {
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);

    auto *banner = new QHBoxLayout;
    auto *title = new QLabel(central);
    title->setText(QStringLiteral("QUORVEL POS OFFICE - ") +
                   m_environment.databaseSets.selectedEntry());
    QFont titleFont = title->font();
    titleFont.setPointSize(titleFont.pointSize() + 6);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setStyleSheet(QStringLiteral("color: navy;"));
    banner->addWidget(title, 1);
    // The database sets only inform: the list is shown, never changed here.
    auto *databaseSets = new QComboBox(central);
    databaseSets->addItems(m_environment.databaseSets.entries);
    databaseSets->setCurrentIndex(m_environment.databaseSets.selected);
    databaseSets->setToolTip(m_environment.databaseSets.hint);
    databaseSets->setEnabled(false);
    banner->addWidget(databaseSets);
    layout->addLayout(banner);

    auto *splitter = new QSplitter(Qt::Horizontal, central);
    m_tree = new QTreeWidget(splitter);
    m_tree->setObjectName(QStringLiteral("tvwMenu"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(false);
    m_tree->setIndentation(35);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setMouseTracking(true);
    m_tree->setAttribute(Qt::WA_Hover);
    m_tree->setStyleSheet(
        QStringLiteral("QTreeView::branch { image: none; border-image: none; }"
                       "QTreeView::item:hover { color: blue; text-decoration: underline; }"));
    m_tree->installEventFilter(this);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this] { openSelectedNode(); });

    m_mdi = new PictureMdiArea(splitter);
    m_mdi->setPicture(QPixmap(m_environment.picturePath));
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this] {
        showActiveFormCaption();
        mergeActiveWindowMenus();
    });
    splitter->addWidget(m_tree);
    splitter->addWidget(m_mdi);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({260, 1000});
    layout->addWidget(splitter, 1);
    setCentralWidget(central);

    for (int panel = 0; panel < 5; ++panel) {
        m_panels << statusPanel(this);
        statusBar()->addWidget(m_panels.last(), panel == 3 ? 2 : 1);
    }
    m_panels[0]->setAlignment(Qt::AlignCenter);

    m_tray = new QSystemTrayIcon(windowIcon(), this);
    auto *trayMenu = new QMenu(this);
    track(trayMenu->addAction(QString(), this, &TfrmSystem::unlock),
          QT_TRANSLATE_NOOP("TfrmSystem", "&Log On"));
    track(trayMenu->addAction(QString(), this, &QWidget::close),
          QT_TRANSLATE_NOOP("TfrmSystem", "E&xit"));
    m_tray->setContextMenu(trayMenu);
}

QAction *TfrmSystem::track(QObject *target, const char *text) {
    m_captions.append({target, text});
    return qobject_cast<QAction *>(target);
}

template <typename Slot>
QAction *TfrmSystem::addCommand(QMenu *menu, const char *menuText, const char *toolbarText,
                                Slot slot, int icon) {
    QAction *menuAction = nullptr;
    if (menuText) {
        menuAction = track(menu->addAction(QString(), this, slot), menuText);
        menuAction->setIcon(standardIcon(icon));
    }
    if (toolbarText) {
        QToolBar *toolbar = findChild<QToolBar *>(QStringLiteral("tlbMain"));
        QAction *button =
            track(toolbar->addAction(standardIcon(icon), QString(), this, slot), toolbarText);
        button->setObjectName(QStringLiteral("tlb") + QString::fromLatin1(toolbarText).remove(' '));
    }
    return menuAction;
}

void TfrmSystem::buildCommands() {
    auto *toolbar = addToolBar(QString());
    toolbar->setObjectName(QStringLiteral("tlbMain"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar->setMovable(false);
    // Every command fits on one row of a 1280-pixel screen.
    toolbar->setIconSize(QSize(20, 20));
    toolbar->setStyleSheet(QStringLiteral("QToolButton { padding: 1px 0px; font-size: 8pt; }"
                                          "QToolButton[popupMode=\"1\"] { padding-right: 12px; }"));

    QMenu *file = menuBar()->addMenu(QString());
    track(file, QT_TRANSLATE_NOOP("TfrmSystem", "&File"));
    QMenu *edit = menuBar()->addMenu(QString());
    track(edit, QT_TRANSLATE_NOOP("TfrmSystem", "&Edit"));
    QMenu *view = menuBar()->addMenu(QString());
    track(view, QT_TRANSLATE_NOOP("TfrmSystem", "&View"));
    QMenu *system = menuBar()->addMenu(QString());
    track(system, QT_TRANSLATE_NOOP("TfrmSystem", "&System"));
    QMenu *run = menuBar()->addMenu(QString());
    track(run, QT_TRANSLATE_NOOP("TfrmSystem", "&Run"));
    QMenu *help = menuBar()->addMenu(QString());
    m_helpMenu = help;
    track(help, QT_TRANSLATE_NOOP("TfrmSystem", "&Help"));

    // File Maintenance: the button rebuilds, its drop-down (and the menu) selects a section.
    QMenu *sections = file->addMenu(QString());
    track(sections, QT_TRANSLATE_NOOP("TfrmSystem", "&Maintenence"));
    for (const char *section : kSections) {
        const QString name = QString::fromLatin1(section);
        track(sections->addAction(QString(), this, [this, name] { fileMaintenanceSection(name); }),
              section);
    }
    auto *fileMaintenance = new QToolButton(toolbar);
    fileMaintenance->setObjectName(QStringLiteral("tlbFileMaintenance"));
    fileMaintenance->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    fileMaintenance->setPopupMode(QToolButton::MenuButtonPopup);
    fileMaintenance->setMenu(sections);
    QAction *fileMaintenanceAction =
        new QAction(standardIcon(QStyle::SP_DirOpenIcon), QString(), fileMaintenance);
    connect(fileMaintenanceAction, &QAction::triggered, this, &TfrmSystem::tlbFileMaintenanceClick);
    fileMaintenance->setDefaultAction(fileMaintenanceAction);
    track(fileMaintenanceAction, QT_TRANSLATE_NOOP("TfrmSystem", "File Maintenance"));
    toolbar->addWidget(fileMaintenance);

    addCommand(
        file, QT_TRANSLATE_NOOP("TfrmSystem", "&Stock Inventory"),
        QT_TRANSLATE_NOOP("TfrmSystem", "Stock Inventory"),
        [this] { startSessionProgram(SiblingPrograms::stockInventory()); }, QStyle::SP_DriveHDIcon);
    addCommand(
        file, QT_TRANSLATE_NOOP("TfrmSystem", "Office &Reporter"),
        QT_TRANSLATE_NOOP("TfrmSystem", "Office Reporter"),
        [this] { startSessionProgram(SiblingPrograms::officeReporter()); },
        QStyle::SP_FileDialogContentsView);

    QMenu *links = file->addMenu(QString());
    track(links, QT_TRANSLATE_NOOP("TfrmSystem", "&Applications Link"));
    buildLinks(links);
    auto *linkButton = new QToolButton(toolbar);
    linkButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    linkButton->setPopupMode(QToolButton::InstantPopup);
    linkButton->setMenu(links);
    QAction *linkAction = new QAction(standardIcon(QStyle::SP_DesktopIcon), QString(), linkButton);
    linkButton->setDefaultAction(linkAction);
    track(linkAction, QT_TRANSLATE_NOOP("TfrmSystem", "Applications Link"));
    toolbar->addWidget(linkButton);
    file->addSeparator();
    QAction *exit = addCommand(file, QT_TRANSLATE_NOOP("TfrmSystem", "E&xit"), nullptr,
                               &TfrmSystem::tlbExitClick, QStyle::SP_DialogCloseButton);
    exit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));
    exit->setShortcutContext(Qt::ApplicationShortcut);
    toolbar->addSeparator();

    addCommand(edit, QT_TRANSLATE_NOOP("TfrmSystem", "&Close All Opened Form"),
               QT_TRANSLATE_NOOP("TfrmSystem", "Close Form"), &TfrmSystem::tlbCloseFormClick,
               QStyle::SP_DialogDiscardButton);
    edit->addSeparator();
    addCommand(edit, QT_TRANSLATE_NOOP("TfrmSystem", "C&ascade"),
               QT_TRANSLATE_NOOP("TfrmSystem", "Cascade"), &TfrmSystem::tlbCascadeClick,
               QStyle::SP_TitleBarNormalButton);
    addCommand(edit, QT_TRANSLATE_NOOP("TfrmSystem", "&Vertical Tile"),
               QT_TRANSLATE_NOOP("TfrmSystem", "Vertical"), &TfrmSystem::tlbVerticalClick,
               QStyle::SP_ToolBarHorizontalExtensionButton);
    addCommand(edit, QT_TRANSLATE_NOOP("TfrmSystem", "&Horizontal Tile"),
               QT_TRANSLATE_NOOP("TfrmSystem", "Horizontal"), &TfrmSystem::tlbHorizontalClick,
               QStyle::SP_ToolBarVerticalExtensionButton);
    toolbar->addSeparator();

    addCommand(view, QT_TRANSLATE_NOOP("TfrmSystem", "&Short List"),
               QT_TRANSLATE_NOOP("TfrmSystem", "Short List"), &TfrmSystem::tlbShortListClick,
               QStyle::SP_ArrowUp);
    addCommand(view, QT_TRANSLATE_NOOP("TfrmSystem", "F&ull List"),
               QT_TRANSLATE_NOOP("TfrmSystem", "Full List"), &TfrmSystem::tlbFullListClick,
               QStyle::SP_ArrowDown);
    view->addSeparator();
    addCommand(view, QT_TRANSLATE_NOOP("TfrmSystem", "Viewer O&ff"),
               QT_TRANSLATE_NOOP("TfrmSystem", "Viewer Off"), &TfrmSystem::tlbViewerOffClick,
               QStyle::SP_TitleBarShadeButton);
    addCommand(view, QT_TRANSLATE_NOOP("TfrmSystem", "Viewer O&n"),
               QT_TRANSLATE_NOOP("TfrmSystem", "Viewer On"), &TfrmSystem::tlbViewerOnClick,
               QStyle::SP_TitleBarUnshadeButton);
    toolbar->addSeparator();

    addCommand(system, QT_TRANSLATE_NOOP("TfrmSystem", "&Log Off"),
               QT_TRANSLATE_NOOP("TfrmSystem", "Log Off"), &TfrmSystem::tlbLogOffClick,
               QStyle::SP_BrowserReload);
    addCommand(system, QT_TRANSLATE_NOOP("TfrmSystem", "&Change Password"),
               QT_TRANSLATE_NOOP("TfrmSystem", "Password"), &TfrmSystem::tlbPasswordClick,
               QStyle::SP_DialogApplyButton);
    addCommand(system, QT_TRANSLATE_NOOP("TfrmSystem", "&Hide Program"),
               QT_TRANSLATE_NOOP("TfrmSystem", "Hide"), &TfrmSystem::tlbHideClick,
               QStyle::SP_TitleBarMinButton);
    system->addSeparator();
    QMenu *language = system->addMenu(QString());
    track(language, QT_TRANSLATE_NOOP("TfrmSystem", "Lan&guage"));
    buildLanguageMenu(language);

    addCommand(run, QT_TRANSLATE_NOOP("TfrmSystem", "Configure &Tools"),
               QT_TRANSLATE_NOOP("TfrmSystem", "Configure Tools"),
               &TfrmSystem::tlbConfigureToolsClick, QStyle::SP_FileDialogInfoView);
    addCommand(run, QT_TRANSLATE_NOOP("TfrmSystem", "Tax Master Setup"), nullptr,
               &TfrmSystem::mmiTaxMasterSetupClick, QStyle::SP_FileIcon);
    addCommand(run, QT_TRANSLATE_NOOP("TfrmSystem", "POS Tax Setup"), nullptr,
               &TfrmSystem::mmiPosTaxSetupClick, QStyle::SP_FileIcon);
    addCommand(run, QT_TRANSLATE_NOOP("TfrmSystem", "Locker Setup"), nullptr,
               &TfrmSystem::mmiLockerSetupClick, QStyle::SP_FileIcon);

    track(toolbar->addAction(standardIcon(QStyle::SP_DialogCloseButton), QString(), this,
                             &TfrmSystem::tlbExitClick),
          QT_TRANSLATE_NOOP("TfrmSystem", "Exit"));
    addCommand(help, QT_TRANSLATE_NOOP("TfrmSystem", "&About..."), nullptr,
               &TfrmSystem::mmiAboutClick, QStyle::SP_MessageBoxInformation);

    // The second row: the open windows and the memory gauge.
    addToolBarBreak();
    auto *status = addToolBar(QString());
    status->setObjectName(QStringLiteral("tlbStatus"));
    status->setMovable(false);
    auto *formOpenedLabel = new QLabel(this);
    m_captions.append({formOpenedLabel, QT_TRANSLATE_NOOP("TfrmSystem", "Form Opened")});
    status->addWidget(formOpenedLabel);
    m_formsOpened = new QComboBox(this);
    m_formsOpened->setObjectName(QStringLiteral("cboFormOpened"));
    m_formsOpened->setEditable(true);
    m_formsOpened->lineEdit()->setReadOnly(true);
    m_formsOpened->lineEdit()->setStyleSheet(QStringLiteral("color: blue;"));
    m_formsOpened->setInsertPolicy(QComboBox::NoInsert);
    m_formsOpened->setMinimumWidth(260);
    connect(m_formsOpened, &QComboBox::activated, this, &TfrmSystem::cboFormOpenedActivated);
    status->addWidget(m_formsOpened);
    status->addSeparator();
    auto *memoryLabel = new QLabel(this);
    m_captions.append({memoryLabel, QT_TRANSLATE_NOOP("TfrmSystem", "Memory Usage")});
    status->addWidget(memoryLabel);
    m_memory = new QProgressBar(this);
    m_memory->setObjectName(QStringLiteral("pgbMemory"));
    m_memory->setRange(0, 100);
    m_memory->setMaximumWidth(200);
    status->addWidget(m_memory);
}

void TfrmSystem::buildLinks(QMenu *menu) {
    for (const SiblingPrograms::Link &link : SiblingPrograms::links()) {
        QAction *action = menu->addAction(link.caption, this, [this, &link] { startLink(link); });
        action->setEnabled(false);
        m_links.append({&link, action});
    }
}

void TfrmSystem::buildLanguageMenu(QMenu *menu) {
    auto *group = new QActionGroup(this);
    const QString current = LanguageChoice::language();
    QStringList languages{QString()};
    languages << Translations::available();
    for (const QString &language : languages) {
        QAction *action = menu->addAction(Translations::displayName(language), this,
                                          [this, language] { chooseLanguage(language); });
        action->setCheckable(true);
        action->setChecked(language == current);
        group->addAction(action);
    }
}

void TfrmSystem::retranslate() {
    for (const Caption &caption : std::as_const(m_captions)) {
        const QString text = tr(caption.text);
        if (auto *action = qobject_cast<QAction *>(caption.target))
            action->setText(text);
        else if (auto *menu = qobject_cast<QMenu *>(caption.target))
            menu->setTitle(text);
        else if (auto *label = qobject_cast<QLabel *>(caption.target))
            label->setText(text + QLatin1Char(' '));
    }
}

void TfrmSystem::changeEvent(QEvent *event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    } else if (event->type() == QEvent::WindowStateChange && m_lockedWithoutTray &&
               !isMinimized()) {
        QTimer::singleShot(0, this, &TfrmSystem::unlock);
    }
}

void TfrmSystem::chooseLanguage(const QString &language) {
    LanguageChoice::setLanguage(language);
    Translations::apply(language);
    if (m_logOn.isLoggedOn()) {
        rebuildMenuTree();
        expandAsConfigured();
    }
}

// ---- start, log-on, status ----------------------------------------------------------------

void TfrmSystem::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    // Let the window paint before the log-on dialog takes over.
    QTimer::singleShot(0, this, &TfrmSystem::afterFirstShow);
}

void TfrmSystem::afterFirstShow() {
    emit firstShown();
    if (!logOn()) {
        close();
        return;
    }
    rebuildMenuTree();
    expandAsConfigured();
    refreshStatusPanels();
    afterShownAgain();
}

void TfrmSystem::afterShownAgain() {
    checkDefaultStore();
    enableLinks();
    writeActivityLog(ActivityLog::kProgram, m_logOn.userCode, windowTitle(), {},
                     QStringLiteral("Activate"));
}

bool TfrmSystem::logOn() {
    TdlgLogOn dialog(m_environment, m_messages, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    m_logOn = dialog.values();
    sectionAccess().refreshRights();
    refreshStatusPanels();
    return true;
}

void TfrmSystem::refreshStatusPanels() {
    m_panels[1]->setText(serverModeText(m_environment.config.database, QStringLiteral(" ")));
    m_panels[2]->setText(m_logOn.isLoggedOn() ? m_logOn.userLabel() : QString());
    m_panels[3]->setText(m_environment.config.companyName());
    m_panels[4]->setText(QStringLiteral("Store : ") + m_environment.config.store.defaultStore);
}

void TfrmSystem::checkDefaultStore() {
    ::checkDefaultStore(m_dataModule->database(), m_environment.config.store.defaultStore,
                        m_messages);
}

void TfrmSystem::enableLinks() {
    const auto hasRight = [this](const QString &code) { return sectionAccess().hasRight(code); };
    for (const auto &[link, action] : std::as_const(m_links))
        action->setEnabled(SiblingPrograms::isEnabled(*link, m_environment.programFolder,
                                                      m_environment.config.links, hasRight));
}

void TfrmSystem::tmrClockTimer() {
    m_panels[0]->setText(formatDateTimeText(QDateTime::currentDateTime()));
    const int load = MemoryLoad::current();
    m_memory->setValue(std::max(load, 0));
    const QString gaugeStyle =
        QStringLiteral("QProgressBar { text-align: center; }"
                       "QProgressBar::chunk { background: %1; }")
            .arg(load >= 80 ? QStringLiteral("red") : QStringLiteral("navy"));
    if (m_memory->styleSheet() != gaugeStyle)
        m_memory->setStyleSheet(gaugeStyle);
    if (openChildWindowCount() == 0 && m_formsOpened->currentText() != kLoading)
        showFormOpenedText(QString());
}

// ---- menu tree ----------------------------------------------------------------------------

void TfrmSystem::rebuildMenuTree(const QString &family) {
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
    addTreeNodes(nullptr, roots);
    m_tree->expandAll();
    const bool survey = sectionAccess().hasRight(QStringLiteral("SURVEY"));
    for (const auto &[link, action] : std::as_const(m_links)) {
        if (link->accessCode == QLatin1String("SURVEY"))
            action->setEnabled(survey);
    }
    m_tree->clearSelection();
    m_tree->setCurrentItem(nullptr);
}

void TfrmSystem::addTreeNodes(QTreeWidgetItem *parent, const QList<MenuNode> &nodes) {
    for (const MenuNode &node : nodes) {
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
        item->setText(0, node.caption);
        item->setIcon(0, treeIcon(node, parent == nullptr));
        item->setData(0, kWindowNumberRole, node.windowNumber);
        item->setData(0, kDescriptionRole, node.description);
        addTreeNodes(item, node.children);
    }
}

void TfrmSystem::expandAsConfigured() {
    if (m_environment.config.general.fullExpand == QLatin1String("Y"))
        m_tree->expandAll();
    else
        m_tree->collapseAll();
}

bool TfrmSystem::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openSelectedNode();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfrmSystem::openSelectedNode() {
    QTreeWidgetItem *item = m_tree->currentItem();
    if (!item || !item->isSelected())
        return;
    openWindowByNumber(item->data(0, kWindowNumberRole).toInt());
    m_tree->clearSelection();
}

void TfrmSystem::tlbFileMaintenanceClick() {
    if (!m_tree->isVisible())
        return;
    rebuildMenuTree();
    m_tree->setFocus();
    selectSectionNode(QStringLiteral("File Maintenance"));
}

void TfrmSystem::fileMaintenanceSection(const QString &section) {
    if (!m_tree->isVisible())
        return;
    rebuildMenuTree();
    m_tree->setFocus();
    selectSectionNode(section);
}

void TfrmSystem::selectSectionNode(const QString &caption) {
    const QString translated = tr(caption.toLatin1().constData());
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        QTreeWidgetItem *item = *it;
        if (item->text(0) == caption || item->text(0) == translated ||
            item->data(0, kDescriptionRole).toString() == caption) {
            for (QTreeWidgetItem *up = item->parent(); up; up = up->parent())
                up->setExpanded(true);
            m_tree->setCurrentItem(item);
            m_tree->scrollToItem(item);
            return;
        }
    }
}

void TfrmSystem::tlbShortListClick() {
    if (m_tree->isVisible())
        m_tree->collapseAll();
}

void TfrmSystem::tlbFullListClick() {
    if (m_tree->isVisible())
        m_tree->expandAll();
}

void TfrmSystem::tlbViewerOffClick() {
    m_tree->hide();
}

void TfrmSystem::tlbViewerOnClick() {
    m_tree->show();
}

// ---- child windows ------------------------------------------------------------------------

void TfrmSystem::openWindowByNumber(int windowNumber) {
    showFormOpenedText(kLoading);
    m_formsOpened->repaint();
    const WindowDescriptor *entry = WindowCatalogue::find(windowNumber);
    if (entry && sectionAccess().checkSection(entry->accessCode)) {
        if (QMdiSubWindow *open = m_numberedWindows.value(windowNumber)) {
            open->showNormal();
            m_mdi->setActiveSubWindow(open);
        } else if (const WindowRegistry::Factory factory =
                       WindowRegistry::instance().window(windowNumber)) {
            showChildWindow(factory(m_fileWindowHost), windowNumber);
        }
    }
    showActiveFormCaption();
}

void TfrmSystem::showChildWindow(QWidget *window, int windowNumber) {
    if (!window)
        return;
    if (auto *dialog = qobject_cast<QDialog *>(window)) {
        const std::unique_ptr<QDialog> owned(dialog);
        dialog->setParent(this, dialog->windowFlags() | Qt::Dialog);
        dialog->exec();
        return;
    }
    QMdiSubWindow *subWindow = m_mdi->addSubWindow(window);
    subWindow->setAttribute(Qt::WA_DeleteOnClose);
    const QString caption = window->windowTitle();
    m_formsOpened->addItem(caption);
    connect(subWindow, &QObject::destroyed, this, [this, caption] {
        const int index = m_formsOpened->findText(caption);
        if (index >= 0)
            m_formsOpened->removeItem(index);
        showActiveFormCaption();
    });
    if (windowNumber > 0)
        m_numberedWindows.insert(windowNumber, subWindow);
    // Maintenance windows open maximised; other children keep their own size.
    if (qobject_cast<TfrmFileMain *>(window))
        subWindow->showMaximized();
    else
        subWindow->show();
    m_mdi->setActiveSubWindow(subWindow);
}

void TfrmSystem::mergeActiveWindowMenus() {
    for (QAction *merged : std::as_const(m_mergedMenus))
        menuBar()->removeAction(merged);
    m_mergedMenus.clear();
    const QMdiSubWindow *active = m_mdi->activeSubWindow();
    const auto *window = active ? qobject_cast<const TfrmFileMain *>(active->widget()) : nullptr;
    if (!window)
        return;
    for (QMenu *menu : window->menus()) {
        menuBar()->insertMenu(m_helpMenu->menuAction(), menu);
        m_mergedMenus.append(menu->menuAction());
    }
}

int TfrmSystem::openChildWindowCount() const {
    int count = 0;
    for (const QMdiSubWindow *window : m_mdi->subWindowList()) {
        if (window->isVisible())
            ++count;
    }
    return count;
}

void TfrmSystem::closeAllChildWindows() {
    QList<QMdiSubWindow *> windows = m_mdi->subWindowList(QMdiArea::CreationOrder);
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        (*it)->close();
    showFormOpenedText(QString());
}

void TfrmSystem::showFormOpenedText(const QString &text) {
    m_formsOpened->setEditText(text);
}

void TfrmSystem::showActiveFormCaption() {
    const QMdiSubWindow *active = m_mdi->activeSubWindow();
    showFormOpenedText(active && active->widget() ? active->widget()->windowTitle() : QString());
}

void TfrmSystem::cboFormOpenedActivated(int index) {
    const QString caption = m_formsOpened->itemText(index);
    for (QMdiSubWindow *window : m_mdi->subWindowList()) {
        if (window->widget() && window->widget()->windowTitle() == caption) {
            window->showNormal();
            m_mdi->setActiveSubWindow(window);
        }
    }
    showActiveFormCaption();
}

void TfrmSystem::tlbCloseFormClick() {
    closeAllChildWindows();
}

void TfrmSystem::tlbCascadeClick() {
    m_mdi->cascadeSubWindows();
}

void TfrmSystem::tlbVerticalClick() {
    arrangeTiles(Qt::Vertical);
}

void TfrmSystem::tlbHorizontalClick() {
    arrangeTiles(Qt::Horizontal);
}

void TfrmSystem::arrangeTiles(Qt::Orientation orientation) {
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *window : m_mdi->subWindowList(QMdiArea::CreationOrder)) {
        if (window->isVisible() && !window->isMinimized())
            windows << window;
    }
    if (windows.isEmpty())
        return;
    const QRect area = m_mdi->viewport()->rect();
    const int count = int(windows.size());
    for (int i = 0; i < count; ++i) {
        windows[i]->showNormal();
        if (orientation == Qt::Vertical) {
            const int width = area.width() / count;
            windows[i]->setGeometry(i * width, 0, width, area.height());
        } else {
            const int height = area.height() / count;
            windows[i]->setGeometry(0, i * height, area.width(), height);
        }
    }
}

// ---- commands -----------------------------------------------------------------------------

void TfrmSystem::openTool(WindowRegistry::Tool tool, const QString &accessCode) {
    if (!accessCode.isEmpty()) {
        if (!sectionAccess().checkSection(accessCode))
            return;
        if (!closeFormsFirst() || openChildWindowCount() > 0)
            return;
    }
    if (const WindowRegistry::Factory factory = WindowRegistry::instance().tool(tool))
        showChildWindow(factory(m_fileWindowHost), 0);
}

void TfrmSystem::tlbConfigureToolsClick() {
    openTool(WindowRegistry::Tool::ConfigureTools, QStringLiteral("OTOOLS"));
}

void TfrmSystem::mmiTaxMasterSetupClick() {
    openTool(WindowRegistry::Tool::TaxMasterSetup, QStringLiteral("TAXSYS"));
}

void TfrmSystem::mmiPosTaxSetupClick() {
    openTool(WindowRegistry::Tool::PosTaxSetup, QStringLiteral("TAXSYS"));
}

void TfrmSystem::mmiLockerSetupClick() {
    openTool(WindowRegistry::Tool::LockerSetup, {});
}

// Asks to close the open windows; false when the user wants them kept.
bool TfrmSystem::closeFormsFirst() {
    if (openChildWindowCount() == 0)
        return true;
    if (!m_messages.confirm(kFormOpenedQuestion))
        return false;
    closeAllChildWindows();
    return true;
}

void TfrmSystem::startSessionProgram(const SiblingPrograms::Link &link) {
    if (!sectionAccess().checkTime())
        return;
    checkDefaultStore();
    if (!SiblingPrograms::start(link, m_environment.programFolder, m_logOn))
        m_messages.error(QStringLiteral("Cannot start ") + link.fileName + QStringLiteral(" !"));
}

void TfrmSystem::startLink(const SiblingPrograms::Link &link) {
    switch (link.launch) {
    case SiblingPrograms::Launch::Session:
        startSessionProgram(link);
        return;
    case SiblingPrograms::Launch::ClosesFormsFirst:
        // Closing the windows is all that choice does; choosing the link again starts it.
        if (openChildWindowCount() > 0) {
            if (m_messages.confirm(kFormOpenedQuestion))
                closeAllChildWindows();
            return;
        }
        break;
    case SiblingPrograms::Launch::Plain:
        break;
    }
    SiblingPrograms::start(link, m_environment.programFolder, m_logOn);
}

void TfrmSystem::tlbLogOffClick() {
    if (!m_messages.confirm(QStringLiteral("Are You Sure To Log Off ?"))) {
        refreshStatusPanels();
        return;
    }
    closeAllChildWindows();
    writeActivityLog(ActivityLog::kProgram, m_logOn.userCode, TdlgLogOn::kCaption, {},
                     QStringLiteral("Logout"));
    m_logOn = LogOnValues();
    m_tree->clear();
    refreshStatusPanels();
    if (!logOn()) {
        close();
        return;
    }
    rebuildMenuTree();
    expandAsConfigured();
    // The next user's rights decide the links, not the previous user's.
    enableLinks();
    refreshStatusPanels();
}

void TfrmSystem::tlbPasswordClick() {
    if (!m_messages.confirm(QStringLiteral("Are You Sure To Change Password ?")))
        return;
    TdlgChangePassword dialog(m_environment, m_logOn, m_messages, this);
    dialog.exec();
    refreshStatusPanels();
}

void TfrmSystem::tlbHideClick() {
    if (!m_messages.confirm(QStringLiteral("Are You Sure To Hide Program ?")))
        return;
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        lockWithoutTray();
        return;
    }
    hide();
    m_tray->show();
}

// Without a notification area the program is minimised instead, its contents hidden until the
// password is given again.
void TfrmSystem::lockWithoutTray() {
    m_lockedWithoutTray = true;
    centralWidget()->hide();
    showMinimized();
}

void TfrmSystem::unlock() {
    m_tray->hide();
    TdlgLogOnPassword dialog(m_environment, m_logOn, m_messages, isVisible() ? this : nullptr);
    // While the main window is hidden this dialog is the only window; closing it must not end
    // the program.
    dialog.setAttribute(Qt::WA_QuitOnClose, false);
    if (dialog.exec() != QDialog::Accepted) {
        if (m_lockedWithoutTray)
            showMinimized();
        else
            m_tray->show();
        return;
    }
    m_lockedWithoutTray = false;
    centralWidget()->show();
    showNormal();
    activateWindow();
    afterShownAgain();
}

void TfrmSystem::tlbExitClick() {
    if (!m_messages.confirm(QStringLiteral("Are You Sure To Exit ?")))
        return;
    closeAllChildWindows();
    close();
}

void TfrmSystem::closeEvent(QCloseEvent *event) {
    closeAllChildWindows();
    writeActivityLog(ActivityLog::kProgram, m_logOn.userCode, windowTitle(), {},
                     QStringLiteral("Close"));
    writeActivityLog(ActivityLog::kBlankLine, m_logOn.userCode, windowTitle(), {}, {});
    if (m_environment.config.general.showFormCaption == QLatin1String("T")) {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window != this && window->isVisible())
                m_messages.information(window->windowTitle());
        }
    }
    m_tray->hide();
    event->accept();
    QCoreApplication::quit();
}

void TfrmSystem::mmiAboutClick() {
    TfrmAbout about(m_environment.programFolder, m_logOn, this);
    about.exec();
}
