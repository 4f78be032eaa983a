#pragma once

#include "data/table/BoundSql.h"

struct TableDef;

#include <QStringList>

// What a linked user may see of the stock file: the brands, categories, groups or departments
// of the user's MAS_USER_LINK rows. Users without a link kind or without link rows see all.
class LinkFilter {
public:
    enum Kind { None = 0, Brand = 1, Category = 2, Group = 3, Department = 4 };

    LinkFilter() = default;
    static LinkFilter build(int kind, const QStringList &codes);

    bool isEmpty() const { return m_codes.isEmpty(); }
    Kind kind() const { return m_kind; }
    const QStringList &codes() const { return m_codes; }
    // The MAS_STOCK column restricted: "M_BRAND", "M_CATEGORY", "M_GROUP" or "M_DEPARTMENT".
    QString stockColumn() const;
    // The classification table: "MAS_BRAND", "MAS_CATEGORY", "MAS_GROUP" or "MAS_DEPARTMENT".
    QString lookupTable() const;

    // The stock rows the user may see, e.g. "M_BRAND IN (?, ?)"; empty when unrestricted.
    BoundSql stockCondition() const;
    // The user's classification rows, e.g. "SELECT * FROM MAS_BRAND WHERE M_CODE IN (?, ?)";
    // the pickers add their own ORDER BY.
    BoundSql allowedCodesQuery() const;
    // The codes of that classification table the user is linked to; empty when he sees all.
    QStringList codesOf(const QString &classificationTable) const {
        return lookupTable() == classificationTable ? m_codes : QStringList();
    }
    // The rows of a table keyed by item (M_PLULINKID), such as the additional barcodes, whose
    // item the user may see; empty when unrestricted.
    BoundSql linkedItemsCondition() const;
    // The rows of a table that the user may see when the table holds items: the items
    // themselves, or rows keyed by item; empty for any other table.
    BoundSql itemsConditionFor(const TableDef &table) const;
    // The same rows as a condition on the classification table: "M_CODE IN (?, ?)".
    BoundSql allowedCodesCondition() const;

private:
    BoundSql inList(const QString &prefix) const;

    Kind m_kind = None;
    QStringList m_codes;
};
