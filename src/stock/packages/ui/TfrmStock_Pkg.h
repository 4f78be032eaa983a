#pragma once

#include "stock/codes/ui/StockToolDialog.h"

#include <functional>
#include <memory>

class DetailPanel;
class FileWindowHost;
class MasterFile;
class QCheckBox;
class QPushButton;
class SqlRunner;
class TdmStock;

// "Stock->Packaging": the components of the current package, typed or picked in the grid with
// their quantities and costs, "Cost Divide" for a one-component uncountable package, and the
// package's unit cost rolled up from its components.
class TfrmStock_Pkg : public StockToolDialog {
    Q_OBJECT
public:
    static const QString kCaption;      // "Stock->Packaging"
    static const QString kOneToOneOnly; // "Only for One to One Measurement Item."

    TfrmStock_Pkg(TdmStock &module, FileWindowHost &host, bool attributeSize,
                  QWidget *parent = nullptr);
    ~TfrmStock_Pkg() override;

    DetailPanel &panel() const { return *m_panel; }
    QCheckBox &costDivide() const { return *m_costDivide; }
    // The item picker of the component cell: the chosen item's link id, or nothing.
    using Picker = std::function<QString()>;
    void setPicker(const Picker &picker) { m_picker = picker; }
    void pickComponent();
    // A typed attribute-and-size parent: its children's quantities in the matrix input, once the
    // typed entry is abandoned.
    void openAttributeSizeInput(const QString &parentPluCode);

protected:
    bool mayClose() override;

private:
    void costDivideClicked(bool ticked);
    void showCostDivide();

    TdmStock &m_module;
    FileWindowHost &m_host;
    std::unique_ptr<SqlRunner> m_sql;
    std::unique_ptr<MasterFile> m_file;
    DetailPanel *m_panel = nullptr;
    QCheckBox *m_costDivide = nullptr;
    Picker m_picker;
};
