#pragma once

#include "shell/LogOnValues.h"
#include "shell/ShellEnvironment.h"
#include "shell/ui/ShellFileWindowHost.h"
#include "shell/ui/WindowRegistry.h"

#include <QMainWindow>

#include <memory>

class CaptionBook;
class ChildWindowArea;
class CommandBar;
class LanguageMenu;
class MenuTreeView;
class Messages;
class QMdiArea;
class QTreeWidget;
class SectionAccess;
class SessionLock;
class SiblingLinks;
class StatusPanels;
class TdmMMGroupAccess;

// The main window: the menu tree of the files the logged-on group may open, the multi-document
// area their windows open in, the shell's toolbar and menus, the status bar and the links to the
// chain's other programs. It owns the log-on values and the shell data module, and leads the
// session: log-on, log-off, password, hiding and exit. Each of its parts is a class of its own.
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
    QTreeWidget *menuTree() const;

    // Shows the window within the screen's room: maximised the first time, then where and as large
    // as it was last left, cut to the screen it opens on.
    void showPlaced();

    // Shows the log-on dialog; true when somebody logged on.
    bool logOn();
    void rebuildMenuTree(const QString &family = kFamily);
    // After the rights were saved: the access check and the links follow them at once.
    void rightsChanged();
    // The section check of the number's access code, then the window: brought to the front when
    // open, else created through the window registry. Numbers without a window do nothing.
    void openWindowByNumber(int windowNumber);
    // The configuration tools changed running values: the status panels and the picture follow.
    void runningConfigChanged(const RunningConfig &config);
    // False when a window refused to close; the others may have closed.
    bool closeAllChildWindows();
    int openChildWindowCount() const;

signals:
    // The window has shown for the first time; the loading window may go.
    void firstShown();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildWindowParts();
    QWidget *buildBanner();
    void buildCommands();

    void afterFirstShow();
    void afterShownAgain();
    void expandAsConfigured();
    void fileMaintenanceSection(const QString &section);
    void openTool(WindowRegistry::Tool tool, const QString &accessCode);
    bool closeFormsFirst();
    void logOff();
    void changePassword();
    void exitProgram();
    void showAbout();

    ShellEnvironment m_environment;
    Messages &m_messages;
    LogOnValues m_logOn;
    std::unique_ptr<TdmMMGroupAccess> m_dataModule;
    ShellFileWindowHost m_fileWindowHost{*this};
    bool m_started = false;

    // The parts go before the widgets do, and the child windows first of all, so that nothing
    // a closing window sets off reaches a part already gone.
    std::unique_ptr<CaptionBook> m_captions;
    std::unique_ptr<CommandBar> m_commands;
    std::unique_ptr<StatusPanels> m_status;
    std::unique_ptr<SessionLock> m_lock;
    std::unique_ptr<LanguageMenu> m_language;
    std::unique_ptr<SiblingLinks> m_links;
    std::unique_ptr<ChildWindowArea> m_children;
    MenuTreeView *m_tree = nullptr;
};
