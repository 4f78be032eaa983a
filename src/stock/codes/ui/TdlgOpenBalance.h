#pragma once

#include "stock/codes/OpeningBalance.h"
#include "stock/codes/ui/StockToolDialog.h"

class BrowseGrid;
class QCheckBox;

// "Stock->Opening Balance": the opening quantity of the current item in each store that does
// not hold it yet; "&OK" writes them, with serial numbers when "S/N Tracking" is ticked, and the
// dialog closes whatever came of it.
class TdlgOpenBalance : public StockToolDialog {
    Q_OBJECT
public:
    // serialNumberBox: the stock window shows its "S/N Tracking" box, so this one is shown too.
    TdlgOpenBalance(const DatabaseConnection &connection, const Table &item, Messages &messages,
                    const PricingSettings &pricing, const QString &userCode, bool serialNumberBox,
                    QWidget *parent = nullptr);

    OpeningBalance &opening() { return m_opening; }
    QCheckBox &serialTracking() const { return *m_serialTracking; }
    // The serial numbers of a store's units, asked for by "&OK"; the entry dialog by default.
    void setSerialEntry(const OpeningBalance::SerialEntry &entry) { m_serialEntry = entry; }

private:
    void confirm();

    const Table &m_item;
    Messages &m_messages;
    OpeningBalance m_opening;
    OpeningBalance::SerialEntry m_serialEntry;
    BrowseGrid *m_grid;
    QCheckBox *m_serialTracking;
};
