#pragma once

#include "stock/StockWindowState.h"

class Table;

// The window state of a caller without a stock window (the command-line tool, bulk tools): the
// tax boxes and choices and the commission kind are what the item record already holds, no
// filter is ticked and no picker can be shown. Give it the module's item table once the module
// is made:
//     HeadlessStockWindow window(caption);
//     TdmStock module(databases, settings, user, window, messages);
//     window.setItems(module.items());
class HeadlessStockWindow : public StockWindowState {
public:
    explicit HeadlessStockWindow(const QString &caption) : m_caption(caption) {}

    void setItems(const Table &items) { m_items = &items; }

    QString activeWindow() const override { return m_caption; }
    std::array<bool, 4> posTaxBoxes() const override;
    QString salesTaxChoice() const override;
    QString purchaseTaxChoice() const override;
    int commissionKind() const override;
    StockFilterBar filterBar() const override { return {}; }
    bool serialNumberBoxShown() const override { return false; }
    bool attributeSizeWindowOpen() const override { return false; }
    std::optional<MatrixCell> pickAttributeSizeCell(const QString &) override { return {}; }

private:
    QString text(const QString &field) const;

    const Table *m_items = nullptr;
    QString m_caption;
};
