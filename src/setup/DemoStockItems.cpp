/*
 * Generates the demo stock items inside the database: a recursive SQL sequence numbers them, and
 * joins with temporary tables built from DemoCatalogue turn each number into codes, description,
 * classification and cost. DemoStockItems::add opens one set-up transaction, counts the items held
 * and numbers new ones from that count plus one up to the total asked for, so a rerun continues a
 * stopped load. ItemWriter prepares four INSERT ... SELECT statements once, the items first and
 * then their prices, supplier links and barcodes read back from the new rows, and runs them batch
 * by batch. Large loads drop and rebuild the item indexes.
 */
#include "setup/DemoStockItems.h"

#include "columns/MAS_STOCK.h"
#include "columns/MAS_STOCK_BARCODE.h"
#include "columns/MAS_STOCK_PRICE.h"
#include "columns/MAS_STOCK_SUPP.h"
#include "core/Progress.h"
#include "data/DatabaseConnection.h"
#include "data/SchemaBuilder.h"
#include "data/SetUpTransaction.h"
#include "data/TableRows.h"
#include "setup/DemoCatalogue.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

#include <vector>

using namespace DemoCatalogue;

namespace {

// A load of 250,000 items from empty runs as items 1 to 100,000, 100,001 to 200,000 and 200,001 to
// 250,000, each batch running all four statements.
constexpr qint64 kBatchItems = 100'000;
// An item's number i gives its PLU code (seven digits of 10000000 + i) and its barcode, an
// in-store EAN-13 (prefix 20) of 200000000000 + i followed by the check digit.
constexpr qint64 kPluBase = 10'000'000;
// Item 42, say, has PLU 0000042, which is 10000042 without its first digit, and barcode base
// 200000000042.
constexpr qint64 kEanBase = 200'000'000'000;

// The four tables the load writes, whose secondary indexes are dropped and rebuilt.
const QStringList &itemTables() {
    static const QStringList tables = {
        QStringLiteral("MAS_STOCK"), QStringLiteral("MAS_STOCK_PRICE"),
        QStringLiteral("MAS_STOCK_SUPP"), QStringLiteral("MAS_STOCK_BARCODE")};
    return tables;
}

// The values of one statement, each behind a named placeholder. PostgreSQL cannot infer a
// placeholder's type inside an expression, so there each one carries a cast.
class StatementValues {
public:
    explicit StatementValues(SqlDialect dialect) : m_dialect(dialect) {}

    // The number is the count of values already held, fixed names included: after :first and :last
    // the next add returns :v2.
    QString add(const QVariant &value) {
        return named(QStringLiteral(":v%1").arg(m_values.size()), value);
    }
    // A fixed name can be added more than once, as :first and :last are; each copy is bound to its
    // value.
    QString named(const QString &name, const QVariant &value) {
        m_values.append({name, value});
        if (m_dialect == SqlDialect::Sqlite)
            return name;
        // On PostgreSQL a qint64 added as the first value comes back as CAST(:v0 AS BIGINT) and an
        // empty QString as a cast to TEXT; on SQLite only the bare name is returned.
        return QStringLiteral("CAST(%1 AS %2)").arg(name, serverType(value));
    }
    void bindTo(QSqlQuery &query) const {
        for (const auto &[name, value] : m_values)
            query.bindValue(name, value);
    }

private:
    // Int and LongLong both become BIGINT; texts, empty ones included, and any other type become
    // TEXT.
    static QString serverType(const QVariant &value) {
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
            return QStringLiteral("BIGINT");
        case QMetaType::Double:
            return QStringLiteral("DOUBLE PRECISION");
        case QMetaType::QDateTime:
            return QStringLiteral("TIMESTAMP");
        default:
            return QStringLiteral("TEXT");
        }
    }

    SqlDialect m_dialect;
    QList<std::pair<QString, QVariant>> m_values;
};

// The SQL text together with the values to bind once it is prepared.
struct Statement {
    QString sql;
    StatementValues values;
};

// Money is worked in whole cents, so both engines compute the same figures; a column takes
// cents (or hundredths of a per cent) as a decimal.
QString hundredths(const QString &expression) {
    // The cast comes first so the division is not done on integers: 349 cents gives 3.49, where
    // integer division would give 3.
    return QStringLiteral("CAST(%1 AS DOUBLE PRECISION) / 100").arg(expression);
}

// The catalogue as temporary tables, which the items join by position.
QList<TableRows> lookupRows() {
    // The keys are positions: p is the product's index, ps runs over all sizes in order so product
    // k's sizes are 3k to 3k+2, bk is the brand's index and g the group's; demo_level holds only
    // levels with autoAdd set.
    TableRows products{QStringLiteral("demo_product"),
                       {"p", "name", "category", "department", "department_index", "unit",
                        "sales_tax", "purchase_tax", "pos_tax"},
                       {}};
    TableRows sizes{QStringLiteral("demo_size"), {"ps", "label", "cost_cents"}, {}};
    for (const Product &product : DemoCatalogue::products()) {
        // The catalogue's indexes are used directly, so each must lie within its list.
        const Category &category = categories()[product.category];
        const Tax &sales = salesTax(product);
        // pos_tax is T when the product's sales tax is the very entry posTax returns; the two are
        // compared by address, not by code.
        products.rows.append({int(products.rows.size()), QString::fromUtf8(product.name),
                              QString::fromUtf8(category.code),
                              QString::fromUtf8(departments()[category.department].code),
                              category.department, QString::fromUtf8(product.unit),
                              QString::fromUtf8(sales.code),
                              QString::fromUtf8(purchaseTax(product).code),
                              &sales == &posTax() ? QStringLiteral("T") : QStringLiteral("F")});
        for (const Size &size : product.sizes)
            sizes.rows.append(
                {int(sizes.rows.size()), QString::fromUtf8(size.label), size.costCents});
    }
    TableRows brandRows{QStringLiteral("demo_brand"), {"bk", "code", "name", "supplier"}, {}};
    for (const Brand &brand : brands())
        brandRows.rows.append({int(brandRows.rows.size()), QString::fromUtf8(brand.code),
                               QString::fromUtf8(brand.name),
                               QString::fromUtf8(suppliers()[brand.supplier].code)});
    TableRows groupRows{QStringLiteral("demo_group"), {"g", "code"}, {}};
    for (const CodeName &group : groups())
        groupRows.rows.append({int(groupRows.rows.size()), QString::fromUtf8(group.code)});
    TableRows levelRows{QStringLiteral("demo_level"), {"code", "percent_off"}, {}};
    for (const PriceLevel &level : priceLevels()) {
        if (level.autoAdd)
            levelRows.rows.append({QString::fromUtf8(level.code), level.percentOff});
    }
    return {products, sizes, brandRows, groupRows, levelRows};
}

// Whole numbers and short texts; the first column is the key that the items join on.
QString lookupColumns(const TableRows &rows) {
    // Types come from the first row, so every lookup table needs at least one row; an int column
    // becomes INTEGER and anything else VARCHAR(40).
    QStringList columns;
    for (qsizetype n = 0; n < rows.columns.size(); ++n) {
        const bool whole = rows.rows.first().at(n).typeId() == QMetaType::Int;
        columns.append(rows.columns.at(n) +
                       (whole ? QStringLiteral(" INTEGER") : QStringLiteral(" VARCHAR(40)")) +
                       (n == 0 ? QStringLiteral(" PRIMARY KEY") : QString()));
    }
    return columns.join(QLatin1String(", "));
}

bool createLookups(QSqlDatabase db, QString *errorText) {
    // Runs inside the caller's transaction; the first failing create or insert stops with the
    // driver's error.
    QSqlQuery query(db);
    for (const TableRows &rows : lookupRows()) {
        if (!query.exec(QStringLiteral("CREATE TEMPORARY TABLE %1 (%2)")
                            .arg(rows.table, lookupColumns(rows))) ||
            !insertTableRows(query, rows)) {
            *errorText = query.lastError().text();
            return false;
        }
    }
    return true;
}

void dropLookups(QSqlDatabase db) {
    // Drop errors are ignored, and IF EXISTS lets it run whatever was created.
    QSqlQuery query(db);
    for (const TableRows &rows : lookupRows())
        query.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(rows.table));
}

// The EAN-13 check digit of a 12-digit number in SQL: digits weighted 3 and 1 from the right.
QString eanCheckDigit(const QString &number) {
    QStringList terms;
    qint64 power = 1;
    // Position 0 is the rightmost digit and takes weight 3; (number / 10^p) % 10 picks digit p by
    // integer division in SQL.
    for (int position = 0; position < 12; ++position, power *= 10)
        terms.append(QStringLiteral("%1 * ((%2 / %3) % 10)")
                         .arg(position % 2 == 0 ? 3 : 1)
                         .arg(number)
                         .arg(power));
    // For 200000000042 the terms are 2 x 3 for the last digit, 4 x 1 for the one before it and 2 x
    // 1 for the first, 12 in all, so the check digit is (10 - 2) % 10 = 8 and the barcode
    // 2000000000428; the outer % 10 turns a sum ending in 0 into 0 rather than 10.
    return QStringLiteral("(10 - (%1) % 10) % 10").arg(terms.join(QLatin1String(" + ")));
}

// Puts each part into the text in place of its "{name}".
QString fill(QString text, const QList<std::pair<const char *, QString>> &parts) {
    // Every occurrence of a name is replaced, and the parts go in list order.
    for (const auto &[name, part] : parts)
        text.replace(QLatin1Char('{') + QLatin1String(name) + QLatin1Char('}'), part);
    return text;
}

// The PLU code of the item numbered by the SQL expression number.
QString pluCode(StatementValues &values, const QString &number) {
    // For n.i = 42, 10000000 + 42 as text is 10000042 and substr from the second character leaves
    // 0000042; the base is a bound value, so PostgreSQL sees it cast to BIGINT.
    return fill(QStringLiteral("substr(CAST({pluBase} + {number} AS TEXT), 2)"),
                {{"pluBase", values.add(kPluBase)}, {"number", number}});
}

QString firstItem(StatementValues &values) {
    // Named rather than numbered so writeBatch can bind each batch's bounds to them; a qint64
    // makes PostgreSQL cast them to BIGINT.
    return values.named(QStringLiteral(":first"), qint64(1));
}
QString lastItem(StatementValues &values) {
    return values.named(QStringLiteral(":last"), qint64(1));
}

// Items first..last with everything the item row holds: codes, description, classification,
// taxes, unit cost in cents and supplier. The catalogue's lists are picked by the item number
// modulo their length, so neighbouring items differ.
QString itemSource(StatementValues &values) {
    // With, say, 40 products, item 125 takes product 125 % 40 = 5, size ps = 5 x 3 + (125 / 40) %
    // 3 = 15, the department's second brand since (125 / 120) % 2 = 1, and group 125 % the group
    // count. Its cost is that size's cost times 94 + 125 % 13 = 102 per cent, cut to whole cents,
    // so 250 cents becomes 255. Products cycle fastest, then sizes, then the department's two
    // brands.
    const qsizetype sizesPerProduct = std::extent_v<decltype(Product::sizes)>;
    // The coded step adds link_id, the PLU twice around a dash as in 0000042-0000042, the
    // description of brand name, product and size label joined by spaces, and the barcode, the EAN
    // base with its check digit appended.
    return fill(
        QStringLiteral("WITH RECURSIVE n(i) AS (\n"
                       "  SELECT {first} UNION ALL SELECT i + 1 FROM n WHERE i < {last}),\n"
                       "item AS (\n"
                       "  SELECT n.i, {plu} AS plu,\n"
                       "         {eanBase} + n.i AS ean_base,\n"
                       "         pr.name AS product, pr.category, pr.department, pr.unit,\n"
                       "         pr.sales_tax, pr.purchase_tax, pr.pos_tax,\n"
                       "         sz.label AS size_label,\n"
                       "         sz.cost_cents * (94 + n.i % 13) / 100 AS cost_cents,\n"
                       "         br.code AS brand, br.name AS brand_name, br.supplier,\n"
                       "         gr.code AS item_group\n"
                       "    FROM n\n"
                       "    JOIN demo_product pr ON pr.p = n.i % {products}\n"
                       "    JOIN demo_size sz ON sz.ps = (n.i % {products}) * {sizes}\n"
                       "                               + (n.i / {products}) % {sizes}\n"
                       "    JOIN demo_brand br ON br.bk = pr.department_index * 2\n"
                       "                                + (n.i / {productSizes}) % 2\n"
                       "    JOIN demo_group gr ON gr.g = n.i % {groups}),\n"
                       "coded AS (\n"
                       "  SELECT item.*, plu || {dash} || plu AS link_id,\n"
                       "         brand_name || {space} || product || {space2} || size_label\n"
                       "           AS description,\n"
                       "         CAST(ean_base AS TEXT) || CAST({checkDigit} AS TEXT) AS barcode\n"
                       "    FROM item)\n"),
        {{"first", firstItem(values)},
         {"last", lastItem(values)},
         {"plu", pluCode(values, QStringLiteral("n.i"))},
         {"eanBase", values.add(kEanBase)},
         {"products", QString::number(DemoCatalogue::products().size())},
         {"sizes", QString::number(sizesPerProduct)},
         {"productSizes", QString::number(DemoCatalogue::products().size() * sizesPerProduct)},
         {"groups", QString::number(groups().size())},
         {"dash", values.add(QStringLiteral("-"))},
         {"space", values.add(QStringLiteral(" "))},
         {"space2", values.add(QStringLiteral(" "))},
         {"checkDigit", eanCheckDigit(QStringLiteral("ean_base"))}});
}

QString insertFrom(const QString &table, const QList<std::pair<QString, QString>> &columns,
                   const QString &source) {
    QStringList names;
    QStringList expressions;
    for (const auto &[name, expression] : columns) {
        names.append(name);
        expressions.append(expression);
    }
    // source may carry a WHERE clause, and a WITH prefix placed before the result supplies the
    // statement's common table expressions.
    return QStringLiteral("INSERT INTO %1 (%2)\nSELECT %3\n  FROM %4")
        .arg(table, names.join(QLatin1String(", ")), expressions.join(QLatin1String(",\n       ")),
             source);
}

struct Constants {
    // Built once per prepare, so every row of one load carries the same now.
    QDateTime now = QDateTime::currentDateTime();
    QDateTime neverExpires{QDate(2080, 1, 1), QTime(0, 0)};
    QDateTime noDate{QDate(1980, 1, 1), QTime(0, 0)};
    QDateTime noEffectDate{QDate(2050, 1, 1), QTime(0, 0)};
    QDateTime dayStart = timeOfDay(0, 0);
    QDateTime dayEnd = timeOfDay(23, 59);
};

Statement stockStatement(SqlDialect dialect, const Constants &constants) {
    StatementValues values(dialect);
    const QString source = itemSource(values);
    const QString yes = QStringLiteral("T");
    const QString no = QStringLiteral("F");
    const QString empty;
    const QString cost = hundredths(QStringLiteral("cost_cents"));
    // M_SHORTDESC is the description's first 20 characters without trailing spaces, M_TAX1 takes
    // the T or F of pos_tax, and both costs take the generated cost in currency units.
    const QString sql =
        source + insertFrom(QStringLiteral("MAS_STOCK"),
                            {{MAS_STOCK::M_PLUCODE, "plu"},
                             {MAS_STOCK::M_LINKCODE, "plu"},
                             {MAS_STOCK::M_PLULINKID, "link_id"},
                             {MAS_STOCK::M_DESC, "description"},
                             {MAS_STOCK::M_SHORTDESC, "rtrim(substr(description, 1, 20))"},
                             {MAS_STOCK::M_ODESC, "description"},
                             {MAS_STOCK::M_BARCODE, "barcode"},
                             {MAS_STOCK::M_ALU, "plu"},
                             {MAS_STOCK::M_REMARK, values.add(empty)},
                             {MAS_STOCK::M_UNITCOST, cost},
                             {MAS_STOCK::M_ORDERCOST, cost},
                             {MAS_STOCK::M_SHELF, values.add(empty)},
                             {MAS_STOCK::M_RECVPACK, "unit"},
                             {MAS_STOCK::M_SALEPACK, "unit"},
                             {MAS_STOCK::M_STOCKPACK, "unit"},
                             {MAS_STOCK::M_RECVUNIT, values.add(1.0)},
                             {MAS_STOCK::M_SALEUNIT, values.add(1.0)},
                             {MAS_STOCK::M_ORDQTY, values.add(12.0)},
                             {MAS_STOCK::M_MINLEVEL, values.add(6.0)},
                             {MAS_STOCK::M_NORMLEVEL, values.add(24.0)},
                             {MAS_STOCK::M_MAXLEVEL, values.add(48.0)},
                             {MAS_STOCK::M_ACTIVE, values.add(yes)},
                             {MAS_STOCK::M_DISCOUNT, values.add(yes)},
                             {MAS_STOCK::M_COMMISSION, values.add(0.0)},
                             {MAS_STOCK::M_EXPIRE, values.add(constants.neverExpires)},
                             {MAS_STOCK::M_TAX1, "pos_tax"},
                             {MAS_STOCK::M_TAX2, values.add(no)},
                             {MAS_STOCK::M_TAX3, values.add(no)},
                             {MAS_STOCK::M_TAX4, values.add(no)},
                             {MAS_STOCK::M_UPDATE, values.add(constants.now)},
                             {MAS_STOCK::M_CREATE, values.add(constants.now)},
                             {MAS_STOCK::M_DATE_CHANGE, values.add(constants.now)},
                             {MAS_STOCK::M_TYPE, values.add(QStringLiteral("NM"))},
                             {MAS_STOCK::M_CS, values.add(empty)},
                             {MAS_STOCK::M_CS_ROW, values.add(0)},
                             {MAS_STOCK::M_CS_COL, values.add(0)},
                             {MAS_STOCK::M_GROUP, "item_group"},
                             {MAS_STOCK::M_DEPARTMENT, "department"},
                             {MAS_STOCK::M_CATEGORY, "category"},
                             {MAS_STOCK::M_BRAND, "brand"},
                             {MAS_STOCK::M_COLOR, values.add(empty)},
                             {MAS_STOCK::M_SIZE, values.add(empty)},
                             {MAS_STOCK::M_POINT, values.add(0.0)},
                             {MAS_STOCK::M_POINT_COLLECT, values.add(0.0)},
                             {MAS_STOCK::M_CASH_REDEEM, values.add(0.0)},
                             {MAS_STOCK::M_COST_EFFECT, values.add(no)},
                             {MAS_STOCK::M_SN, values.add(no)},
                             {MAS_STOCK::M_NO_RECEIPT, values.add(1.0)},
                             {MAS_STOCK::M_QTY_PER_RCPT, values.add(0)},
                             {MAS_STOCK::M_SALESPERSON, values.add(no)},
                             {MAS_STOCK::M_BELOWCOST, values.add(no)},
                             {MAS_STOCK::M_STATUS, values.add(QString(20, u'0'))},
                             {MAS_STOCK::M_PROMTYPE, values.add(empty)},
                             {MAS_STOCK::M_PROMCODE, values.add(empty)},
                             {MAS_STOCK::M_PROMDESC, values.add(empty)},
                             {MAS_STOCK::M_DEFAULT_SUPPLIER, "supplier"},
                             {MAS_STOCK::M_CONS_FLAG, values.add(no)},
                             {MAS_STOCK::M_CONS_RATE, values.add(0.0)},
                             {MAS_STOCK::M_SALES_TAX, "sales_tax"},
                             {MAS_STOCK::M_PURCHASE_TAX, "purchase_tax"}},
                            QStringLiteral("coded"));
    return {sql, values};
}

// Picks the item rows of the batch, which the detail rows are derived from.
QString inBatch(StatementValues &values) {
    // PLUs all have seven digits with leading zeros, so comparing them as text keeps numeric
    // order: items 101 to 200 select PLUs 0000101 to 0000200.
    return fill(QStringLiteral("s.M_PLUCODE BETWEEN {first} AND {last}"),
                {{"first", pluCode(values, firstItem(values))},
                 {"last", pluCode(values, lastItem(values))}});
}

// One row per automatically added price level: the retail price is the cost with its markup,
// raised to end in 9 cents; a level below retail takes its percentage off and ends in 9 again.
// Prices include the sales tax, which is split off as the subtotal and the tax amount. Offers
// are off, with the dates of a new price row (the second offer has none). Each step is
// materialised: inlined, its columns would be computed again for every use further on.
Statement priceStatement(SqlDialect dialect, const Constants &constants) {
    // cost_cents reads M_UNITCOST back into whole cents, tax_rate is the sales tax rate in
    // hundredths of a per cent, and the CROSS JOIN gives every item one row per level in
    // demo_level.
    StatementValues values(dialect);
    // A cost of 255 cents with the 135 markup gives 344, which becomes 349; a level 10 below gives
    // 349 x 90 / 100 = 314, then 319, while at 0 off 349 stays 349. With a rate of 7.00, tax_rate
    // 700, the subtotal is (349 x 20000 + 10700) / 21400 = 326, the price divided by 1.07 rounded
    // half up, leaving 23 cents of tax; with no matching tax row tax_rate is 0 and the subtotal
    // equals the price.
    const QString source = fill(
        QStringLiteral(
            "WITH item AS MATERIALIZED (\n"
            "  SELECT s.M_PLUCODE AS plu, s.M_LINKCODE AS link, s.M_PLULINKID AS link_id,\n"
            "         s.M_SALES_TAX AS sales_tax, lv.code AS level, lv.percent_off,\n"
            "         CAST(round(s.M_UNITCOST * 100) AS BIGINT) AS cost_cents,\n"
            "         COALESCE(CAST(round(t.M_RATE * 100) AS BIGINT), 0) AS tax_rate\n"
            "    FROM MAS_STOCK s\n"
            "    CROSS JOIN demo_level lv\n"
            "    LEFT JOIN MAS_TAX t ON t.M_TAX_GROUP = {salesGroup} AND t.M_CODE = s.M_SALES_TAX\n"
            "   WHERE {inBatch}),\n"
            "priced AS MATERIALIZED (\n"
            "  SELECT item.*,\n"
            "         ((({markup} * cost_cents / 100) / 10 * 10 + 9) * (100 - percent_off) / 100)\n"
            "           / 10 * 10 + 9 AS price_cents\n"
            "    FROM item),\n"
            "split AS MATERIALIZED (\n"
            "  SELECT priced.*,\n"
            "         (price_cents * 20000 + 10000 + tax_rate) / (2 * (10000 + tax_rate))\n"
            "           AS subtotal_cents\n"
            "    FROM priced)\n"),
        {{"salesGroup", values.add(QStringLiteral("S"))},
         {"inBatch", inBatch(values)},
         {"markup", values.add(qint64(kRetailMarkupPercent))}});
    const QString no = QStringLiteral("F");
    const QString empty;
    const QString sql =
        source +
        insertFrom(
            QStringLiteral("MAS_STOCK_PRICE"),
            {{MAS_STOCK_PRICE::M_PLUCODE, "plu"},
             {MAS_STOCK_PRICE::M_LINKCODE, "link"},
             {MAS_STOCK_PRICE::M_PLULINKID, "link_id"},
             {MAS_STOCK_PRICE::M_LEVEL, "level"},
             {MAS_STOCK_PRICE::M_QTY, values.add(1.0)},
             {MAS_STOCK_PRICE::M_OFQTY, values.add(1.0)},
             {MAS_STOCK_PRICE::M_PRICE, hundredths("price_cents")},
             {MAS_STOCK_PRICE::M_SUBTOTAL, hundredths("subtotal_cents")},
             {MAS_STOCK_PRICE::M_TAX_AMT, hundredths("price_cents - subtotal_cents")},
             {MAS_STOCK_PRICE::M_SALES_TAX, "sales_tax"},
             {MAS_STOCK_PRICE::M_TAX_RATE, hundredths("tax_rate")},
             {MAS_STOCK_PRICE::M_TAX_INCLUSIVE, values.add(QStringLiteral("T"))},
             {MAS_STOCK_PRICE::M_PROFIT, hundredths("subtotal_cents - cost_cents")},
             {MAS_STOCK_PRICE::M_MARKUP,
              hundredths(
                  "((subtotal_cents - cost_cents) * 20000 + cost_cents) / (2 * cost_cents)")},
             {MAS_STOCK_PRICE::M_MARKDOWN,
              hundredths("((subtotal_cents - cost_cents) * 20000 + subtotal_cents)"
                         " / (2 * subtotal_cents)")},
             {MAS_STOCK_PRICE::M_MIX_MATCH, values.add(QStringLiteral("N"))},
             {MAS_STOCK_PRICE::M_DISCPRICE, values.add(0.0)},
             {MAS_STOCK_PRICE::M_DISCAMT, values.add(0.0)},
             {MAS_STOCK_PRICE::M_DISCPERC, values.add(0.0)},
             {MAS_STOCK_PRICE::M_DATEACTIVE, values.add(no)},
             {MAS_STOCK_PRICE::M_DATEFROM, values.add(constants.noDate)},
             {MAS_STOCK_PRICE::M_DATETO, values.add(constants.noDate)},
             {MAS_STOCK_PRICE::M_TIMEACTIVE, values.add(no)},
             {MAS_STOCK_PRICE::M_TIMEFROM, values.add(constants.dayStart)},
             {MAS_STOCK_PRICE::M_TIMETO, values.add(constants.dayEnd)},
             {MAS_STOCK_PRICE::M_DISCPRICE2, values.add(0.0)},
             {MAS_STOCK_PRICE::M_DISCAMT2, values.add(0.0)},
             {MAS_STOCK_PRICE::M_DISCPERC2, values.add(0.0)},
             {MAS_STOCK_PRICE::M_DATEACTIVE2, values.add(no)},
             {MAS_STOCK_PRICE::M_TIMEACTIVE2, values.add(no)},
             {MAS_STOCK_PRICE::M_PROMTYPE, values.add(empty)},
             {MAS_STOCK_PRICE::M_PROMCODE, values.add(empty)},
             {MAS_STOCK_PRICE::M_PROMDESC, values.add(empty)}},
            QStringLiteral("split"));
    return {sql, values};
}

// The item's default supplier, at the item's cost.
Statement supplierStatement(SqlDialect dialect, const Constants &constants) {
    // Reads the batch's new item rows, so it must run after the item statement; the order cost is
    // the item's unit cost and M_CS_ROW and M_CS_COL are copied from the item.
    StatementValues values(dialect);
    const QString sql =
        insertFrom(QStringLiteral("MAS_STOCK_SUPP"),
                   {{MAS_STOCK_SUPP::M_PLUCODE, "s.M_PLUCODE"},
                    {MAS_STOCK_SUPP::M_LINKCODE, "s.M_LINKCODE"},
                    {MAS_STOCK_SUPP::M_PLULINKID, "s.M_PLULINKID"},
                    {MAS_STOCK_SUPP::M_SUPPLIER, "s.M_DEFAULT_SUPPLIER"},
                    {MAS_STOCK_SUPP::M_ORDERCOST, "s.M_UNITCOST"},
                    {MAS_STOCK_SUPP::M_ORDERCOST2, values.add(0.0)},
                    {MAS_STOCK_SUPP::M_COSTDATE2, values.add(constants.noEffectDate)},
                    {MAS_STOCK_SUPP::M_SPCORDERCOST, values.add(0.0)},
                    {MAS_STOCK_SUPP::M_DATEFROM, values.add(constants.noDate)},
                    {MAS_STOCK_SUPP::M_DATETO, values.add(constants.noDate)},
                    {MAS_STOCK_SUPP::M_CS_ROW, "s.M_CS_ROW"},
                    {MAS_STOCK_SUPP::M_CS_COL, "s.M_CS_COL"}},
                   QStringLiteral("MAS_STOCK s WHERE ") + inBatch(values));
    return {sql, values};
}

// The item's main barcode, which the list of its barcodes always holds.
Statement barcodeStatement(SqlDialect dialect) {
    // Like the supplier rows, taken from the batch's new item rows through inBatch.
    StatementValues values(dialect);
    const QString sql = insertFrom(QStringLiteral("MAS_STOCK_BARCODE"),
                                   {{MAS_STOCK_BARCODE::M_PLULINKID, "s.M_PLULINKID"},
                                    {MAS_STOCK_BARCODE::M_BARCODE, "s.M_BARCODE"}},
                                   QStringLiteral("MAS_STOCK s WHERE ") + inBatch(values));
    return {sql, values};
}

// Secondary indexes of the item tables: kept up row by row they cost more than the rows, so a
// large load drops them and builds them again at its end, inside its transaction.
QList<IndexStatement> itemIndexes(const DatabaseConnection &connection) {
    // Index statements come from the table definitions in TableCatalogue, so drop and rebuild name
    // the same indexes.
    const SchemaBuilder builder(connection.dialect(), connection.home());
    QList<IndexStatement> indexes;
    for (const QString &name : itemTables())
        indexes += builder.createIndexes(*TableCatalogue::instance().table(name));
    return indexes;
}

bool dropItemIndexes(const DatabaseConnection &connection, QString *errorText) {
    // Index names are qualified with the schema of the QuorApp alias; IF EXISTS lets a drop pass
    // for an index already missing.
    const QString schema =
        SchemaBuilder(connection.dialect(), connection.home()).schemaOf(DatabaseAlias::QuorApp);
    QSqlQuery query(connection.database());
    for (const IndexStatement &index : itemIndexes(connection)) {
        if (!query.exec(QStringLiteral("DROP INDEX IF EXISTS %1.%2").arg(schema, index.name))) {
            *errorText = query.lastError().text();
            return false;
        }
    }
    return true;
}

bool buildItemIndexes(const DatabaseConnection &connection, QString *errorText) {
    QSqlQuery query(connection.database());
    // Rebuilds in itemTables order; the first failing index stops with its name in the message.
    for (const IndexStatement &index : itemIndexes(connection)) {
        if (!query.exec(index.sql)) {
            *errorText =
                QStringLiteral("Cannot create %1: %2").arg(index.name, query.lastError().text());
            return false;
        }
    }
    return true;
}

// The count that sets where new numbering starts and whether indexes are rebuilt.
bool countItems(QSqlDatabase db, qint64 *count, QString *errorText) {
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM MAS_STOCK")) || !query.next()) {
        *errorText = query.lastError().text();
        return false;
    }
    *count = query.value(0).toLongLong();
    return true;
}

// SQLite settings of the connection for the bulk load, restored when it ends. Checking the
// declared width of every text column costs more than writing the row, and the generated
// values fit by construction (the catalogue asserts its widths at compile time); PostgreSQL's
// widths are part of its column types. Reading the item tables through a memory map spares
// the copies of scanning them once for every index rebuilt.
class SqliteBulkLoad {
public:
    // Does nothing outside SQLite. The current map size is read first so the destructor can
    // restore it, and if that read fails 0 is restored; failures of the settings themselves are
    // ignored.
    explicit SqliteBulkLoad(const DatabaseConnection &connection)
        : m_db(connection.database()),
          m_schema(SchemaBuilder(connection.dialect(), connection.home())
                       .schemaOf(DatabaseAlias::QuorApp)),
          m_active(connection.dialect() == SqlDialect::Sqlite) {
        if (!m_active)
            return;
        QSqlQuery query(m_db);
        if (query.exec(QStringLiteral("PRAGMA %1.mmap_size").arg(m_schema)) && query.next())
            m_mmapSize = query.value(0).toLongLong();
        query.exec(QStringLiteral("PRAGMA %1.mmap_size = %2").arg(m_schema).arg(kMapBytes));
        query.exec(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
    }
    // Undoes the settings in reverse order.
    ~SqliteBulkLoad() {
        if (!m_active)
            return;
        QSqlQuery query(m_db);
        query.exec(QStringLiteral("PRAGMA ignore_check_constraints = OFF"));
        query.exec(QStringLiteral("PRAGMA %1.mmap_size = %2").arg(m_schema).arg(m_mmapSize));
    }
    SqliteBulkLoad(const SqliteBulkLoad &) = delete;
    SqliteBulkLoad &operator=(const SqliteBulkLoad &) = delete;

private:
    // SQLite caps the map at the limit it was built with.
    static constexpr qint64 kMapBytes = qint64(16) << 30;

    QSqlDatabase m_db;
    QString m_schema;
    bool m_active;
    qint64 m_mmapSize = 0;
};

// Runs the four statements over batches of item numbers, inside the caller's transaction.
class ItemWriter {
public:
    ItemWriter(const DatabaseConnection &connection, Progress &progress)
        : m_db(connection.database()), m_dialect(connection.dialect()), m_progress(progress) {}

    // Items first..last; false with *errorText on a failure, with *cancelled on a stop.
    bool write(qint64 first, qint64 last, bool *cancelled, QString *errorText) {
        // prepare appends its four queries to m_queries each time it runs, and loadItems uses a
        // fresh ItemWriter for its one call.
        if (!prepare(errorText))
            return false;
        // Progress counts items: loading up to 5,000 with 1,000 held starts a range of 4,000.
        m_progress.start(QStringLiteral("Adding demo stock items"), last - first + 1);
        for (qint64 from = first; from <= last; from += kBatchItems) {
            const qint64 to = std::min(from + kBatchItems - 1, last);
            if (!writeBatch(from, to, first, cancelled, errorText)) {
                // finish runs on failure too, so the progress display closes either way.
                m_progress.finish();
                return false;
            }
        }
        m_progress.finish();
        return true;
    }

private:
    bool prepare(QString *errorText) {
        const Constants constants;
        for (const Statement &statement :
             {stockStatement(m_dialect, constants), priceStatement(m_dialect, constants),
              supplierStatement(m_dialect, constants), barcodeStatement(m_dialect)}) {
            // The reference is used only before the next emplace_back, which may move the vector's
            // elements.
            QSqlQuery &query = m_queries.emplace_back(m_db);
            if (!query.prepare(statement.sql)) {
                *errorText = query.lastError().text();
                return false;
            }
            // Every value is bound once here; only :first and :last change between batches, the
            // rest keep their bindings.
            statement.values.bindTo(query);
        }
        return true;
    }

    bool writeBatch(qint64 from, qint64 to, qint64 first, bool *cancelled, QString *errorText) {
        for (std::size_t n = 0; n < m_queries.size(); ++n) {
            QSqlQuery &query = m_queries[n];
            query.bindValue(QStringLiteral(":first"), from);
            query.bindValue(QStringLiteral(":last"), to);
            if (!query.exec()) {
                *errorText = query.lastError().text();
                return false;
            }
            // Progress moves a quarter batch per statement: in the batch 100,001 to 200,000 of a
            // load from 1, after the second statement done is 100,000 + 100,000 x 2 / 4 = 150,000.
            const qint64 done =
                from - first + (to - from + 1) * qint64(n + 1) / qint64(m_queries.size());
            // A stop mid-batch leaves rows in the transaction; add's rollback removes them with
            // the rest of the load.
            if (!m_progress.step(done)) {
                *cancelled = true;
                return false;
            }
        }
        return true;
    }

    QSqlDatabase m_db;
    SqlDialect m_dialect;
    Progress &m_progress;
    std::vector<QSqlQuery> m_queries;
};

// Everything of one load; the caller commits when it succeeds.
bool loadItems(const DatabaseConnection &connection, qint64 count, Progress &progress,
               DemoStockResult &result) {
    QSqlDatabase db = connection.database();
    if (!countItems(db, &result.itemsBefore, &result.errorText))
        return false;
    // Already enough items: success with itemsAdded at 0, and no lookups are created.
    if (result.itemsBefore >= count)
        return true;
    // Numbering starts just after the count: with 1,000 held, the first new item is 1,001, PLU
    // 0001001.
    const qint64 first = result.itemsBefore + 1;
    // Indexes are dropped only when the new items outnumber those held: 1,000 held with 5,000
    // asked for adds 4,000 and rebuilds, while 3,000 held adds 2,000 and keeps them; from an empty
    // table any load rebuilds.
    const bool rebuildIndexes = count - result.itemsBefore > result.itemsBefore;
    if (!createLookups(db, &result.errorText) ||
        (rebuildIndexes && !dropItemIndexes(connection, &result.errorText)) ||
        !ItemWriter(connection, progress).write(first, count, &result.cancelled, &result.errorText))
        return false;
    if (rebuildIndexes) {
        progress.start(QStringLiteral("Indexing demo stock items"), 0);
        const bool built = buildItemIndexes(connection, &result.errorText);
        progress.finish();
        if (!built)
            return false;
    }
    // Only a successful load drops the lookups and reports the added count.
    dropLookups(db);
    result.itemsAdded = count - result.itemsBefore;
    return true;
}

} // namespace

DemoStockResult DemoStockItems::add(const DatabaseConnection &connection, qint64 count,
                                    Progress &progress) {
    // Constructed before the transaction begins and destroyed last when add returns, so the SQLite
    // settings span the whole load and are restored after the commit or rollback.
    const SqliteBulkLoad bulkLoad(connection);
    QSqlDatabase db = connection.database();
    DemoStockResult result;
    if (!beginSetUpTransaction(db, &result.errorText)) {
        result.ok = false;
        return result;
    }
    // The commit is tried only when the load succeeded, the case of nothing to add included.
    if (loadItems(connection, count, progress, result) && db.commit())
        return result;
    // A stop keeps errorText empty so the caller can word its own message; otherwise a missing
    // text comes from the failed commit.
    if (result.errorText.isEmpty() && !result.cancelled)
        result.errorText = db.lastError().text();
    // The rollback undoes every row of the load, so a stop or failure adds no items; itemsBefore
    // keeps the count from before the run.
    db.rollback();
    result.ok = false;
    result.itemsAdded = 0;
    return result;
}
