/*
 * Builds the WHERE condition and the bulk UPDATE statements of the Fast Tracking box.
 * filterCondition turns the filter line into a bound condition, setFilter stores it and
 * condition() joins it after the link filter's. updateAll runs one UPDATE over that joined
 * condition, so setFilter or clearFilter must be called before an update for it to reach the
 * intended items. stampPostedRows gives single-row saves the same change mark.
 */
#include "stock/browse/FastTracking.h"

#include "columns/MAS_STOCK.h"
#include "core/Messages.h"
#include "data/SqlRunner.h"
#include "data/table/Table.h"
#include "stock/StockActivity.h"
#include "stock/items/StockLinkage.h"

namespace {

struct TypeEntry {
    const char *text;
    const char *code;
};

// An entry's index is the typeEntry of FastTrackingFilter, so this order is the list's order;
// "All" carries an empty code and so adds no type term.
const TypeEntry kTypeEntries[] = {
    {"All", ""},
    {"Normal Item", "NM"},
    {"Attribute & Size", "CS"},
    {"Un-Countable Package", "HM"},
    {"Countable Package", "CP"},
    {"PLU with Price", "PP"},
    {"PLU with Weight", "PW"},
    {"Non Inventory Item", "SI"},
    {"Non Found PLU", "NF"},
};

// Values keep the order of their placeholders; when either side is empty the other is returned as
// it is, and two empty conditions give an empty one.
BoundSql bothOf(const BoundSql &first, const BoundSql &second) {
    if (first.isEmpty() || second.isEmpty())
        return first.isEmpty() ? second : first;
    return {first.text + QStringLiteral(" and ") + second.text, first.values + second.values};
}

} // namespace

QStringList FastTracking::typeEntries() {
    QStringList entries;
    for (const TypeEntry &entry : kTypeEntries)
        entries << QString::fromLatin1(entry.text);
    return entries;
}

QString FastTracking::typeCode(int typeEntry) {
    // An index outside the table gives an empty code, which is read like "All".
    if (typeEntry < 0 || typeEntry >= int(std::size(kTypeEntries)))
        return {};
    return QString::fromLatin1(kTypeEntries[typeEntry].code);
}

BoundSql FastTracking::filterCondition(const FastTrackingFilter &filter) {
    // The PLU code term always comes first, so the result is never empty. Example: entry 4
    // ("Countable Package") and brand "B1" give "M_PLUCODE <> ? and M_TYPE = ? and M_BRAND = ?"
    // with the values "", "CP", "B1".
    QStringList terms{MAS_STOCK::M_PLUCODE + QStringLiteral(" <> ?")};
    QVariantList values{QStringLiteral("")}; // empty, never null: "<> NULL" matches nothing
    const QString type = typeCode(filter.typeEntry);
    if (!type.isEmpty()) {
        terms << MAS_STOCK::M_TYPE + QStringLiteral(" = ?");
        values << type;
    }
    for (const Linkage linkage : kLinkages) {
        const QString &code = filter.linkage.at(size_t(linkage));
        // A code of spaces only adds no term; any other code is bound as typed, spaces included.
        if (code.trimmed().isEmpty())
            continue;
        terms << linkageField(linkage) + QStringLiteral(" = ?");
        values << code;
    }
    return {terms.join(QStringLiteral(" and ")), values};
}

void FastTracking::setFilter(const FastTrackingFilter &filter) {
    m_filter = filterCondition(filter);
    m_filtered = true;
}

void FastTracking::clearFilter() {
    m_filter = {};
    m_filtered = false;
}

BoundSql FastTracking::condition() const {
    // The link filter comes first; with no filter set and an empty link condition, the updates
    // reach every row of MAS_STOCK.
    return bothOf(m_link.stockCondition(), m_filter);
}

bool FastTracking::updateConsignmentFlag(const QString &currentFlag) {
    // Any flag other than exactly "T", blank included, becomes "T".
    return updateAll(QStringLiteral("Are you sure to update consignment flag?"),
                     MAS_STOCK::M_CONS_FLAG,
                     currentFlag == u"T" ? QStringLiteral("F") : QStringLiteral("T"));
}

bool FastTracking::updateConsignmentRate(const QVariant &currentRate) {
    return updateAll(QStringLiteral("Are you sure to update consignment rate?"),
                     MAS_STOCK::M_CONS_RATE, currentRate);
}

bool FastTracking::updateAll(const QString &question, const QString &column,
                             const QVariant &value) {
    if (!m_messages.confirm(question))
        return false;
    const BoundSql where = condition();
    // The new value is the first placeholder, so it leads the value list ahead of the condition's
    // values; the change time comes from m_sql.now() in the same statement.
    QString statement = QStringLiteral("UPDATE MAS_STOCK SET %1 = ?, %2 = %3")
                            .arg(column, MAS_STOCK::M_UPDATE, m_sql.now());
    if (!where.isEmpty())
        statement += QStringLiteral(" WHERE ") + where.text;
    return m_sql.run(statement, QVariantList{value} + where.values);
}

void FastTracking::stampPostedRows(Table &view, QObject *owner) {
    view.onAfterPost(
        [this](Table &row) { return markItemChanged(m_sql, row.text(MAS_STOCK::M_PLULINKID)); },
        owner);
}
