#pragma once

#include "stock/variants/ui/LoggedToolDialog.h"

#include <memory>

class DetailPanel;
class MasterFile;
class QCheckBox;
class Table;
class TfrmStock;

// "Stock->Periodical Offer Price": the dated offers of the stock window's current price row,
// and whether they are active.
class TdlgStockOfferPrice : public LoggedToolDialog {
    Q_OBJECT
public:
    explicit TdlgStockOfferPrice(TfrmStock &stock);
    ~TdlgStockOfferPrice() override;

    Table &offers() const { return *m_offers; }
    QCheckBox &activate() const { return *m_activate; }
    // "&OK": the price row's status written and posted.
    bool writeStatus();

private:
    TfrmStock &m_stock;
    std::unique_ptr<Table> m_offers;
    std::unique_ptr<MasterFile> m_offerFile;
    QCheckBox *m_activate;
};
