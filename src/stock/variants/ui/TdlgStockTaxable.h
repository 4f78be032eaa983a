#pragma once

#include "stock/variants/StockTaxableRules.h"

#include <QDialog>

#include <array>
#include <memory>

class DatabaseConnection;
class LookupComboBox;
class Messages;
class QCheckBox;
class QPushButton;
class Table;
class TfrmStock;

// "Stock Taxable": the four POS tax flags of every item (or of a brand, category, group and
// department), a whole column switched on or off at once, and hand edits kept to the
// combinations the tax system allows.
class TdlgStockTaxable : public QDialog {
    Q_OBJECT
public:
    explicit TdlgStockTaxable(TfrmStock &stock);
    ~TdlgStockTaxable() override;

    Table &items() const { return *m_items; }
    bool columnOn(int tax) const { return m_on[size_t(tax)]; }
    // A column's toggle button.
    void toggleColumn(int tax);
    // "Filter Stock" with the pickers' codes.
    void applyFilter();
    StockTaxableRules::Filter &filter() { return m_filter; }

private:
    void takeFirstItemsColumn();

    Messages &m_messages;
    std::unique_ptr<DatabaseConnection> m_connection;
    std::unique_ptr<Table> m_items;
    TaxSystem m_system = TaxSystem::NotDefined;
    StockTaxableRules::Filter m_filter;
    std::array<bool, 4> m_on{};
    std::array<QPushButton *, 4> m_toggles{};
    std::array<LookupComboBox *, 4> m_pickers{};
    QCheckBox *m_filterStock = nullptr;
};
