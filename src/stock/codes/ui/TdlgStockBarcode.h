/*
 * Declares the additional-barcode dialog: the barcode table belongs to m_barcodes, barcodes()
 * hands it out, and the constructor builds m_file and m_panel over it.
 */
#pragma once

#include "stock/codes/AdditionalBarcodes.h"
#include "stock/codes/ui/StockToolDialog.h"

#include <memory>

class DetailPanel;
class MasterFile;
struct MasterFileEnvironment;

// "Stock->Multiple Barcode ": the additional barcodes of the stock window's current item, typed
// in the grid.
class TdlgStockBarcode : public StockToolDialog {
    Q_OBJECT
public:
    TdlgStockBarcode(const DatabaseConnection &connection, Table &items,
                     const MasterFileEnvironment &environment, QWidget *parent = nullptr);
    ~TdlgStockBarcode() override;

    Table &barcodes() { return m_barcodes.table(); }
    DetailPanel &panel() const { return *m_panel; }

protected:
    bool mayClose() override;

private:
    Messages &m_messages;
    // Declared before m_file, so the file is destroyed before the table it wraps.
    AdditionalBarcodes m_barcodes;
    std::unique_ptr<MasterFile> m_file;
    DetailPanel *m_panel = nullptr;
};
