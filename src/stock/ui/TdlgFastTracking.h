#pragma once

#include "data/SqlRunner.h"
#include "data/ui/FileNavigator.h"
#include "stock/browse/FastTracking.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TdlgFastTracking;
}
class BrowseGrid;
class CodeListModel;
class DatabaseConnection;
class FieldMapper;
class LookupComboBox;
class Messages;
class Table;

// "Fast Tracking": the items with their consignment flag and rate in a view of their own, a
// filter line that narrows it, and the two "All" buttons that give every item of the view the
// current row's flag (switched) or rate. The view shares the stock module's connection; after an
// update the stock window re-reads its items through itemsChanged.
class TdlgFastTracking : public QDialog {
    Q_OBJECT
public:
    // readOnly: the user may not change items (no CHGMAS): the view and the updates are off.
    TdlgFastTracking(const DatabaseConnection &connection, Messages &messages,
                     const LinkFilter &link, bool readOnly, std::function<void()> itemsChanged,
                     QWidget *parent = nullptr);
    ~TdlgFastTracking() override;

    Table &view() const { return *m_view; }

    void done(int result) override;

private:
    void setUpFilterLine(const LinkFilter &link);
    void setUpGrid();
    void setUpNavigator();
    void refillPicker(LookupComboBox *picker);
    FastTrackingFilter filterLine() const;
    void applyFilter();
    void runCommand(FileNavigator::Command command);
    void updateCommands();
    void updateAll(bool flag);

    std::unique_ptr<Ui::TdlgFastTracking> m_ui;
    Messages &m_messages;
    std::unique_ptr<Table> m_view;
    SqlRunner m_sql;
    FastTracking m_tracking;
    std::function<void()> m_itemsChanged;
    QList<LookupComboBox *> m_pickers; // brand, category, group, department
    FieldMapper *m_mapper = nullptr;
    BrowseGrid *m_grid = nullptr;
    FileNavigator *m_navigator = nullptr;
};
