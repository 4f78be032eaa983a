/*
 * Opens a modal trimming search over MAS_STOCK with eight labelled columns, where typed text
 * matches from the start of a value, and limits it to the rows the caller's scope allows. It
 * returns the chosen row's value of the requested column as text, or an empty string when the
 * search is not accepted.
 */
#include "stock/packages/ui/StockItemPicker.h"

#include "columns/MAS_STOCK.h"
#include "data/DatabaseConnection.h"
#include "data/ui/TdlgTrimmingSearch.h"

QString pickStockItem(const DatabaseConnection &connection, const BoundSql &scope,
                      const QString &resultColumn, QWidget *parent) {
    TdlgTrimmingSearch search(connection.database(), connection.dialect(),
                              QStringLiteral("MAS_STOCK"),
                              {{MAS_STOCK::M_PLUCODE, QStringLiteral("Plu Code")},
                               {MAS_STOCK::M_DESC, QStringLiteral("Description")},
                               {MAS_STOCK::M_COLOR, QStringLiteral("Attribute")},
                               {MAS_STOCK::M_SIZE, QStringLiteral("Size")},
                               {MAS_STOCK::M_BARCODE, QStringLiteral("Barcode")},
                               {MAS_STOCK::M_ALU, QStringLiteral("Alu")},
                               {MAS_STOCK::M_STOCKPACK, QStringLiteral("UOM")},
                               {MAS_STOCK::M_PLULINKID, QStringLiteral("Plu Link ID")}},
                              TrimmingSearch::Match::Begin, parent);
    // The scope is set before exec, so the list shown to the user already holds only the allowed
    // rows.
    search.setScope(scope);
    // Cancelling or closing the search gives an empty string, which callers read as no pick.
    if (search.exec() != QDialog::Accepted)
        return {};
    return search.chosen(resultColumn).toString();
}
