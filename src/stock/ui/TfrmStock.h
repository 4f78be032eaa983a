#pragma once

#include "data/master/LinkFilter.h"
#include "data/ui/TfrmFileMain.h"
#include "stock/StockWindowState.h"
#include "stock/browse/StockWindowSettings.h"
#include "stock/ui/StockTools.h"

#include <QHash>

#include <memory>

class DetailPanel;
class MasterFile;
class FieldMapper;
class QAction;
class QComboBox;
class QMenu;
class QTabWidget;
class SqlRunner;
class StockFilterBarWidget;
class TdmStock;

namespace Ui {
class StockHeader;
class StockInformationPage;
class StockPricePage;
class StockTaxPage;
class StockSupplierPage;
class StockMorePage;
class StockReorderPage;
class StockDataPage;
} // namespace Ui

// "Stock": the item master. A browse page with the classification filter bar and the columns the
// user arranges, and an edit page with the header and the numbered sub-pages over the stock data
// module's tables, whose rules do all the saving; pages, fields and commands follow the user's
// rights and the Setup.ini switches.
class TfrmStock : public TfrmFileMain, public StockWindowState {
    Q_OBJECT
public:
    enum class Command {
        FastSearch,
        SearchAdditionalBarcode,
        Packaging,
        AttributeSize,
        UpdateAttributeSize,
        OpeningBalance,
        PurchaseWithPurchase,
        AutoFormatPluCode,
        StockTaxable,
        FastTracking,
        ExcelImport,
        TextFileImport,
        EslExport,
    };
    enum SubPage {
        Information,
        Prices,
        Taxes,
        Suppliers,
        MoreSetting,
        Reorder,
        StockData,
        ShelfTags
    };

    explicit TfrmStock(FileWindowHost &host, QWidget *parent = nullptr);
    ~TfrmStock() override;

    TdmStock &module() const { return *m_module; }
    QAction *action(Command command) const { return m_actions.value(command); }
    QTabWidget &subPages() const { return *m_subPages; }
    void runStockCommand(Command command);
    // Opens a registered tool window, or says it is not in this build.
    void openTool(StockTool tool);
    // The stock window's link filter (a linked user's codes), for the tools it opens.
    const LinkFilter &linkFilter() const { return m_link; }
    FileWindowHost &windowHost() const { return host(); }
    // A window working on the module names itself while it is open, for the log lines and the
    // rules that ask; an empty caption gives the stock window back its own.
    void setWorkingWindow(const QString &caption, bool attributeSize = false);

    // What the stock rules read from the window.
    QString activeWindow() const override;
    std::array<bool, 4> posTaxBoxes() const override;
    QString salesTaxChoice() const override;
    QString purchaseTaxChoice() const override;
    int commissionKind() const override;
    StockFilterBar filterBar() const override;
    bool serialNumberBoxShown() const override;
    bool attributeSizeWindowOpen() const override { return m_attributeSizeWindowOpen; }
    // A typed attribute-and-size parent: the package window's own matrix input while it is open
    // (no single cell is picked), else the registered cell picker.
    std::optional<MatrixCell> pickAttributeSizeCell(const QString &pluCode) override;
    void setAttributeSizeInput(std::function<void(const QString &pluCode)> input) {
        m_attributeSizeInput = std::move(input);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    static bool opensList(QEvent *event);
    QList<Table *> editedTables() override;
    void print() override;
    QString searchColumn() const override;

private:
    // The window is written in one file per concern: this one (creating, rights, switches and
    // what the rules read), TfrmStockBrowse.cpp (filter bar, columns, searches),
    // TfrmStockEditPage.cpp (header, sub-pages and their fields), TfrmStockPricePage.cpp (the
    // price grid and its details) and TfrmStockCommands.cpp (menu, tool bar and the tools).
    TfrmStock(FileWindowHost &host, TdmStock *module, QWidget *parent);
    static TdmStock *openModule(FileWindowHost &host, StockWindowState &window);
    static QString settingsFile(const FileWindowHost &host, const QString &name);
    // A list of display texts whose field keeps a code: the model's second column.
    static void setCodedChoices(QComboBox *combo,
                                const QList<std::pair<QString, QString>> &choices);
    // Codes of a tax group with their description and rate, code first.
    void fillTaxCodes(QComboBox *picker, const QString &group);

    QWidget *createEditPage();
    void createPricePage();
    // A price grid column that a hiding switch turns off.
    void hidePriceColumn(const QString &field);
    // The rows of a detail table in a panel with their navigator, grid and fields.
    DetailPanel *createDetailPage(QWidget *fields, QWidget *gridPlace, Table &rows,
                                  const QList<GridColumn> &columns, FieldMapper *&mapper);
    void createCommands();
    void createColumnMenu();
    void bindPickers();
    void applyPictures(QWidget *page, const QString &table);
    void applyRights();
    void applySwitches();
    void applyFilter();
    void showColumns();
    bool columnShown(int column, bool chosen) const;
    void saveColumnPositions();
    // With PRESS_EDIT_TO_CHANGE_DETAIL the header, page 1, the price row and the costs wait
    // for an edit to start.
    void setDetailLocked(bool locked);
    void selectSubPageByRights();
    void subPageChosen(int index);
    void itemChanged();
    void refreshTaxTexts();
    void taxBoxTicked(int box, bool ticked);
    void normaliseCode(const QString &field);
    void pickSupplier();
    void setDefaultSupplier();
    QString scaleBridgeProgram() const;
    void startScaleBridge();
    void notAvailable();
    bool refuseWhileEditing(const QString &text = kSaveStockFirst);
    bool hasRight(const QString &code) const;
    void fastSearch();
    void searchAdditionalBarcode();
    void openAttributeSize();
    void updateAttributeSize();
    void openingBalance();
    void autoFormatPluCode();
    void editAttributeSize();
    void loadPhoto();
    void clearPhoto();

    static const QString kSaveStockFirst; // "Please Save The Stock First !"

    TdmStock *m_module;
    StockWindowSettings m_settings;
    LinkFilter m_link;
    std::unique_ptr<SqlRunner> m_sql;
    std::unique_ptr<Ui::StockHeader> m_header;
    std::unique_ptr<Ui::StockInformationPage> m_information;
    std::unique_ptr<Ui::StockPricePage> m_prices;
    std::unique_ptr<Ui::StockTaxPage> m_taxes;
    std::unique_ptr<Ui::StockSupplierPage> m_suppliers;
    std::unique_ptr<Ui::StockMorePage> m_more;
    std::unique_ptr<Ui::StockReorderPage> m_reorder;
    std::unique_ptr<Ui::StockDataPage> m_data;
    QWidget *m_headerPanel = nullptr;
    QTabWidget *m_subPages = nullptr;
    StockFilterBarWidget *m_filterBar = nullptr;
    DetailPanel *m_pricePanel = nullptr;
    FieldMapper *m_priceMapper = nullptr;
    FieldMapper *m_supplierMapper = nullptr;
    FieldMapper *m_reorderMapper = nullptr;
    QMenu *m_columnMenu = nullptr;
    std::vector<std::unique_ptr<MasterFile>> m_detailFiles;
    QHash<Command, QAction *> m_actions;
    QList<QAction *> m_subPageActions;
    QList<QObject *> m_pickOnly; // linkage pickers that take no typed keys
    QString m_activeWindow;
    bool m_attributeSizeWindowOpen = false;
    std::function<void(const QString &)> m_attributeSizeInput;
};
