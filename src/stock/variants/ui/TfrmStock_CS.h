#pragma once

#include "stock/variants/AttributeSizeMatrix.h"
#include "stock/variants/MatrixView.h"
#include "stock/variants/ui/LoggedToolDialog.h"

#include <array>
#include <memory>

class BrowseGrid;
class DetailPanel;
class MasterFile;
class Messages;
class QButtonGroup;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QStackedWidget;
class QTableWidget;
class Table;
class TdmStock;
class TfrmStock;

// "Stock->Attribute & Size": the matrix of an attribute-and-size parent. Setup shows the
// templates to create the matrix from, or the parent's layout once it has one; Matrix shows one
// field of every child by cell and edits it in place; Linear lists the children; below, the
// price rows of the child last chosen.
class TfrmStock_CS : public LoggedToolDialog {
    Q_OBJECT
public:
    explicit TfrmStock_CS(TfrmStock &stock);
    ~TfrmStock_CS() override;

    QTableWidget &matrixGrid() const { return *m_grid; }
    int currentView() const { return m_view; }
    // Shows a view, unless its Setup.ini switch turned it off (then says so and keeps the last).
    void chooseView(int view);
    // "Create" with the template shown and its memos as they stand.
    void createFromTemplate();
    // "New Attribute" / "New Size" with the name given.
    void addName(bool attribute, const QString &name);
    // Stores an edited cell's text in the child of that cell.
    void storeCell(int row, int column, const QString &text);
    std::array<QPlainTextEdit *, 4> templateMemos() const { return m_templateMemos; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *createSetupPage();
    QWidget *createMatrixPage();
    QWidget *createLinearPage();
    QWidget *createPricePanel();
    void showTemplate();
    void showSetup();
    void buildMatrix();
    void selectCell(int row, int column);
    void cleanTemplateNames();
    void askForName(bool attribute);
    void resetMatrixSize();
    bool mayChange() const;

    TfrmStock &m_stock;
    TdmStock &m_module;
    Messages &m_messages;
    AttributeSizeMatrix m_matrix;
    std::unique_ptr<Table> m_templates;
    std::unique_ptr<MasterFile> m_templateFile;
    std::unique_ptr<MasterFile> m_childFile;
    std::unique_ptr<MasterFile> m_childPriceFile;
    MatrixLayout m_layout;
    MatrixView::Children m_children;
    int m_view = 0;
    bool m_filling = false;
    bool m_cleaning = false;

    QStackedWidget *m_setup = nullptr;
    std::array<QPlainTextEdit *, 4> m_templateMemos{};
    std::array<QPlainTextEdit *, 4> m_layoutMemos{};
    QPushButton *m_create = nullptr;
    QButtonGroup *m_views = nullptr;
    QTableWidget *m_grid = nullptr;
    QSlider *m_rowSize = nullptr;
    QSlider *m_columnSize = nullptr;
    DetailPanel *m_childPanel = nullptr;
    DetailPanel *m_pricePanel = nullptr;
};
