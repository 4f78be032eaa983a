#pragma once

#include <QString>

class Messages;
class SqlRunner;
class Table;

// "Fast Search": moves the item table to the item of a PLU code, barcode, ALU or additional
// barcode, or says that there is none. The table keeps its order by PLU code and link code.
class StockFastSearch {
public:
    enum class By { PluCode, Barcode, Alu, MultipleBarcode };

    StockFastSearch(Table &items, SqlRunner &sql, Messages &messages)
        : m_items(items), m_sql(sql), m_messages(messages) {}

    // The choices of "Search By" in their order.
    static QStringList choices();

    // True when the item table stands on the item found.
    bool find(By by, const QString &code);

    static const QString kNotFound; // "Not Found !"

private:
    bool findByAdditionalBarcode(const QString &code);

    Table &m_items;
    SqlRunner &m_sql;
    Messages &m_messages;
};
