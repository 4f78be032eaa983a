#pragma once

#include "data/SqlRunner.h"

#include <memory>

class DatabaseConnection;
class Messages;
class Table;

// The additional barcodes of the stock module's current item (MAS_STOCK_BARCODE): a new row
// takes the item's link id; a barcode belongs to one item, among the main barcodes and the
// additional ones alike; every saved or deleted barcode marks the item changed, with the date and
// time, so the terminals fetch it again.
class AdditionalBarcodes {
public:
    static const QString kCaption;   // "Stock->Multiple Barcode "
    static const QString kDuplicate; // "Barcode Found !\r\nCode already exist."

    // items: the module's item table, whose current item the barcodes follow.
    AdditionalBarcodes(const DatabaseConnection &connection, Table &items, Messages &messages,
                       bool mayChange);
    ~AdditionalBarcodes();

    bool open();
    Table &table() { return *m_barcodes; }

private:
    // False after telling the user.
    bool isNoOtherItemsMainBarcode(const Table &row);

    Messages &m_messages;
    SqlRunner m_sql;
    std::unique_ptr<Table> m_barcodes;
};
