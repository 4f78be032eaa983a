#pragma once

#include "data/ui/TfrmFileMain.h"
#include "promotion/PromotionRules.h"

#include <memory>

class BrowseGrid;
class DetailPanel;
class FieldMapper;

namespace Ui {
class PromotionEditPage;
} // namespace Ui

// "Promotion Menu": promotion headers with their stores, item lines and the side panel of their
// type (multi-buy discount, free item, quantity prices). The panels and line columns follow the
// type of the current header.
class TfmPromotionMenu : public TfrmFileMain {
    Q_OBJECT
public:
    explicit TfmPromotionMenu(FileWindowHost &host, QWidget *parent = nullptr);
    ~TfmPromotionMenu() override;

    PromotionRules &rules() { return *m_rules; }
    BrowseGrid &lineGrid() const { return *m_lineGrid; }
    BrowseGrid &freeItemGrid() const { return *m_freeGrid; }
    BrowseGrid &storeGrid() const { return *m_storeGrid; }
    DetailPanel &quantityPanel() const { return *m_quantityPanel; }

    void addLine();
    void editLine();
    void addFreeItem();
    void editFreeItem();
    void insertRange();
    void addStores();

protected:
    QList<Table *> editedTables() override;
    // The "Filter" dialog with the five promotion listings.
    void print() override;
    // The main window's menu tree is hidden while the promotions are open.
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *createEditPage();
    void createMenu();
    void showType();
    void enableKeyFields();
    template <typename Dialog, typename... Arguments> void openDialog(Arguments... arguments);

    std::unique_ptr<PromotionRules> m_rules;
    std::unique_ptr<Ui::PromotionEditPage> m_form;
    BrowseGrid *m_lineGrid = nullptr;
    BrowseGrid *m_freeGrid = nullptr;
    BrowseGrid *m_storeGrid = nullptr;
    DetailPanel *m_quantityPanel = nullptr;
    FieldMapper *m_lineMapper = nullptr;
    QWidget *m_quantityFields = nullptr;
};
