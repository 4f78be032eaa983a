#include "stock/listing/StockListingQuery.h"

#include "columns/MAS_STOCK.h"
#include "columns/MAS_STOCK_PRICE.h"
#include "columns/MAS_STOCK_SUPP.h"
#include "data/TableCatalogue.h"
#include "data/report/ReportLayout.h"
#include "data/report/SqlRowSource.h"
#include "data/table/BoundSql.h"

namespace {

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
    QStringList where;
    QVariantList values;
    QString order;
    QString keyColumn; // a sub-detail source's key: "column = ?", bound after everything else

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
        values << QDateTime(bounds->first, QTime(0, 0))
               << QDateTime(bounds->second, QTime(23, 59, 59));
    }

    // Only the columns asked for and those always needed; every column when none is asked for.
    BoundSql statement(const QStringList &wanted, const QStringList &keys = {},
                       const QStringList &trailing = {}) const {
        QStringList selected;
        QVariantList bound;
        for (const Column &column : columns) {
            if (!wanted.isEmpty() && !wanted.contains(column.alias) && !keys.contains(column.alias))
                continue;
            selected.append(column.expression + QStringLiteral(" AS ") + column.alias);
            if (column.boundValue.isValid())
                bound.append(column.boundValue);
        }
        if (selected.isEmpty())
            selected.append(columns.first().expression + QStringLiteral(" AS ") +
                            columns.first().alias);
        selected += trailing;
        QStringList conditions = where;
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
        const BoundSql keyed = statement(wanted);
        auto rows = SqlRowSource::forSubDetail(database, keyed.text, keyed.values);
        if (!parent)
            return rows;
        Select pass = *this;
        pass.keyColumn.clear();
        for (Column &column : pass.columns) {
            if (!column.underParent.isEmpty())
                column.expression = column.underParent;
        }
        pass.from = parent->from + QStringLiteral(" INNER JOIN ") + from + QStringLiteral(" ON ") +
                    keyColumn + QStringLiteral(" = ") + parentKey;
        pass.where = parent->where + where;
        pass.values = parent->values + values;
        pass.order = parent->order + QStringLiteral(", ") + order;
        const BoundSql all = pass.statement(wanted, {}, {keyColumn});
        rows->setOnePass(all.text, all.values, 1);
        return rows;
    }
};

// Every column of a catalogue table but pictures, as prefix.column.
QList<Column> tableColumns(const QString &table, const QString &prefix) {
    QList<Column> columns;
    for (const ColumnDef &column : TableCatalogue::instance().table(table)->columns) {
        if (column.type == ColumnType::BinaryBlob)
            continue;
        columns.append({column.name, prefix + u'.' + column.name});
    }
    return columns;
}

QList<Column> named(const QString &prefix, const QStringList &names) {
    QList<Column> columns;
    for (const QString &name : names)
        columns.append({name, prefix + u'.' + name});
    return columns;
}

QString itemOrder(StockSortBy sort, const QString &prefix = QStringLiteral("S")) {
    using namespace MAS_STOCK;
    const auto of = [&prefix](const QString &column) { return prefix + u'.' + column; };
    // The link id last makes the order total, as reading the price rows in one pass needs.
    const QStringList order = sort == StockSortBy::PluCode
                                  ? QStringList{of(M_PLUCODE), of(M_DESC), of(M_PLULINKID)}
                                  : QStringList{of(M_DESC), of(M_PLUCODE), of(M_PLULINKID)};
    return order.join(QStringLiteral(", "));
}

void classificationFilter(Select &select, const StockListingFilter &filter, const QString &prefix,
                          bool withShelf = true) {
    select.range(prefix + u'.' + MAS_STOCK::M_BRAND, filter.brand);
    select.range(prefix + u'.' + MAS_STOCK::M_CATEGORY, filter.category);
    select.range(prefix + u'.' + MAS_STOCK::M_GROUP, filter.group);
    select.range(prefix + u'.' + MAS_STOCK::M_DEPARTMENT, filter.department);
    if (withShelf)
        select.range(prefix + u'.' + MAS_STOCK::M_SHELF, filter.shelf);
}

// A linked user's items only, whatever the ranges say.
void linkFilter(Select &select, const StockListingLink &link, const QString &prefix) {
    if (link.codes.isEmpty())
        return;
    const QStringList placeholders(link.codes.size(), QStringLiteral("?"));
    select.where << prefix + u'.' + link.column + QStringLiteral(" IN (") +
                        placeholders.join(QStringLiteral(", ")) + u')';
    for (const QString &code : link.codes)
        select.values << code;
}

void levelFilter(Select &select, const StockListingFilter &filter, const QString &prefix) {
    select.range(prefix + u'.' + MAS_STOCK_PRICE::M_LEVEL, filter.priceLevel);
    select.range(prefix + u'.' + MAS_STOCK_PRICE::M_MARKUP, filter.markUp, true);
    select.range(prefix + u'.' + MAS_STOCK_PRICE::M_MARKDOWN, filter.markDown, true);
}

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

QString totalCost(const QString &prices, const QString &item) {
    return prices + u'.' + MAS_STOCK_PRICE::M_QTY + QStringLiteral(" * ") + item + u'.' +
           MAS_STOCK::M_UNITCOST;
}

Select prices(const StockListingRequest &request, bool withTax) {
    Select select;
    select.columns = tableColumns(QStringLiteral("MAS_STOCK_PRICE"), QStringLiteral("P"));
    // Read per item, the row looks its item's cost up; under the items, it is at hand.
    select.columns << Column{kTotalCost,
                             QStringLiteral("(SELECT ") +
                                 totalCost(QStringLiteral("P"), QStringLiteral("I")) +
                                 QStringLiteral(" FROM MAS_STOCK I WHERE I.M_PLULINKID = "
                                                "P.M_PLULINKID)"),
                             {},
                             totalCost(QStringLiteral("P"), QStringLiteral("S"))};
    select.from = QStringLiteral("MAS_STOCK_PRICE P");
    levelFilter(select, request.filter, QStringLiteral("P"));
    if (withTax)
        select.range(QStringLiteral("P.M_SALES_TAX"), request.filter.taxCode);
    select.order = QStringLiteral("P.M_LEVEL, P.M_QTY, P.M_OFQTY");
    select.keyColumn = QStringLiteral("P.M_PLULINKID");
    return select;
}

// The item column and code table a classification listing groups by.
std::pair<QString, QString> classification(StockListingKind kind) {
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
    const auto [column, table] = classification(request.kind);
    Select select = items(request);
    select.columns << Column{QStringLiteral("M_GROUPBY"), QStringLiteral("S.") + column}
                   << Column{QStringLiteral("M_GROUPBY_NAME"), QStringLiteral("C.M_DESC")};
    select.from +=
        QStringLiteral(" LEFT JOIN ") + table + QStringLiteral(" C ON C.M_CODE = S.") + column;
    select.order = QStringLiteral("S.") + column + QStringLiteral(", ") + itemOrder(request.sort);
    return select;
}

Select bySupplier(const StockListingRequest &request) {
    Select select;
    select.columns =
        named(QStringLiteral("J"), {MAS_STOCK_SUPP::M_SUPPLIER, MAS_STOCK_SUPP::M_ORDERCOST2,
                                    MAS_STOCK_SUPP::M_COSTDATE2, MAS_STOCK_SUPP::M_SPCORDERCOST,
                                    MAS_STOCK_SUPP::M_MEMO});
    select.columns << Column{QStringLiteral("M_SUPP_ORDERCOST"), QStringLiteral("J.M_ORDERCOST")}
                   << Column{QStringLiteral("M_SUPP_DATEFROM"), QStringLiteral("J.M_DATEFROM")}
                   << Column{QStringLiteral("M_SUPP_DATETO"), QStringLiteral("J.M_DATETO")}
                   << Column{QStringLiteral("M_SUPPLIER_NAME"), QStringLiteral("V.M_DESC")};
    select.columns += tableColumns(QStringLiteral("MAS_STOCK"), QStringLiteral("S"));
    select.from =
        QStringLiteral("MAS_STOCK_SUPP J INNER JOIN MAS_STOCK S ON S.M_PLULINKID = "
                       "J.M_PLULINKID LEFT JOIN MAS_SUPPLIER V ON V.M_CODE = J.M_SUPPLIER");
    select.range(QStringLiteral("J.M_SUPPLIER"), request.filter.supplier);
    linkFilter(select, request.link, QStringLiteral("S"));
    select.order = QStringLiteral("J.M_SUPPLIER, S.M_PLUCODE");
    return select;
}

Select byMultipleBarcode(const StockListingRequest &request) {
    Select select;
    select.columns = named(
        QStringLiteral("S"),
        {MAS_STOCK::M_PLUCODE, MAS_STOCK::M_PLULINKID, MAS_STOCK::M_SHORTDESC, MAS_STOCK::M_DESC,
         MAS_STOCK::M_ODESC, MAS_STOCK::M_ALU, MAS_STOCK::M_UNITCOST, MAS_STOCK::M_STOCKPACK,
         MAS_STOCK::M_GROUP, MAS_STOCK::M_DEPARTMENT, MAS_STOCK::M_CATEGORY, MAS_STOCK::M_BRAND,
         MAS_STOCK::M_DEFAULT_SUPPLIER, MAS_STOCK::M_COLOR, MAS_STOCK::M_SIZE, MAS_STOCK::M_SHELF});
    select.columns << Column{MAS_STOCK::M_BARCODE, QStringLiteral("B.M_BARCODE")};
    select.from = QStringLiteral(
        "MAS_STOCK S INNER JOIN MAS_STOCK_BARCODE B ON B.M_PLULINKID = S.M_PLULINKID");
    classificationFilter(select, request.filter, QStringLiteral("S"));
    linkFilter(select, request.link, QStringLiteral("S"));
    select.order = QStringLiteral("S.M_PLULINKID, ") +
                   (request.sort == StockSortBy::PluCode ? QStringLiteral("S.M_PLUCODE")
                                                         : QStringLiteral("S.M_DESC")) +
                   QStringLiteral(", B.M_BARCODE");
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
    select.columns << Column{QStringLiteral("M_S_USER"), QStringLiteral("S.M_USER")}
                   << Column{QStringLiteral("M_P_USER"), QStringLiteral("P.M_USER")};
    select.columns += named(
        QStringLiteral("P"),
        {MAS_STOCK_PRICE::M_QTY, MAS_STOCK_PRICE::M_OFQTY, MAS_STOCK_PRICE::M_LEVEL,
         MAS_STOCK_PRICE::M_PRICE, MAS_STOCK_PRICE::M_PRICE_OLD, MAS_STOCK_PRICE::M_UPDATE_PRICE,
         MAS_STOCK_PRICE::M_PRICE_FROM, MAS_STOCK_PRICE::M_MARKUP, MAS_STOCK_PRICE::M_MARKDOWN});
    select.columns << Column{kTotalCost, totalCost(QStringLiteral("P"), QStringLiteral("S"))};
    select.from =
        QStringLiteral("MAS_STOCK S INNER JOIN MAS_STOCK_PRICE P ON P.M_PLULINKID = S.M_PLULINKID");
    levelFilter(select, request.filter, QStringLiteral("P"));
    select.dates(QStringLiteral("P.M_UPDATE_PRICE"), request.filter.changeDates);
    linkFilter(select, request.link, QStringLiteral("S"));
    select.order = QStringLiteral("S.M_PLULINKID, ") +
                   (request.sort == StockSortBy::PluCode ? QStringLiteral("S.M_PLUCODE")
                                                         : QStringLiteral("S.M_DESC")) +
                   QStringLiteral(", P.M_LEVEL, P.M_QTY, P.M_OFQTY");
    return select;
}

Select byLastUserChange(const StockListingRequest &request) {
    Select select;
    select.columns =
        named(QStringLiteral("S"),
              {MAS_STOCK::M_USER_CHANGE, MAS_STOCK::M_DATE_CHANGE, MAS_STOCK::M_PLULINKID,
               MAS_STOCK::M_PLUCODE, MAS_STOCK::M_DESC, MAS_STOCK::M_ODESC, MAS_STOCK::M_COLOR,
               MAS_STOCK::M_SIZE, MAS_STOCK::M_ALU, MAS_STOCK::M_BARCODE});
    select.columns << Column{QStringLiteral("M_USER_NAME"), QStringLiteral("U.M_DESC")};
    select.from = QStringLiteral("MAS_STOCK S LEFT JOIN MAS_USER U ON U.M_CODE = S.M_USER_CHANGE");
    select.where << QStringLiteral("S.M_PLULINKID <> ?");
    select.values << QStringLiteral("-1");
    classificationFilter(select, request.filter, QStringLiteral("S"), false);
    select.dates(QStringLiteral("S.M_DATE_CHANGE"), request.filter.changeDates);
    linkFilter(select, request.link, QStringLiteral("S"));
    select.order = request.sort == StockSortBy::PluCode
                       ? QStringLiteral("S.M_USER_CHANGE, S.M_PLULINKID")
                       : QStringLiteral("S.M_USER_CHANGE, S.M_DESC, S.M_PLULINKID");
    return select;
}

// Price rows with their item, grouped by a classification or the default supplier; a code the
// code table lacks is named "<Not Found>".
Select priceGroups(const StockListingRequest &request) {
    const auto [column, table] = grouping(request.grouping);
    Select select;
    select.columns << Column{QStringLiteral("M_GROUPBY"), QStringLiteral("STK.") + column}
                   << Column{QStringLiteral("M_GROUPBY_NAME"),
                             QStringLiteral("COALESCE(G.M_DESC, ?)"),
                             QStringLiteral("<Not Found>")};
    if (request.grouping == StockPriceGrouping::Brand)
        select.columns << Column{MAS_STOCK::M_DEFAULT_SUPPLIER,
                                 QStringLiteral("STK.M_DEFAULT_SUPPLIER")};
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
    select.columns << Column{kTotalCost, totalCost(QStringLiteral("LVL"), QStringLiteral("STK"))};
    select.from = QStringLiteral("MAS_STOCK_PRICE LVL LEFT JOIN MAS_STOCK STK ON STK.M_PLULINKID "
                                 "= LVL.M_PLULINKID LEFT JOIN ") +
                  table + QStringLiteral(" G ON G.M_CODE = STK.") + column;
    select.where << QStringLiteral("STK.M_CS_ROW >= ?") << QStringLiteral("STK.M_CS_COL >= ?");
    select.values << 0 << 0;
    classificationFilter(select, request.filter, QStringLiteral("STK"));
    linkFilter(select, request.link, QStringLiteral("STK"));
    levelFilter(select, request.filter, QStringLiteral("LVL"));
    // The supplier range is offered with this grouping, so it narrows the rows as well.
    if (request.grouping == StockPriceGrouping::DefaultSupplier)
        select.range(QStringLiteral("STK.M_DEFAULT_SUPPLIER"), request.filter.supplier);
    select.order = QStringLiteral("STK.") + column +
                   QStringLiteral(", LVL.M_PLULINKID, LVL.M_LEVEL, LVL.M_QTY, LVL.M_OFQTY");
    return select;
}

} // namespace

namespace StockListingQuery {

ListingRowSet rows(const QSqlDatabase &database, const StockListingRequest &chosen,
                   const ReportLayout &layout) {
    StockListingRequest request = chosen;
    request.sort = StockListings::effectiveSort(request.kind, request.sort);
    const QStringList key{MAS_STOCK::M_PLULINKID};
    ListingRowSet set;
    // An item heads its price rows once (not under each of its suppliers): they are read in
    // one pass.
    auto withPrices = [&](const Select &main, bool withTax, bool itemsOnce = true) {
        set.rows = main.rows(database, layout.fieldsOf(), key);
        set.addChild(kPrices, {}, key,
                     prices(request, withTax)
                         .subRows(database, layout.fieldsOf(kPrices), itemsOnce ? &main : nullptr,
                                  QStringLiteral("S.M_PLULINKID")));
    };
    switch (request.kind) {
    case StockListingKind::Stock:
        set.rows = items(request).rows(database, layout.fieldsOf());
        break;
    case StockListingKind::WithPrice:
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
