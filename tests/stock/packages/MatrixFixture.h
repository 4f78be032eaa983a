/*
 * Builds the attribute-and-size grid that the package tests share: a parent row, its grid
 * definition, and five children, each with its row, column and one L1 price. The attribute and
 * size lists are stored as CRLF-separated text, and each child is found by a link code built from
 * its column and row.
 */
#pragma once

#include "stock/StockFixture.h"

// Parent AS with attributes Red, Blue and sizes S, M, L; every child but Blue L exists, each
// priced 10 on L1.
inline void addMatrix(StockFixture &f) {
    f.addItem("AS", "CS", 0, -1);
    f.exec("UPDATE MAS_STOCK SET M_CS = 'GRID' WHERE M_PLUCODE = 'AS'");
    f.exec("INSERT INTO MAS_STOCK_CS (M_CS, M_PLUCODE, M_LINKCODE, M_PLULINKID, M_ROW, M_COLUMN) "
           "VALUES ('GRID', 'AS', 'AS', 'AS-AS', ?, ?)",
           {QStringLiteral("Red\r\nBlue\r\n"), QStringLiteral("S\r\nM\r\nL")});
    for (int row = 1; row <= 2; ++row) {
        for (int column = 1; column <= 3; ++column) {
            if (row == 2 && column == 3)
                continue;
            // The column comes before the row, and each is padded to three digits. So Red M (row
            // 1, column 2) gets the link AS-002-001 and the price row gets AS-AS-002-001.
            const QString link = QStringLiteral("AS-%1-%2")
                                     .arg(column, 3, 10, QChar(u'0'))
                                     .arg(row, 3, 10, QChar(u'0'));
            f.addItem("AS", "CS", 1, 0, "AS", link);
            f.exec("UPDATE MAS_STOCK SET M_CS_ROW = ?, M_CS_COL = ? WHERE M_LINKCODE = ?",
                   {row, column, link});
            f.exec("INSERT INTO MAS_STOCK_PRICE (M_PLUCODE, M_LINKCODE, M_PLULINKID, M_LEVEL, "
                   "M_QTY, M_OFQTY, M_PRICE, M_SUBTOTAL, M_TAX_RATE, M_TAX_INCLUSIVE, "
                   "M_MIX_MATCH) VALUES ('AS', ?, ?, 'L1', 1, 1, 10, 10, 0, 'F', 'N')",
                   {link, QStringLiteral("AS-") + link});
        }
    }
}
