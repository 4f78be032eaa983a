/*
 * Keeps the three filter choices and turns them into a bound SQL condition and into codes for new
 * stores.
 */
#include "masters/store/StoreFilter.h"

#include "columns/MAS_STORE.h"
#include "data/table/Table.h"

QString StoreFilter::column(By by) {
    switch (by) {
    case By::Region:
        return MAS_STORE::M_REGION;
    case By::StoreType:
        return MAS_STORE::M_TYPE;
    case By::PriceLevel:
        return MAS_STORE::M_DEFAULTPRICE;
    }
    return {};
}

void StoreFilter::set(By by, bool ticked, const QString &code) {
    m_choices[index(by)] = {ticked, code};
}

BoundSql StoreFilter::condition() const {
    BoundSql condition;
    QStringList parts;
    for (By by : kAll) {
        if (narrows(by)) {
            // With region ticked with "N" and price level ticked with "2", the text is "M_REGION =
            // ? AND M_DEFAULTPRICE = ?", with values N then 2.
            parts.append(column(by) + QStringLiteral(" = ?"));
            condition.values.append(code(by));
        }
    }
    condition.text = parts.join(QLatin1String(" AND "));
    return condition;
}

void StoreFilter::fillNewStore(Table &table) const {
    for (By by : kAll) {
        // Uses isTicked rather than narrows, so a ticked box with no code writes an empty code.
        if (isTicked(by))
            table.setValue(column(by), code(by));
    }
}
