/*
 * Maps the seventeen grid columns to their Setup.ini keys and reads and writes the user's choice
 * of them. all() is built once, on its first call. Its index is the one that menuOrder, Choice and
 * both writers use, and read() gives each list one entry per column.
 */
#include "stock/browse/StockBrowseColumns.h"

#include "columns/MAS_STOCK.h"
#include "core/IniFile.h"

namespace {

// The section names in Setup.ini; each column's key is its entry name in both sections.
const QString kVisible = QStringLiteral("STOCK_MODULE_VISIBLE");
const QString kPosition = QStringLiteral("STOCK_MODULE_POSITION");

} // namespace

const QList<StockBrowseColumn> &StockBrowseColumns::all() {
    using namespace MAS_STOCK;
    static const QList<StockBrowseColumn> columns = {
        {"Plu Code", M_PLUCODE, "PLUCode1", "Plu Code", true, 15},
        {"Description", M_DESC, "Description1", "Description", true, 30},
        {"Other Description", M_ODESC, "OtherDescription1", "Other Description", true, 24},
        {"Short Description", M_SHORTDESC, "ShortDescription1", "Short Description", false, 16},
        {"Attribute", M_COLOR, "Attribute1", "Attribute", true, 8},
        {"Size", M_SIZE, "Size1", "Size", true, 6},
        {"Type", M_TYPE, "Type1", "Type", true, 4},
        {"Barcode", M_BARCODE, "Barcode1", "Barcode", true, 17},
        {"ALU", M_ALU, "ALU1", "ALU", true, 16},
        {"Brand", M_BRAND, "Brand1", "Brand", false, 6},
        {"Category", M_CATEGORY, "Category1", "Category", false, 6},
        {"Dept.", M_DEPARTMENT, "Department1", "Department", false, 6},
        {"Group", M_GROUP, "Group1", "Group", false, 6},
        {"Pack", M_STOCKPACK, "StockPack1", "Stock Pack", false, 6},
        {"Order Cost", M_ORDERCOST, "OrderCost1", "Order Cost", false, 10},
        {"Unit Cost", M_UNITCOST, "UnitCost1", "Unit Cost", false, 10},
        {"Promotion", M_PROMCODE, "Promotion1", "Promotion", false, 6},
    };
    return columns;
}

const QList<int> &StockBrowseColumns::menuOrder() {
    // The same indexes as all() with 11 and 12 swapped: entry 12 is "Group" and entry 11 is
    // "Dept.".
    static const QList<int> order = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 11, 13, 14, 15, 16};
    return order;
}

StockBrowseColumns::Choice StockBrowseColumns::read(const IniFile &setupIni) {
    Choice choice;
    for (int i = 0; i < all().size(); ++i) {
        const StockBrowseColumn &column = all().at(i);
        // A missing entry falls back to the column's own default: shownByDefault for visibility
        // and its index in all() for position, so a file without these sections gives the default
        // grid.
        choice.shown << setupIni.boolValue(kVisible, column.key, column.shownByDefault);
        choice.positions << setupIni.intValue(kPosition, column.key, i);
    }
    return choice;
}

void StockBrowseColumns::writeShown(IniFile &setupIni, const QList<bool> &shown) {
    // Only as many columns as both lists hold are written; the entries of columns past the end of
    // a shorter list stay as they are in the file.
    for (int i = 0; i < all().size() && i < shown.size(); ++i)
        setupIni.setBool(kVisible, all().at(i).key, shown.at(i));
}

void StockBrowseColumns::writePositions(IniFile &setupIni, const QList<int> &positions) {
    // Positions are stored as decimal text, which intValue reads back in read().
    for (int i = 0; i < all().size() && i < positions.size(); ++i)
        setupIni.setValue(kPosition, all().at(i).key, QString::number(positions.at(i)));
}
