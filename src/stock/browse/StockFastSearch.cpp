/*
 * Moves the item table to a code typed in Fast Search, with a message when nothing matches. find
 * sets the key order first. It then either locates on one MAS_STOCK field or, for an additional
 * barcode, queries MAS_STOCK_BARCODE for a link id and locates on that.
 */
#include "stock/browse/StockFastSearch.h"

#include "columns/MAS_STOCK.h"
#include "core/Messages.h"
#include "data/SqlRunner.h"
#include "data/table/Table.h"

const QString StockFastSearch::kNotFound = QStringLiteral("Not Found !");

QStringList StockFastSearch::choices() {
    return {QStringLiteral("Plu Code"), QStringLiteral("Barcode"), QStringLiteral("ALU"),
            QStringLiteral("Multiple Barcode")};
}

// The first item in the key order whose code equals the one asked for: one indexed look-up.
// Found or not, the grid is left in the order of PLU code and link code.
bool StockFastSearch::find(By by, const QString &code) {
    const QStringList byPluCode{MAS_STOCK::M_PLUCODE, MAS_STOCK::M_LINKCODE};
    // The order is set only when it differs, so a table already in this order is not reordered.
    if (m_items.order() != byPluCode)
        m_items.setOrder(byPluCode);
    if (by == By::MultipleBarcode)
        return findByAdditionalBarcode(code);
    struct Search {
        QString field;
        QString caption;
    };
    static const Search searches[] = {{MAS_STOCK::M_PLUCODE, QStringLiteral("Plu Code ")},
                                      {MAS_STOCK::M_BARCODE, QStringLiteral("Barcode ")},
                                      {MAS_STOCK::M_ALU, QStringLiteral("ALU ")}};
    // Indexed by the enum's value, so PluCode, Barcode and Alu must stay first and in this order;
    // MultipleBarcode has already returned above.
    const Search &search = searches[int(by)];
    if (m_items.locate({search.field}, {code}))
        return true;
    // For example "Barcode Not Found !".
    m_messages.error(search.caption + kNotFound);
    return false;
}

bool StockFastSearch::findByAdditionalBarcode(const QString &code) {
    bool ok = false;
    const QStringList items = m_sql.column(
        QStringLiteral("SELECT M_PLULINKID FROM MAS_STOCK_BARCODE WHERE M_BARCODE = ?"), {code},
        &ok);
    // A failed query returns false with no message from this method.
    if (!ok)
        return false;
    if (items.isEmpty()) {
        m_messages.error(QStringLiteral("Multiple Barcode Not Found!\n\r\n\rCode : ") + code);
        return false;
    }
    // When several rows share the barcode, only the first one returned is tried; a link id the
    // table cannot locate gets its own message.
    if (m_items.locate({MAS_STOCK::M_PLULINKID}, {items.first()}))
        return true;
    m_messages.error(QStringLiteral("Multiple Barcode ") + kNotFound);
    return false;
}
