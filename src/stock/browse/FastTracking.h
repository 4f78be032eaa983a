#pragma once

#include "data/master/LinkFilter.h"
#include "data/table/BoundSql.h"

#include <QStringList>
#include <QVariant>

#include <array>

class Messages;
class SqlRunner;
class Table;

// The filter line of "Fast Tracking": the type entry and the four classification codes (blank
// for none), in the order brand, category, group, department.
struct FastTrackingFilter {
    int typeEntry = 0; // index in FastTracking::typeEntries(); 0 is "All"
    std::array<QString, 4> linkage;
};

// "Fast Tracking": the consignment flag and rate of many items at once. The items are those of
// the condition the "Filter" box remembers, always within what the user's link filter allows; each
// "All" is one statement over them that also stamps their change time for the terminals.
class FastTracking {
public:
    FastTracking(SqlRunner &sql, Messages &messages, const LinkFilter &link = {})
        : m_sql(sql), m_messages(messages), m_link(link) {}

    // "All", "Normal Item", ..., "Non Found PLU".
    static QStringList typeEntries();
    // The stored type of an entry: "" for "All", "NM" for "Normal Item" ...
    static QString typeCode(int typeEntry);
    // The items the filter line asks for: a PLU code, the type unless "All", and each code that
    // is not blank, e.g. "M_PLUCODE <> ? and M_TYPE = ? and M_BRAND = ?".
    static BoundSql filterCondition(const FastTrackingFilter &filter);

    // "Filter" ticked: the items of the line from now on; unticked: every item again.
    void setFilter(const FastTrackingFilter &filter);
    void clearFilter();
    bool isFiltered() const { return m_filtered; }
    // What the view shows and the updates change: the link filter's condition and the remembered
    // one; empty when every item is meant.
    BoundSql condition() const;

    // "All" beside the flag: asks, then sets every item's M_CONS_FLAG to "F" when the current
    // row's flag is "T", else to "T". True when the items were changed.
    bool updateConsignmentFlag(const QString &currentFlag);
    // "All" beside the rate: asks, then gives every item the current row's M_CONS_RATE.
    bool updateConsignmentRate(const QVariant &currentRate);

    // A row of the view saved on its own: its change time is stamped as the updates stamp it.
    void stampPostedRows(Table &view, QObject *owner);

private:
    bool updateAll(const QString &question, const QString &column, const QVariant &value);

    SqlRunner &m_sql;
    Messages &m_messages;
    LinkFilter m_link;
    bool m_filtered = false;
    BoundSql m_filter;
};
