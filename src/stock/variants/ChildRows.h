#pragma once

#include "data/SqlRunner.h"

#include <QVariantMap>

struct ParentSnapshot;
struct PricingSettings;

// Which child the copied detail rows belong to.
struct ChildKey {
    QString pluCode;
    QString linkCode;
    QString linkId;
    int row = 0;
    int column = 0;
};

// A child with the unit cost its price rows follow.
struct CostedChild {
    ChildKey key;
    double unitCost = 0.0;
};

// The supplier and price rows a child takes from its parent. A price row copies the parent's
// price, quantities, offer, periods, mix and match and tax; its profit, margins and offer
// amounts follow from them by the child rows' price rules at the child's unit cost.
class ChildRows {
public:
    ChildRows(SqlRunner &sql, const PricingSettings &pricing);

    // A generated child also keeps the parent's tax amount; a replaced row computes its own.
    enum class TaxAmount { Copied, Computed };

    ColumnValues priceRow(const QVariantMap &parentRow, const ChildKey &child, double unitCost,
                          TaxAmount taxAmount) const;
    static ColumnValues supplierRow(const QVariantMap &parentRow, const ChildKey &child);

    // The parent's rows for each child, several rows to a statement.
    bool insertSuppliers(const ParentSnapshot &parent, const QList<CostedChild> &children);
    bool insertPrices(const ParentSnapshot &parent, const QList<CostedChild> &children,
                      TaxAmount taxAmount);
    // The children's rows deleted, then the parent's inserted.
    bool replaceSuppliers(const ParentSnapshot &parent, const QList<CostedChild> &children);
    bool replacePrices(const ParentSnapshot &parent, const QList<CostedChild> &children);

private:
    SqlRunner &m_sql;
    const PricingSettings &m_pricing;
};
