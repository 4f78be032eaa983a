#pragma once

#include "data/table/BoundSql.h"

#include <QString>

class Table;

// The store window's filter bar: by region, store type and price level, each a tick and the
// code its picker shows.
class StoreFilter {
public:
    enum class By { Region, StoreType, PriceLevel };
    static constexpr By kAll[] = {By::Region, By::StoreType, By::PriceLevel};

    // The store column each choice narrows: M_REGION, M_TYPE, M_DEFAULTPRICE.
    static QString column(By by);

    void set(By by, bool ticked, const QString &code);
    bool isTicked(By by) const { return m_choices[index(by)].ticked; }
    QString code(By by) const { return m_choices[index(by)].code; }
    // Ticked with a code shown: the stores are narrowed to that code, so the store's own picker
    // of that field has nothing to choose.
    bool narrows(By by) const { return isTicked(by) && !code(by).isEmpty(); }
    // Empty when nothing narrows: every store is shown.
    BoundSql condition() const;
    // A store created while boxes are ticked takes their codes, so it stays inside the filter.
    void fillNewStore(Table &table) const;

private:
    struct Choice {
        bool ticked = false;
        QString code;
    };
    static int index(By by) { return static_cast<int>(by); }

    Choice m_choices[3];
};
