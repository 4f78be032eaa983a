#pragma once

#include <QObject>

#include <functional>

class Messages;
class SqlRunner;
class Table;

// A PLU code typed into an offer item: an item outside any matrix, or "Plu Code Not Found !". A
// found item fills the row's keys and starts it at quantity 1 and price 0 on the price level
// the window has current. The code of an attribute-and-size parent with a layout is handed to the
// window's matrix input instead, and the typed entry is abandoned.
class OfferItemEntry {
public:
    using CurrentLevel = std::function<QString()>;
    using MatrixInput = std::function<void(const QString &parentPluCode)>;

    // The rule lives as long as owner (the offer window).
    OfferItemEntry(Table &offerItems, SqlRunner &sql, Messages &messages, CurrentLevel level,
                   MatrixInput matrix, QObject *owner);

private:
    bool take(const QString &pluCode);

    Table &m_offerItems;
    SqlRunner &m_sql;
    Messages &m_messages;
    CurrentLevel m_level;
    MatrixInput m_matrix;
};
