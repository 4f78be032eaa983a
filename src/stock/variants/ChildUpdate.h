#pragma once

#include "stock/variants/ChildRows.h"

#include <QSet>

#include <functional>

class Progress;
class Table;
struct ParentSnapshot;

// Copies chosen fields, and the price and supplier rows, of an attribute-and-size parent to
// every child. Each child is written whole or not at all (ChildBatch): its fields (posted through
// the children's table, so their checks, cost log and change date apply), its price rows and its
// supplier rows together. A failed or cancelled child ends the run; the children
// already written stay.
class ChildUpdate {
public:
    struct Entry {
        QString caption;
        QStringList fields; // empty for the price rows and the supplier rows
    };
    static const QList<Entry> &entries();
    static constexpr int kPriceLevel = 20;
    static constexpr int kSupplier = 29;

    struct Result {
        int updated = 0;
        bool finished = false;
    };
    // "...Writing " + attribute + " : " + size + "..."
    using Status = std::function<void(const QString &)>;

    // `children` is the second view of the items over the parent's children.
    ChildUpdate(Table &children, SqlRunner &sql, const PricingSettings &pricing);

    Result run(const ParentSnapshot &parent, const QSet<int> &ticked, Progress &progress,
               const Status &status = {});

private:
    bool updateChild(const ParentSnapshot &parent, const QSet<int> &ticked);

    Table &m_children;
    SqlRunner &m_sql;
    ChildRows m_rows;
};
