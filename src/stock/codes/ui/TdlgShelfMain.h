#pragma once

#include "stock/codes/ui/StockToolDialog.h"

#include <memory>

namespace Ui {
class ShelfFields;
}
class DatabaseConnection;
class DetailPanel;
class MasterFile;
class Messages;
class Table;
struct MasterFileEnvironment;

// "Stock->Shelf Maintenance": the shelf codes the items are placed on, over the stock module's
// shelf table and its rules; the list orders by code or description at a title click.
class TdlgShelfMain : public StockToolDialog {
    Q_OBJECT
public:
    static const int kPageRows = 10; // rows the "back" and "forward" buttons move

    TdlgShelfMain(const DatabaseConnection &connection, Table &shelves,
                  const MasterFileEnvironment &environment, QWidget *parent = nullptr);
    ~TdlgShelfMain() override;

    DetailPanel &panel() const { return *m_panel; }

protected:
    bool mayClose() override;

private:
    void addPageButtons();
    void move(int rows);

    Table &m_shelves;
    Messages &m_messages;
    std::unique_ptr<MasterFile> m_file;
    std::unique_ptr<Ui::ShelfFields> m_fields;
    DetailPanel *m_panel = nullptr;
};
