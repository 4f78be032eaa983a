#pragma once

#include "stock/variants/ChildRows.h"

#include <QSet>

#include <functional>
#include <optional>

class Progress;
class Table;
class TdmStock;
struct ParentSnapshot;

// Copies chosen fields, and the price and supplier rows, of an attribute-and-size parent to
// every child. Each child is written whole or not at all (ChildBatch): its fields (as a post
// through the children's table writes them, with its checks, cost log and change date), its
// price rows and its supplier rows together. A failed or cancelled child ends the run; the
// children already written stay.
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

    // The children are the module's second view of the items; `sql` tells the user of a failure.
    ChildUpdate(TdmStock &module, SqlRunner &sql);

    Result run(const ParentSnapshot &parent, const QSet<int> &ticked, Progress &progress,
               const Status &status = {});

private:
    struct Child {
        CostedChild costed;
        QString attribute, size;
    };

    std::optional<QList<Child>> readChildren(const QString &parentPluCode);
    bool setTickedFields(const ParentSnapshot &parent, const QSet<int> &ticked);
    std::optional<ColumnValues> postedValues(const ParentSnapshot &parent, const QSet<int> &ticked,
                                             const QList<Child> &children);
    bool updateTogether(const ParentSnapshot &parent, const QSet<int> &ticked,
                        const ColumnValues &fields, const QList<Child> &group);
    bool updateChild(const ParentSnapshot &parent, const QSet<int> &ticked, const Child &child);

    TdmStock &m_module;
    Table &m_children;
    SqlRunner &m_sql;
    ChildRows m_rows;
    // Children written together fail quietly: posted one by one, the failing one tells.
    SqlRunner m_quiet;
    ChildRows m_quietRows;
};
