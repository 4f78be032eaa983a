/*
 * Turns a stock listing request into SQL row sources. Each listing kind has a builder that fills a
 * Select with aliased columns, a FROM clause of joins, AND-ed conditions with their values and an
 * ORDER BY, applying the request's filter ranges and linked codes along the way.
 * StockListingQuery::rows first forces the fixed sort, then picks the builder by kind and asks the
 * Select for a statement holding only the layout's fields. Listings that print price rows under
 * each item get a second, keyed source of price rows. For all but the supplier listing, that
 * source can also be read in one pass joined under the item statement.
 */
#include "stock/listing/StockListingQuery.h"

#include "columns/MAS_BRAND.h"
#include "columns/MAS_STOCK.h"
#include "columns/MAS_STOCK_BARCODE.h"
#include "columns/MAS_STOCK_PRICE.h"
#include "columns/MAS_STOCK_SUPP.h"
#include "data/TableCatalogue.h"
#include "data/report/ReportLayout.h"
#include "data/report/SqlRowSource.h"
#include "data/table/BoundSql.h"

namespace {

// One selected expression and the alias it is selected and asked for by; layouts name columns by
// alias, and the expression must use the table aliases of the Select's FROM clause.
struct Column {
    QString alias;
    QString expression;
    QVariant boundValue = {}; // for an expression holding a placeholder
    QString underParent = {}; // the expression when read joined under the parent "S", if other
};

// One statement built from fixed parts: columns, tables, conditions and order; the values of
// the conditions bound in the order they appear.
struct Select {
    QList<Column> columns;
    QString from;
    // Each '?' here takes the next entry of values in turn, so a condition and its values are
    // appended together and the two lists stay in the same order.
    QStringList where;
    QVariantList values;
    QString order;
    QString keyColumn; // a sub-detail source's key: "column = ?", bound after everything else

    // Applies a pair only when it is set. With numbers, both bounds are trimmed, read as doubles
    // and always bound: for column X, {"10", " 25 "} gives "X >= ?" and "X <= ?" with 10.0 and
    // 25.0. Otherwise the pair compares as text through codeRange.
    void range(const QString &column, const std::optional<StockRange> &bounds,
               bool numbers = false) {
        if (!bounds)
            return;
        if (numbers) {
            where << column + QStringLiteral(" >= ?") << column + QStringLiteral(" <= ?");
            values << bounds->from.trimmed().toDouble() << bounds->to.trimmed().toDouble();
            return;
        }
        codeRange(column, *bounds);
    }

    // An empty "from" starts at the first code and takes the rows without a code too; an
    // empty "to" runs to the last.
    void codeRange(const QString &column, const StockRange &bounds) {
        if (!bounds.from.isEmpty()) {
            where << column + QStringLiteral(" >= ?");
            values << bounds.from;
        }
        // An empty "to" stops here. Otherwise, for column X, {"", "B20"} gives "(X IS NULL OR X <=
        // ?)" bound to "B20", and the brackets keep the OR from mixing with the other AND-ed
        // conditions. Both bounds empty adds nothing.
        if (bounds.to.isEmpty())
            return;
        where << (bounds.from.isEmpty() ? u'(' + column + QStringLiteral(" IS NULL OR ") + column +
                                              QStringLiteral(" <= ?)")
                                        : column + QStringLiteral(" <= ?"));
        values << bounds.to;
    }

    void dates(const QString &column, const std::optional<std::pair<QDate, QDate>> &bounds) {
        if (!bounds)
            return;
        where << column + QStringLiteral(" >= ?") << column + QStringLiteral(" <= ?");
        // The first day counts from midnight and the last up to 23:59:59, so a pair naming one day
        // covers that whole day.
        values << QDateTime(bounds->first, QTime(0, 0))
               << QDateTime(bounds->second, QTime(23, 59, 59));
    }

    // Only the columns asked for and those always needed; every column when none is asked for.
    BoundSql statement(const QStringList &wanted, const QStringList &keys = {},
                       const QStringList &trailing = {}) const {
        QStringList selected;
        QVariantList bound;
        for (const Column &column : columns) {
            // A column stays when nothing is wanted, when the layout wants its alias, or when it
            // is a key the caller needs, such as the link id that matches child rows. Columns keep
            // the order of the columns list, not the order of wanted.
            if (!wanted.isEmpty() && !wanted.contains(column.alias) && !keys.contains(column.alias))
                continue;
            selected.append(column.expression + QStringLiteral(" AS ") + column.alias);
            // A column's own placeholder comes before the WHERE in the text, so its value is
            // collected ahead of the condition values.
            if (column.boundValue.isValid())
                bound.append(column.boundValue);
        }
        // When the layout wants none of the columns, the first one is selected so the statement
        // stays valid; columns must therefore never be empty.
        if (selected.isEmpty())
            selected.append(columns.first().expression + QStringLiteral(" AS ") +
                            columns.first().alias);
        // Trailing expressions are added raw, with no alias and no bound value; subRows uses this
        // for the parent key.
        selected += trailing;
        QStringList conditions = where;
        // Appended last, so its placeholder is the final one in the text.
        if (!keyColumn.isEmpty())
            conditions.append(keyColumn + QStringLiteral(" = ?"));
        QString text = QStringLiteral("SELECT ") + selected.join(QStringLiteral(", ")) +
                       QStringLiteral(" FROM ") + from;
        if (!conditions.isEmpty())
            text += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
        if (!order.isEmpty())
            text += QStringLiteral(" ORDER BY ") + order;
        return {text, bound + values};
    }

    std::unique_ptr<SqlRowSource> rows(const QSqlDatabase &database, const QStringList &wanted,
                                       const QStringList &keys = {}) const {
        const BoundSql built = statement(wanted, keys);
        return std::make_unique<SqlRowSource>(database, built.text, built.values);
    }

    // A sub-detail source keyed on one column of its parent (keyColumn). With
    // the parent's statement given, a pass reads the rows of every parent at once: this
    // statement joined under the parent's, in the parent's order.
    std::unique_ptr<SqlRowSource> subRows(const QSqlDatabase &database, const QStringList &wanted,
                                          const Select *parent = nullptr,
                                          const QString &parentKey = {}) const {
        // The keyed statement reads one parent's rows at a time.
        const BoundSql keyed = statement(wanted);
        auto rows = SqlRowSource::forSubDetail(database, keyed.text, keyed.values);
        if (!parent)
            return rows;
        // The one-pass form is a copy of this Select with the key condition removed and each
        // column switched to its under-parent expression. As a result, TOTAL_COST reads the unit
        // cost from S directly instead of through a subquery.
        Select pass = *this;
        pass.keyColumn.clear();
        for (Column &column : pass.columns) {
            if (!column.underParent.isEmpty())
                column.expression = column.underParent;
        }
        // The parent's FROM comes first, with this table joined on key = parentKey. The parent
        // must therefore alias its stock table S, both for the key rows passes and for the
        // under-parent expressions.
        pass.from = parent->from + QStringLiteral(" INNER JOIN ") + from + QStringLiteral(" ON ") +
                    keyColumn + QStringLiteral(" = ") + parentKey;
        // Parent conditions precede these in the text, so parent values precede these values too.
        pass.where = parent->where + where;
        pass.values = parent->values + values;
        // Rows come in the parent's order, then by this order within each parent. The parent's
        // order ends with the link id, which makes it total, so one item's price rows stay
        // together.
        pass.order = parent->order + QStringLiteral(", ") + order;
        // The key column is selected raw at the end, so each row carries the parent it belongs to.
        const BoundSql all = pass.statement(wanted, {}, {keyColumn});
        rows->setOnePass(all.text, all.values, 1);
        return rows;
    }
};

// Every column of a catalogue table but pictures, as prefix.column.
QList<Column> tableColumns(const QString &table, const QString &prefix) {
    // Aliases are bare column names and expressions are prefix.column; BinaryBlob columns are left
    // out.
    QList<Column> columns;
    for (const ColumnDef &column : TableCatalogue::instance().table(table)->columns) {
        if (column.type == ColumnType::BinaryBlob)
            continue;
        columns.append({column.name, prefix + u'.' + column.name});
    }
    return columns;
}

// Like tableColumns, but for a chosen list, each column aliased by its own name.
QList<Column> named(const QString &prefix, const QStringList &names) {
    QList<Column> columns;
    for (const QString &name : names)
        columns.append({name, prefix + u'.' + name});
    return columns;
}

// A column of a table of the statement: alias.column.
QString of(const QString &alias, const QString &column) {
    return alias + u'.' + column;
}

QString commaList(const QStringList &parts) {
    return parts.join(QStringLiteral(", "));
}

// " how JOIN table alias ON left = right".
QString join(const QString &how, const QString &table, const QString &alias, const QString &left,
             const QString &right) {
    return u' ' + how + QStringLiteral(" JOIN ") + table + u' ' + alias + QStringLiteral(" ON ") +
           left + QStringLiteral(" = ") + right;
}

const QString kInner = QStringLiteral("INNER");
const QString kLeft = QStringLiteral("LEFT");

// Every code table (brands, suppliers, users ...) is keyed by its code and names it.
const QString &kCode = MAS_BRAND::M_CODE;
const QString &kName = MAS_BRAND::M_DESC;

// The listings' own columns, named as the layouts print them.
const QString kGroupBy = QStringLiteral("M_GROUPBY");
const QString kGroupByName = QStringLiteral("M_GROUPBY_NAME");
const QString kSupplierOrderCost = QStringLiteral("M_SUPP_ORDERCOST");
const QString kSupplierDateFrom = QStringLiteral("M_SUPP_DATEFROM");
const QString kSupplierDateTo = QStringLiteral("M_SUPP_DATETO");
const QString kSupplierName = QStringLiteral("M_SUPPLIER_NAME");
const QString kCostUser = QStringLiteral("M_S_USER");
const QString kPriceUser = QStringLiteral("M_P_USER");
const QString kUserName = QStringLiteral("M_USER_NAME");

QString itemOrder(StockSortBy sort, const QString &prefix = QStringLiteral("S")) {
    using namespace MAS_STOCK;
    // The link id last makes the order total, as reading the price rows in one pass needs.
    return sort == StockSortBy::PluCode
               ? commaList({of(prefix, M_PLUCODE), of(prefix, M_DESC), of(prefix, M_PLULINKID)})
               : commaList({of(prefix, M_DESC), of(prefix, M_PLUCODE), of(prefix, M_PLULINKID)});
}

// An item's price rows: by level, quantity and "of" quantity.
QString priceOrder(const QString &prefix) {
    using namespace MAS_STOCK_PRICE;
    return commaList({of(prefix, M_LEVEL), of(prefix, M_QTY), of(prefix, M_OFQTY)});
}

// Each item once (by its link id), then by code or description.
QString itemOnceOrder(StockSortBy sort) {
    using namespace MAS_STOCK;
    // Rows come in link-id order, which keeps one item's barcodes or price rows together; the code
    // or description only orders rows that share a link id.
    return commaList({of(QStringLiteral("S"), M_PLULINKID),
                      of(QStringLiteral("S"), sort == StockSortBy::PluCode ? M_PLUCODE : M_DESC)});
}

// Applies the four classification ranges to the item columns under prefix, plus the shelf range
// unless withShelf is false, as the last-user-change listing passes.
void classificationFilter(Select &select, const StockListingFilter &filter, const QString &prefix,
                          bool withShelf = true) {
    select.range(of(prefix, MAS_STOCK::M_BRAND), filter.brand);
    select.range(of(prefix, MAS_STOCK::M_CATEGORY), filter.category);
    select.range(of(prefix, MAS_STOCK::M_GROUP), filter.group);
    select.range(of(prefix, MAS_STOCK::M_DEPARTMENT), filter.department);
    if (withShelf)
        select.range(of(prefix, MAS_STOCK::M_SHELF), filter.shelf);
}

// A linked user's items only, whatever the ranges say.
void linkFilter(Select &select, const StockListingLink &link, const QString &prefix) {
    // No codes adds no condition, so an empty IN list is never built.
    if (link.codes.isEmpty())
        return;
    // One placeholder per code: codes {"A", "B"} give "prefix.column IN (?, ?)" bound to "A" and
    // "B". The condition is AND-ed with the ranges, so it narrows them further.
    const QStringList placeholders(link.codes.size(), QStringLiteral("?"));
    select.where << of(prefix, link.column) + QStringLiteral(" IN (") +
                        placeholders.join(QStringLiteral(", ")) + u')';
    for (const QString &code : link.codes)
        select.values << code;
}

// The price level compares as text; mark-up and mark-down compare as numbers.
void levelFilter(Select &select, const StockListingFilter &filter, const QString &prefix) {
    select.range(of(prefix, MAS_STOCK_PRICE::M_LEVEL), filter.priceLevel);
    select.range(of(prefix, MAS_STOCK_PRICE::M_MARKUP), filter.markUp, true);
    select.range(of(prefix, MAS_STOCK_PRICE::M_MARKDOWN), filter.markDown, true);
}

// Every stock column but pictures, under alias S, which the joined price pass and
// byClassification's columns and join both rely on.
Select items(const StockListingRequest &request) {
    Select select;
    select.columns = tableColumns(QStringLiteral("MAS_STOCK"), QStringLiteral("S"));
    select.from = QStringLiteral("MAS_STOCK S");
    classificationFilter(select, request.filter, QStringLiteral("S"));
    linkFilter(select, request.link, QStringLiteral("S"));
    select.order = itemOrder(request.sort);
    return select;
}

// A price row's total cost: its quantity at the item's unit cost.
const QString kTotalCost = QStringLiteral("TOTAL_COST");

// For example, a quantity of 6 at a unit cost of 1.50 gives a total cost of 9.00.
QString totalCost(const QString &prices, const QString &item) {
    return of(prices, MAS_STOCK_PRICE::M_QTY) + QStringLiteral(" * ") +
           of(item, MAS_STOCK::M_UNITCOST);
}

// Every price column plus TOTAL_COST, keyed on the price row's link id so a source can read one
// item's rows. The tax range applies only with withTax, and the supplier listing passes false.
Select prices(const StockListingRequest &request, bool withTax) {
    Select select;
    select.columns = tableColumns(QStringLiteral("MAS_STOCK_PRICE"), QStringLiteral("P"));
    // Read per item, the row looks its item's cost up; under the items, it is at hand.
    select.columns << Column{
        kTotalCost,
        QStringLiteral("(SELECT ") + totalCost(QStringLiteral("P"), QStringLiteral("I")) +
            QStringLiteral(" FROM MAS_STOCK I WHERE ") +
            of(QStringLiteral("I"), MAS_STOCK::M_PLULINKID) + QStringLiteral(" = ") +
            of(QStringLiteral("P"), MAS_STOCK_PRICE::M_PLULINKID) + u')',
        {},
        totalCost(QStringLiteral("P"), QStringLiteral("S"))};
    select.from = QStringLiteral("MAS_STOCK_PRICE P");
    levelFilter(select, request.filter, QStringLiteral("P"));
    if (withTax)
        select.range(of(QStringLiteral("P"), MAS_STOCK_PRICE::M_SALES_TAX), request.filter.taxCode);
    select.order = priceOrder(QStringLiteral("P"));
    select.keyColumn = of(QStringLiteral("P"), MAS_STOCK_PRICE::M_PLULINKID);
    return select;
}

// The item column and code table a classification listing groups by.
std::pair<QString, QString> classification(StockListingKind kind) {
    // ByShelf and any kind not named above fall to the shelf column and table.
    switch (kind) {
    case StockListingKind::ByBrand:
        return {MAS_STOCK::M_BRAND, QStringLiteral("MAS_BRAND")};
    case StockListingKind::ByCategory:
        return {MAS_STOCK::M_CATEGORY, QStringLiteral("MAS_CATEGORY")};
    case StockListingKind::ByGroup:
        return {MAS_STOCK::M_GROUP, QStringLiteral("MAS_GROUP")};
    case StockListingKind::ByDepartment:
        return {MAS_STOCK::M_DEPARTMENT, QStringLiteral("MAS_DEPARTMENT")};
    default:
        return {MAS_STOCK::M_SHELF, QStringLiteral("MAS_SHELF")};
    }
}

std::pair<QString, QString> grouping(StockPriceGrouping by) {
    // Brand and None fall to the brand column and table.
    switch (by) {
    case StockPriceGrouping::Category:
        return classification(StockListingKind::ByCategory);
    case StockPriceGrouping::Group:
        return classification(StockListingKind::ByGroup);
    case StockPriceGrouping::Department:
        return classification(StockListingKind::ByDepartment);
    case StockPriceGrouping::DefaultSupplier:
        return {MAS_STOCK::M_DEFAULT_SUPPLIER, QStringLiteral("MAS_SUPPLIER")};
    default:
        return classification(StockListingKind::ByBrand);
    }
}

Select byClassification(const StockListingRequest &request) {
    // The item query with the grouping code and its name from the code table under C. The LEFT
    // join keeps items whose code the table lacks, giving them a null name.
    const auto [column, table] = classification(request.kind);
    Select select = items(request);
    select.columns << Column{kGroupBy, of(QStringLiteral("S"), column)}
                   << Column{kGroupByName, of(QStringLiteral("C"), kName)};
    select.from += join(kLeft, table, QStringLiteral("C"), of(QStringLiteral("C"), kCode),
                        of(QStringLiteral("S"), column));
    // The group code first keeps each group's items together; itemOrder still ends with the link
    // id, so the one-pass price read stays ordered.
    select.order = commaList({of(QStringLiteral("S"), column), itemOrder(request.sort)});
    return select;
}

Select bySupplier(const StockListingRequest &request) {
    // One row per supplier link of an item. The INNER join drops links without an item, and items
    // without a link never appear. The LEFT join keeps links whose supplier is not in the supplier
    // table, giving them a null name.
    Select select;
    select.columns =
        named(QStringLiteral("J"), {MAS_STOCK_SUPP::M_SUPPLIER, MAS_STOCK_SUPP::M_ORDERCOST2,
                                    MAS_STOCK_SUPP::M_COSTDATE2, MAS_STOCK_SUPP::M_SPCORDERCOST,
                                    MAS_STOCK_SUPP::M_MEMO});
    const QString j = QStringLiteral("J");
    const QString s = QStringLiteral("S");
    const QString v = QStringLiteral("V");
    select.columns << Column{kSupplierOrderCost, of(j, MAS_STOCK_SUPP::M_ORDERCOST)}
                   << Column{kSupplierDateFrom, of(j, MAS_STOCK_SUPP::M_DATEFROM)}
                   << Column{kSupplierDateTo, of(j, MAS_STOCK_SUPP::M_DATETO)}
                   << Column{kSupplierName, of(v, kName)};
    select.columns += tableColumns(QStringLiteral("MAS_STOCK"), s);
    select.from = QStringLiteral("MAS_STOCK_SUPP J") +
                  join(kInner, QStringLiteral("MAS_STOCK"), s, of(s, MAS_STOCK::M_PLULINKID),
                       of(j, MAS_STOCK_SUPP::M_PLULINKID)) +
                  join(kLeft, QStringLiteral("MAS_SUPPLIER"), v, of(v, kCode),
                       of(j, MAS_STOCK_SUPP::M_SUPPLIER));
    // Only the supplier range and the linked codes narrow this listing.
    select.range(of(j, MAS_STOCK_SUPP::M_SUPPLIER), request.filter.supplier);
    linkFilter(select, request.link, s);
    select.order = commaList({of(j, MAS_STOCK_SUPP::M_SUPPLIER), of(s, MAS_STOCK::M_PLUCODE)});
    return select;
}

Select byMultipleBarcode(const StockListingRequest &request) {
    Select select;
    // The M_BARCODE alias carries each barcode of the barcode table rather than the item's own
    // column, giving one row per barcode; the INNER join drops items that have none.
    select.columns = named(
        QStringLiteral("S"),
        {MAS_STOCK::M_PLUCODE, MAS_STOCK::M_PLULINKID, MAS_STOCK::M_SHORTDESC, MAS_STOCK::M_DESC,
         MAS_STOCK::M_ODESC, MAS_STOCK::M_ALU, MAS_STOCK::M_UNITCOST, MAS_STOCK::M_STOCKPACK,
         MAS_STOCK::M_GROUP, MAS_STOCK::M_DEPARTMENT, MAS_STOCK::M_CATEGORY, MAS_STOCK::M_BRAND,
         MAS_STOCK::M_DEFAULT_SUPPLIER, MAS_STOCK::M_COLOR, MAS_STOCK::M_SIZE, MAS_STOCK::M_SHELF});
    select.columns << Column{MAS_STOCK::M_BARCODE,
                             of(QStringLiteral("B"), MAS_STOCK_BARCODE::M_BARCODE)};
    select.from = QStringLiteral("MAS_STOCK S") +
                  join(kInner, QStringLiteral("MAS_STOCK_BARCODE"), QStringLiteral("B"),
                       of(QStringLiteral("B"), MAS_STOCK_BARCODE::M_PLULINKID),
                       of(QStringLiteral("S"), MAS_STOCK::M_PLULINKID));
    classificationFilter(select, request.filter, QStringLiteral("S"));
    linkFilter(select, request.link, QStringLiteral("S"));
    select.order = commaList(
        {itemOnceOrder(request.sort), of(QStringLiteral("B"), MAS_STOCK_BARCODE::M_BARCODE)});
    return select;
}

Select byPriceChangeLog(const StockListingRequest &request) {
    Select select;
    select.columns =
        named(QStringLiteral("S"),
              {MAS_STOCK::M_PLUCODE, MAS_STOCK::M_SHORTDESC, MAS_STOCK::M_DESC, MAS_STOCK::M_ODESC,
               MAS_STOCK::M_BARCODE, MAS_STOCK::M_ALU, MAS_STOCK::M_PLULINKID, MAS_STOCK::M_GROUP,
               MAS_STOCK::M_DEPARTMENT, MAS_STOCK::M_CATEGORY, MAS_STOCK::M_BRAND,
               MAS_STOCK::M_COLOR, MAS_STOCK::M_SIZE, MAS_STOCK::M_UNITCOST, MAS_STOCK::M_ORDERCOST,
               MAS_STOCK::M_UPDATE_COST, MAS_STOCK::M_UNITCOST_OLD, MAS_STOCK::M_UNITCOST_FROM});
    // The item and the price row each have a user column, so they are selected under separate
    // aliases and both reach the layout.
    select.columns << Column{kCostUser, of(QStringLiteral("S"), MAS_STOCK::M_USER)}
                   << Column{kPriceUser, of(QStringLiteral("P"), MAS_STOCK_PRICE::M_USER)};
    select.columns += named(
        QStringLiteral("P"),
        {MAS_STOCK_PRICE::M_QTY, MAS_STOCK_PRICE::M_OFQTY, MAS_STOCK_PRICE::M_LEVEL,
         MAS_STOCK_PRICE::M_PRICE, MAS_STOCK_PRICE::M_PRICE_OLD, MAS_STOCK_PRICE::M_UPDATE_PRICE,
         MAS_STOCK_PRICE::M_PRICE_FROM, MAS_STOCK_PRICE::M_MARKUP, MAS_STOCK_PRICE::M_MARKDOWN});
    // S is joined here, so the total cost reads the unit cost directly.
    select.columns << Column{kTotalCost, totalCost(QStringLiteral("P"), QStringLiteral("S"))};
    select.from = QStringLiteral("MAS_STOCK S") +
                  join(kInner, QStringLiteral("MAS_STOCK_PRICE"), QStringLiteral("P"),
                       of(QStringLiteral("P"), MAS_STOCK_PRICE::M_PLULINKID),
                       of(QStringLiteral("S"), MAS_STOCK::M_PLULINKID));
    // One row per price row of an item. The level and mark ranges narrow the rows, as do the
    // change dates on the price's update date, but the tax range does not.
    levelFilter(select, request.filter, QStringLiteral("P"));
    select.dates(of(QStringLiteral("P"), MAS_STOCK_PRICE::M_UPDATE_PRICE),
                 request.filter.changeDates);
    linkFilter(select, request.link, QStringLiteral("S"));
    select.order = commaList({itemOnceOrder(request.sort), priceOrder(QStringLiteral("P"))});
    return select;
}

Select byLastUserChange(const StockListingRequest &request) {
    Select select;
    select.columns =
        named(QStringLiteral("S"),
              {MAS_STOCK::M_USER_CHANGE, MAS_STOCK::M_DATE_CHANGE, MAS_STOCK::M_PLULINKID,
               MAS_STOCK::M_PLUCODE, MAS_STOCK::M_DESC, MAS_STOCK::M_ODESC, MAS_STOCK::M_COLOR,
               MAS_STOCK::M_SIZE, MAS_STOCK::M_ALU, MAS_STOCK::M_BARCODE});
    using namespace MAS_STOCK;
    const QString s = QStringLiteral("S");
    select.columns << Column{kUserName, of(QStringLiteral("U"), kName)};
    select.from =
        QStringLiteral("MAS_STOCK S") + join(kLeft, QStringLiteral("MAS_USER"), QStringLiteral("U"),
                                             of(QStringLiteral("U"), kCode), of(s, M_USER_CHANGE));
    // Rows whose link id is -1 are left out; the value is bound as text.
    select.where << of(s, M_PLULINKID) + QStringLiteral(" <> ?");
    select.values << QStringLiteral("-1");
    // Shelf is left out of the ranges for this listing.
    classificationFilter(select, request.filter, s, false);
    select.dates(of(s, M_DATE_CHANGE), request.filter.changeDates);
    linkFilter(select, request.link, s);
    // Grouped by the changing user. The Plu Code choice orders by link id within a user; the
    // Description choice orders by description and then link id.
    select.order = request.sort == StockSortBy::PluCode
                       ? commaList({of(s, M_USER_CHANGE), of(s, M_PLULINKID)})
                       : commaList({of(s, M_USER_CHANGE), of(s, M_DESC), of(s, M_PLULINKID)});
    return select;
}

// Price rows with their item, grouped by a classification or the default supplier; a code the
// code table lacks is named "<Not Found>".
Select priceGroups(const StockListingRequest &request) {
    const auto [column, table] = grouping(request.grouping);
    Select select;
    const QString stk = QStringLiteral("STK");
    const QString lvl = QStringLiteral("LVL");
    // The name falls back to "<Not Found>" through a bound placeholder, whose value statement
    // binds before the conditions whenever this column is selected.
    select.columns << Column{kGroupBy, of(stk, column)}
                   << Column{kGroupByName,
                             QStringLiteral("COALESCE(") + of(QStringLiteral("G"), kName) +
                                 QStringLiteral(", ?)"),
                             QStringLiteral("<Not Found>")};
    // The brand grouping also carries each item's default supplier.
    if (request.grouping == StockPriceGrouping::Brand)
        select.columns << Column{MAS_STOCK::M_DEFAULT_SUPPLIER,
                                 of(stk, MAS_STOCK::M_DEFAULT_SUPPLIER)};
    select.columns += named(
        QStringLiteral("LVL"),
        {MAS_STOCK_PRICE::M_PLULINKID, MAS_STOCK_PRICE::M_LEVEL, MAS_STOCK_PRICE::M_PRICE,
         MAS_STOCK_PRICE::M_QTY, MAS_STOCK_PRICE::M_OFQTY, MAS_STOCK_PRICE::M_PROFIT,
         MAS_STOCK_PRICE::M_MARKUP, MAS_STOCK_PRICE::M_MARKDOWN, MAS_STOCK_PRICE::M_DATEACTIVE,
         MAS_STOCK_PRICE::M_TIMEACTIVE, MAS_STOCK_PRICE::M_DATEFROM, MAS_STOCK_PRICE::M_DATETO,
         MAS_STOCK_PRICE::M_TIMEFROM, MAS_STOCK_PRICE::M_TIMETO, MAS_STOCK_PRICE::M_DISCAMT,
         MAS_STOCK_PRICE::M_DISCPERC, MAS_STOCK_PRICE::M_DISCPRICE, MAS_STOCK_PRICE::M_MIX_MATCH});
    select.columns +=
        named(QStringLiteral("STK"),
              {MAS_STOCK::M_PLUCODE,   MAS_STOCK::M_BARCODE,    MAS_STOCK::M_ALU,
               MAS_STOCK::M_DESC,      MAS_STOCK::M_ODESC,      MAS_STOCK::M_SHORTDESC,
               MAS_STOCK::M_UNITCOST,  MAS_STOCK::M_ORDERCOST,  MAS_STOCK::M_COLOR,
               MAS_STOCK::M_SIZE,      MAS_STOCK::M_MAXLEVEL,   MAS_STOCK::M_MINLEVEL,
               MAS_STOCK::M_NORMLEVEL, MAS_STOCK::M_ORDQTY,     MAS_STOCK::M_RECVPACK,
               MAS_STOCK::M_RECVUNIT,  MAS_STOCK::M_SALEPACK,   MAS_STOCK::M_SALEUNIT,
               MAS_STOCK::M_STOCKPACK, MAS_STOCK::M_BRAND,      MAS_STOCK::M_CATEGORY,
               MAS_STOCK::M_GROUP,     MAS_STOCK::M_DEPARTMENT, MAS_STOCK::M_SHELF});
    select.columns << Column{kTotalCost, totalCost(lvl, stk)};
    // Read from the price rows, with items and group names LEFT joined.
    select.from =
        QStringLiteral("MAS_STOCK_PRICE LVL") +
        join(kLeft, QStringLiteral("MAS_STOCK"), stk, of(stk, MAS_STOCK::M_PLULINKID),
             of(lvl, MAS_STOCK_PRICE::M_PLULINKID)) +
        join(kLeft, table, QStringLiteral("G"), of(QStringLiteral("G"), kCode), of(stk, column));
    // Both conditions fail for a null value, so along with negative values they drop price rows
    // that have no matching item, despite the LEFT join.
    select.where << of(stk, MAS_STOCK::M_CS_ROW) + QStringLiteral(" >= ?")
                 << of(stk, MAS_STOCK::M_CS_COL) + QStringLiteral(" >= ?");
    select.values << 0 << 0;
    classificationFilter(select, request.filter, stk);
    linkFilter(select, request.link, stk);
    levelFilter(select, request.filter, lvl);
    // The supplier range is offered with this grouping, so it narrows the rows as well.
    if (request.grouping == StockPriceGrouping::DefaultSupplier)
        select.range(of(stk, MAS_STOCK::M_DEFAULT_SUPPLIER), request.filter.supplier);
    // By group code, then each item's rows together by link id, then by level, quantity and "of"
    // quantity.
    select.order =
        commaList({of(stk, column), of(lvl, MAS_STOCK_PRICE::M_PLULINKID), priceOrder(lvl)});
    return select;
}

} // namespace

namespace StockListingQuery {

ListingRowSet rows(const QSqlDatabase &database, const StockListingRequest &chosen,
                   const ReportLayout &layout) {
    // A copy, so the fixed sort can be forced without touching the caller's request.
    StockListingRequest request = chosen;
    request.sort = StockListings::effectiveSort(request.kind, request.sort);
    // The link id is always selected in a main source that has price children, so child rows can
    // be matched to it.
    const QStringList key{MAS_STOCK::M_PLULINKID};
    ListingRowSet set;
    // An item heads its price rows once (not under each of its suppliers): they are read in
    // one pass.
    auto withPrices = [&](const Select &main, bool withTax, bool itemsOnce = true) {
        set.rows = main.rows(database, layout.fieldsOf(), key);
        // The prices join under main only when itemsOnce holds. The parent key is S's link id, and
        // every main Select passed here aliases its stock table as S.
        set.addChild(kPrices, {}, key,
                     prices(request, withTax)
                         .subRows(database, layout.fieldsOf(kPrices), itemsOnce ? &main : nullptr,
                                  of(QStringLiteral("S"), MAS_STOCK::M_PLULINKID)));
    };
    switch (request.kind) {
    case StockListingKind::Stock:
        set.rows = items(request).rows(database, layout.fieldsOf());
        break;
    case StockListingKind::WithPrice:
        // A grouped listing with prices reads price rows with their item in one statement and adds
        // no child source.
        if (request.grouping != StockPriceGrouping::None)
            set.rows = priceGroups(request).rows(database, layout.fieldsOf());
        else
            withPrices(items(request), true);
        break;
    case StockListingKind::ByBrand:
    case StockListingKind::ByCategory:
    case StockListingKind::ByGroup:
    case StockListingKind::ByDepartment:
    case StockListingKind::ByShelf:
        withPrices(byClassification(request), true);
        break;
    case StockListingKind::BySupplier:
        withPrices(bySupplier(request), false, false);
        break;
    case StockListingKind::ByMultipleBarcode:
        set.rows = byMultipleBarcode(request).rows(database, layout.fieldsOf());
        break;
    case StockListingKind::ByPriceChangeLog:
        set.rows = byPriceChangeLog(request).rows(database, layout.fieldsOf());
        break;
    case StockListingKind::ByLastUserChange:
        set.rows = byLastUserChange(request).rows(database, layout.fieldsOf());
        break;
    }
    return set;
}

} // namespace StockListingQuery
