#pragma once

#include "shell/LogOnValues.h"
#include "shell/MenuTree.h"
#include "shell/ShellEnvironment.h"
#include "shell/SiblingPrograms.h"
#include "shell/ui/ShellFileWindowHost.h"
#include "shell/ui/WindowRegistry.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <memory>

class Messages;
class PictureMdiArea;
class QAction;
class QComboBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QProgressBar;
class QSystemTrayIcon;
class QTreeWidget;
class QTreeWidgetItem;
class SectionAccess;
class TdmMMGroupAccess;

// The main window: the menu tree of the files the logged-on group may open, the multi-document
// area their windows open in, the shell's toolbar and menus, the status bar and the links to the
// chain's other programs. It owns the log-on values and the shell data module.
//
// Windows opened here are listed in the "Form Opened" list and hide the picture while active;
// a window need not do either itself.
class TfrmSystem : public QMainWindow {
    Q_OBJECT
public:
    static const QString kFamily; // "FM", the family of this program's tree

    TfrmSystem(const ShellEnvironment &environment, Messages &messages, QWidget *parent = nullptr);
    ~TfrmSystem() override;

    // False when the shell's connection could not be opened (errorText() says why).
    bool isReady() const;
    QString errorText() const;

    const ShellEnvironment &environment() const { return m_environment; }
    const LogOnValues &logOnValues() const { return m_logOn; }
    SectionAccess &sectionAccess();
    Messages &messages() { return m_messages; }
    // What the maintenance windows opened here are given of the main window.
    QMdiArea *mdiArea() const;
    QTreeWidget *menuTree() const { return m_tree; }

    // Shows the log-on dialog; true when somebody logged on.
    bool logOn();
    void rebuildMenuTree(const QString &family = kFamily);
    // The section check of the number's access code, then the window: brought to the front when
    // open, else created through the window registry. Numbers without a window do nothing.
    void openWindowByNumber(int windowNumber);
    void closeAllChildWindows();
    int openChildWindowCount() const;

signals:
    // The window has shown for the first time; the loading window may go.
    void firstShown();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void tmrClockTimer();
    void tlbFileMaintenanceClick();
    void tlbCloseFormClick();
    void tlbCascadeClick();
    void tlbVerticalClick();
    void tlbHorizontalClick();
    void tlbShortListClick();
    void tlbFullListClick();
    void tlbViewerOffClick();
    void tlbViewerOnClick();
    void tlbLogOffClick();
    void tlbPasswordClick();
    void tlbHideClick();
    void tlbConfigureToolsClick();
    void mmiTaxMasterSetupClick();
    void mmiPosTaxSetupClick();
    void mmiLockerSetupClick();
    void tlbExitClick();
    void mmiAboutClick();
    void cboFormOpenedActivated(int index);

private:
    struct Caption {
        QObject *target; // a QAction, QMenu or QLabel
        const char *text;
    };

    void buildWindowParts();
    void buildCommands();
    // The command's menu entry and toolbar button (either may be null); returns the menu entry.
    template <typename Slot>
    QAction *addCommand(QMenu *menu, const char *menuText, const char *toolbarText, Slot slot,
                        int icon);
    QAction *track(QObject *target, const char *text);
    void buildLinks(QMenu *menu);
    void buildLanguageMenu(QMenu *menu);
    void retranslate();

    void afterFirstShow();
    void afterShownAgain();
    void expandAsConfigured();
    void refreshStatusPanels();
    void enableLinks();
    void checkDefaultStore();
    void fileMaintenanceSection(const QString &section);
    void selectSectionNode(const QString &section);
    void addTreeNodes(QTreeWidgetItem *parent, const QList<MenuNode> &nodes);
    void openSelectedNode();
    void arrangeTiles(Qt::Orientation orientation);
    void startLink(const SiblingPrograms::Link &link);
    void startSessionProgram(const SiblingPrograms::Link &link);
    void openTool(WindowRegistry::Tool tool, const QString &accessCode);
    bool closeFormsFirst();
    void showChildWindow(QWidget *window, int windowNumber);
    void showFormOpenedText(const QString &text);
    void showActiveFormCaption();
    // The active maintenance window's "&Navigator", "&Tools" and "&Page" join the menu bar.
    void mergeActiveWindowMenus();
    void chooseLanguage(const QString &language);
    void unlock();
    void lockWithoutTray();

    ShellEnvironment m_environment;
    Messages &m_messages;
    LogOnValues m_logOn;
    std::unique_ptr<TdmMMGroupAccess> m_dataModule;

    PictureMdiArea *m_mdi = nullptr;
    QTreeWidget *m_tree = nullptr;
    QComboBox *m_formsOpened = nullptr;
    QProgressBar *m_memory = nullptr;
    QList<QLabel *> m_panels;
    QSystemTrayIcon *m_tray = nullptr;
    QList<Caption> m_captions;
    QList<QPair<const SiblingPrograms::Link *, QAction *>> m_links;
    QHash<int, QPointer<QMdiSubWindow>> m_numberedWindows;
    bool m_started = false;
    bool m_lockedWithoutTray = false;
    ShellFileWindowHost m_fileWindowHost{*this};
    QMenu *m_helpMenu = nullptr;
    QList<QAction *> m_mergedMenus; // the active maintenance window's menus in the menu bar
};
