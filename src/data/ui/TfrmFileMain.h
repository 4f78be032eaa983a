#pragma once

#include "data/master/MasterFile.h"
#include "data/ui/FileNavigator.h"

#include <QWidget>

class FieldMapper;
class FileWindowHost;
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
    ~TfrmFileMain() override;

    QString caption() const { return m_file.definition().caption; }
    // "&Navigator", "&Tools", "&Page": for the main window's menu bar while this one is active.
    QList<QMenu *> menus() const { return m_navigator->menus(); }

    FileNavigator &navigator() const { return *m_navigator; }
    MasterFile &file() { return m_file; }
    Table &table() { return m_file.table(); }
    FieldMapper &mapper() const { return *m_mapper; }
    QTabWidget &pages() const { return *m_pages; }

    void showBrowsePage();
    void showEditPage();
    // A window whose navigator does less than the base's answers some commands itself.
    virtual void runCommand(FileNavigator::Command command);

protected:
    FileWindowHost &host() const { return m_host; }
    // A master window with its own edit page puts it here. Its widgets that name a field in
    // their "field" property are bound to it (EditPageBinder); others the window binds itself.
    void setEditPage(QWidget *page);
    // Something shown above the grid, such as a filter bar.
    void setBrowseHeader(QWidget *header);
    // Something shown under the grid, such as a detail table's panel.
    void setBrowseFooter(QWidget *footer, int stretch = 0);
    // Moves to the Edit page and into the field of the code (or of another field).
    void focusField(const QString &field);

    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *generatedEditPage();
    void updateCommands();
    void searchRecord();
    void print();
    void closeWindow();
    bool mayClose();
    void activated();

    FileWindowHost &m_host;
    MasterFile m_file;
    FileNavigator *m_navigator;
    QTabWidget *m_pages;
    QVBoxLayout *m_browseLayout;
    FieldMapper *m_mapper;
    bool m_shown = false;
    bool m_closed = false;
};
