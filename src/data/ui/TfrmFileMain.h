#pragma once

#include "data/master/MasterFile.h"
#include "data/ui/FileNavigator.h"

#include <QWidget>

class BrowseGrid;
class DatabaseConnection;
class FieldMapper;
class FileWindowHost;
class Messages;
class QHBoxLayout;
class QTabWidget;
class QVBoxLayout;

// The maintenance window every master file specialises: a navigator, a "Browse" page with the
// grid and an "Edit" page with the fields, the menus merged into the main window while it is
// active, the trimming search, copy and paste, bookmarks and the listing button. A master
// window declares its file and adds its own rules and, when the generated one will not do,
// its own edit page.
class TfrmFileMain : public QWidget {
    Q_OBJECT
public:
    TfrmFileMain(const MasterFileDefinition &definition, FileWindowHost &host,
                 QWidget *parent = nullptr);
    // A window over the main table of a data module (opened by the caller), which the window
    // keeps until its widgets are gone.
    TfrmFileMain(const MasterFileDefinition &definition, FileWindowHost &host,
                 const DatabaseConnection &moduleConnection, Table &moduleTable, QObject *module,
                 QWidget *parent = nullptr);
    ~TfrmFileMain() override;

    QString caption() const { return m_file.definition().caption; }
    // "&Navigator", "&Tools", "&Page": for the main window's menu bar while this one is active.
    QList<QMenu *> menus() const { return m_navigator->menus() + m_ownMenus; }

    FileNavigator &navigator() const { return *m_navigator; }
    MasterFile &file() { return m_file; }
    Table &table() { return m_file.table(); }
    FieldMapper &mapper() const { return *m_mapper; }
    QTabWidget &pages() const { return *m_pages; }
    BrowseGrid &browseGrid() const { return *m_grid; }

    // Before a window or dialog closes: a record being inserted or edited is never dropped
    // unasked. Yes posts (a refused post keeps it open with its message), No cancels, Cancel
    // keeps it open. True when it may close.
    static bool mayLeaveRecord(Table &table, Messages &messages);

    void showBrowsePage();
    void showEditPage();
    // A window whose navigator does less than the base's answers some commands itself.
    virtual void runCommand(FileNavigator::Command command);
    // For a window whose rows are not copied, pasted or listed: copy, paste and print say so
    // ("Copy Record Not Available !" ...) and true; any other command false.
    bool refuseCopyPastePrint(FileNavigator::Command command);

protected:
    FileWindowHost &host() const { return m_host; }
    // A master window with its own edit page puts it here. Its widgets that name a field in
    // their "field" property are bound to it (EditPageBinder); others the window binds itself.
    void setEditPage(QWidget *page);
    // A window's own menu after the navigator's, and its own tool bar under the navigator.
    void addMenu(QMenu *menu) { m_ownMenus.append(menu); }
    void addToolBar(QWidget *toolBar);
    // The tables whose pending changes closing the window asks about (the main table; a window
    // with detail rows adds those).
    virtual QList<Table *> editedTables() { return {&table()}; }
    virtual void print();
    // The column the trimming search offers first: the column of the current order.
    virtual QString searchColumn() const;
    // Something shown above the grid, such as a filter bar.
    void setBrowseHeader(QWidget *header);
    // A number field of an edit page form shows by the running amount picture; called before
    // the page is set.
    void showByAmountPicture(QWidget *numberField) const;
    // Something shown beside the grid, such as what the editor keeps for the selected row.
    void setBrowseSide(QWidget *side);
    // The text of the window's filter that its listing prints; none by default.
    virtual QString listingCriteria() const { return {}; }
    // Something shown under the grid, such as a detail table's panel.
    void setBrowseFooter(QWidget *footer, int stretch = 0);
    // Moves to the Edit page and into the field of the code (or of another field); in a window
    // that edits in its grid, into the grid.
    void focusField(const QString &field);

    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void nameFields(QWidget *page);
    void setUp();
    QWidget *generatedEditPage();
    void updateCommands();
    void searchRecord();
    void closeWindow();
    bool mayClose();
    void activated();

    FileWindowHost &m_host;
    MasterFile m_file;
    FileNavigator *m_navigator;
    QTabWidget *m_pages;
    BrowseGrid *m_grid = nullptr;
    QVBoxLayout *m_browseLayout;
    QVBoxLayout *m_layout;
    QList<QMenu *> m_ownMenus;
    QHBoxLayout *m_browseRow;
    FieldMapper *m_mapper;
    bool m_shown = false;
    bool m_closed = false;
};
