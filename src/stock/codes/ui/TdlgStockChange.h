#pragma once

#include "stock/codes/CostPriceHistory.h"
#include "stock/codes/ui/StockToolDialog.h"

#include <QHash>
#include <QMap>

class BrowseGrid;
class FileWindowHost;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
struct StockSettings;

// "Stock->Cost/Price History": the current item's last cost change, the last change of each of
// its prices, and its change-log memos one at a time; with DELCPL the memos can be cleared.
class TdlgStockChange : public StockToolDialog {
    Q_OBJECT
public:
    static const QString kListingDocument; // "Change Price Log"

    TdlgStockChange(const DatabaseConnection &connection, Table &items,
                    const StockSettings &settings, FileWindowHost &host, QWidget *parent = nullptr);

    CostPriceHistory &history() { return m_history; }
    QPushButton &memoButton(StockLogMemo memo) const { return *m_memoButtons.value(memo); }
    QPlainTextEdit &memo() const { return *m_memo; }

private:
    QWidget *itemFields(const Table &items, bool attributeSize);
    QWidget *costFields(const Table &items, const StockSettings &settings);
    QWidget *priceGrid(const StockSettings &settings);
    QWidget *commands();
    void toggleMemo(StockLogMemo memo);
    void showMemos();
    void clear(bool all);
    void print();

    FileWindowHost &m_host;
    CostPriceHistory m_history;
    std::optional<StockLogMemo> m_shown;
    QMap<StockLogMemo, QPushButton *> m_memoButtons;
    QPlainTextEdit *m_memo = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_deleteAll = nullptr;
    // The item's description and cost fields as shown, by the fields the print-out names.
    QHash<QString, QString> m_printedItem;
};
