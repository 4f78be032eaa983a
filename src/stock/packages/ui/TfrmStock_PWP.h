#pragma once

#include "stock/codes/ui/StockToolDialog.h"

#include <functional>
#include <memory>

class DetailPanel;
class FileWindowHost;
class MasterFile;
class OfferItemEntry;
class SqlRunner;
class Table;
class TdmStock;

// "Purchase With Purchase": the offers by receipt amount with their date, time and amount ranges,
// the items each offers at a special price and up to a quantity, and the current item's ordinary
// prices for reference.
class TfrmStock_PWP : public StockToolDialog {
    Q_OBJECT
public:
    static const QString kCaption; // "Purchase With Purchase"

    TfrmStock_PWP(TdmStock &module, FileWindowHost &host, bool attributeSize,
                  QWidget *parent = nullptr);
    ~TfrmStock_PWP() override;

    DetailPanel &offers() const { return *m_offerPanel; }
    DetailPanel &offerItems() const { return *m_itemPanel; }
    Table &pricingReference() const { return *m_reference; }
    // The item picker of the PLU cell: the chosen item's link id, or nothing.
    void setPicker(const std::function<QString()> &picker) { m_picker = picker; }
    void pickItem();
    // The attribute-and-size input over a parent's children, for the current offer.
    void openMatrix(const QString &parentPluCode);

protected:
    bool mayClose() override;

private:
    QWidget *offerPage(bool attributeSize);
    QString currentLevel() const;

    TdmStock &m_module;
    FileWindowHost &m_host;
    std::unique_ptr<SqlRunner> m_sql;
    std::unique_ptr<Table> m_reference;
    std::unique_ptr<MasterFile> m_offerFile, m_itemFile, m_referenceFile;
    std::unique_ptr<OfferItemEntry> m_entry;
    DetailPanel *m_offerPanel = nullptr;
    DetailPanel *m_itemPanel = nullptr;
    std::function<QString()> m_picker;
};
