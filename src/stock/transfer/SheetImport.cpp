#include "stock/transfer/SheetImport.h"

#include "core/Progress.h"
#include "data/PreparedSql.h"
#include "data/SqlRunner.h"
#include "data/table/Transaction.h"
#include "stock/StockDates.h"
#include "stock/transfer/ExcelImportLog.h"
#include "stock/transfer/ImportLookups.h"
#include "stock/transfer/ImportPricing.h"
#include "stock/transfer/MultiRowSql.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString kStatus = QStringLiteral("00000000000000000000");

// A multi-row insert into table: the columns take bound values, the computed ones
// computedValue.
MultiRowSql rowsInsert(QSqlDatabase db, const QString &table, const QStringList &columns,
                       const QStringList &computed, const QString &computedValue) {
    return MultiRowSql(
        db,
        {QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, (columns + computed).join(u',')),
         u'(' +
             (QStringList(columns.size(), QStringLiteral("?")) +
              QStringList(computed.size(), computedValue))
                 .join(u',') +
             u')',
         {},
         {},
         {}});
}

const QStringList kItemColumns = {"M_PLUCODE",
                                  "M_SHORTDESC",
                                  "M_DESC",
                                  "M_ODESC",
                                  "M_BARCODE",
                                  "M_ALU",
                                  "M_LINKCODE",
                                  "M_REMARK",
                                  "M_SHELF",
                                  "M_RECVPACK",
                                  "M_SALEPACK",
                                  "M_STOCKPACK",
                                  "M_CS",
                                  "M_COLOR",
                                  "M_SIZE",
                                  "M_PROMTYPE",
                                  "M_PROMCODE",
                                  "M_PROMDESC",
                                  "M_UNITCOST",
                                  "M_ORDERCOST",
                                  "M_RECVUNIT",
                                  "M_SALEUNIT",
                                  "M_ORDQTY",
                                  "M_MINLEVEL",
                                  "M_NORMLEVEL",
                                  "M_MAXLEVEL",
                                  "M_ACTIVE",
                                  "M_DISCOUNT",
                                  "M_COMMISSION",
                                  "M_POINT",
                                  "M_POINT_COLLECT",
                                  "M_QTY_PER_RCPT",
                                  "M_CONS_RATE",
                                  "M_CASH_REDEEM",
                                  "M_NO_RECEIPT",
                                  "M_EXPIRE",
                                  "M_TAX1",
                                  "M_TAX2",
                                  "M_TAX3",
                                  "M_TAX4",
                                  "M_TYPE",
                                  "M_CS_ROW",
                                  "M_CS_COL",
                                  "M_GROUP",
                                  "M_DEPARTMENT",
                                  "M_CATEGORY",
                                  "M_BRAND",
                                  "M_DEFAULT_SUPPLIER",
                                  "M_PLULINKID",
                                  "M_COST_EFFECT",
                                  "M_SN",
                                  "M_SALESPERSON",
                                  "M_BELOWCOST",
                                  "M_CONS_FLAG",
                                  "M_USER",
                                  "M_STATUS",
                                  "M_SALES_TAX",
                                  "M_PURCHASE_TAX"};

const QStringList kPriceColumns = {
    "M_PLUCODE",   "M_LINKCODE",   "M_PLULINKID",  "M_LEVEL",         "M_QTY",         "M_OFQTY",
    "M_MIX_MATCH", "M_DATEACTIVE", "M_TIMEACTIVE", "M_DATEACTIVE2",   "M_TIMEACTIVE2", "M_PRICE",
    "M_SALES_TAX", "M_TAX_AMT",    "M_TAX_RATE",   "M_TAX_INCLUSIVE", "M_SUBTOTAL",    "M_PROFIT",
    "M_MARKUP",    "M_MARKDOWN",   "M_DATEFROM",   "M_DATETO",        "M_DATEFROM2",   "M_DATETO2",
    "M_TIMEFROM",  "M_TIMETO",     "M_TIMEFROM2",  "M_TIMETO2",       "M_DISCPRICE",   "M_DISCPERC",
    "M_DISCAMT",   "M_DISCPRICE2", "M_DISCPERC2",  "M_DISCAMT2",      "M_PROMTYPE",    "M_PROMCODE",
    "M_PROMDESC",  "M_USER"};

// Savepoints are statements the server will not prepare; they carry no values.
bool execute(QSqlDatabase db, const QString &statement, QString *errorText) {
    QSqlQuery query(db);
    if (query.exec(statement))
        return true;
    *errorText = query.lastError().text();
    return false;
}

class RowWriter {
public:
    RowWriter(QSqlDatabase db, const StockImportTarget &target, const PricingSettings &pricing)
        : m_target(target), m_pricing(pricing), m_now(SqlRunner(db).now()), m_db(db),
          m_insertItem(rowsInsert(db, QStringLiteral("MAS_STOCK"), kItemColumns,
                                  {QStringLiteral("M_UPDATE"), QStringLiteral("M_CREATE")}, m_now)),
          m_insertBarcode(rowsInsert(db, QStringLiteral("MAS_STOCK_BARCODE"),
                                     {QStringLiteral("M_PLULINKID"), QStringLiteral("M_BARCODE")},
                                     {}, {})),
          // The link id, which the table is indexed by, narrows the search to the item's rows.
          m_findMovement(db, QStringLiteral("SELECT S_STORE FROM STK_MOVEMENT WHERE "
                                            "S_PLULINKID = ? AND S_STORE = ? AND S_PLUCODE = ? "
                                            "AND S_LINKCODE = ?")),
          m_insertMovement(rowsInsert(db, QStringLiteral("STK_MOVEMENT"),
                                      {QStringLiteral("S_STORE"), QStringLiteral("S_PLUCODE"),
                                       QStringLiteral("S_LINKCODE"), QStringLiteral("S_OPENBAL"),
                                       QStringLiteral("S_BALANCE"), QStringLiteral("S_YOPENBAL"),
                                       QStringLiteral("S_PLULINKID")},
                                      {QStringLiteral("S_UPDATE")}, m_now)),
          m_insertPrice(rowsInsert(db, QStringLiteral("MAS_STOCK_PRICE"), kPriceColumns,
                                   {QStringLiteral("M_UPDATE_PRICE")}, m_now)) {
        const QDateTime clock = SqlRunner(db).currentTime();
        m_today = QDateTime(clock.date(), QTime(0, 0));
        m_minute = QDateTime(clock.date(), QTime(clock.time().hour(), clock.time().minute()));
    }

    bool write(const SheetRow &row, bool together, QString *errorText) {
        const QString plu = row.pluCode;
        const QString key = plu + u'-' + plu;
        const double cost = row.unitCost.value_or(0.0);
        const double priceValue = row.price.value_or(0.0);
        const QString salesTax = row.taxCode.isEmpty() ? m_target.salesTax : row.taxCode;
        const QString no = QStringLiteral("F");
        const QString yes = QStringLiteral("T");
        const QString none;
        const auto flag = [&no](const QString &tax) { return tax.isEmpty() ? no : tax; };
        const QVariantList item = {plu,
                                   row.description.left(20),
                                   row.description,
                                   row.description,
                                   row.barcode,
                                   plu,
                                   plu,
                                   none,
                                   none,
                                   none,
                                   none,
                                   none,
                                   none,
                                   none,
                                   none,
                                   none,
                                   none,
                                   none,
                                   cost,
                                   cost,
                                   1.0,
                                   1.0,
                                   1.0,
                                   1.0,
                                   1.0,
                                   1.0,
                                   yes,
                                   yes,
                                   0.0,
                                   0.0,
                                   0.0,
                                   0,
                                   0.0,
                                   0.0,
                                   1.0,
                                   StockDates::date(2080, 1, 1),
                                   flag(row.posTaxes[0]),
                                   flag(row.posTaxes[1]),
                                   flag(row.posTaxes[2]),
                                   flag(row.posTaxes[3]),
                                   QStringLiteral("NM"),
                                   0,
                                   0,
                                   row.group,
                                   row.department,
                                   row.category,
                                   row.brand,
                                   row.supplier,
                                   key,
                                   no,
                                   no,
                                   no,
                                   no,
                                   no,
                                   m_target.userCode,
                                   kStatus,
                                   salesTax,
                                   m_target.purchaseTax};
        const double rate = row.taxRate.value_or(0.0);
        const SheetImportPrice figures =
            sheetImportPrice(priceValue, cost, rate, row.taxInclusive == u"T", m_pricing);
        const QVariantList price = {plu,
                                    plu,
                                    key,
                                    m_target.priceLevel,
                                    1.0,
                                    1.0,
                                    QStringLiteral("N"),
                                    no,
                                    no,
                                    no,
                                    no,
                                    priceValue,
                                    salesTax,
                                    figures.tax,
                                    rate,
                                    row.taxInclusive,
                                    figures.subtotal,
                                    figures.profit,
                                    figures.markup,
                                    figures.markdown,
                                    m_today,
                                    m_today,
                                    m_today,
                                    m_today,
                                    m_minute,
                                    m_minute,
                                    m_minute,
                                    m_minute,
                                    0.0,
                                    0.0,
                                    0.0,
                                    0.0,
                                    0.0,
                                    0.0,
                                    none,
                                    none,
                                    none,
                                    m_target.userCode};
        const double opening = row.openingBalance.value_or(0.0);
        const bool ok =
            m_insertItem.add(item, together) &&
            (row.barcode.isEmpty() || m_insertBarcode.add({key, row.barcode}, together)) &&
            (opening <= 0.0 || !movementMissing(key, plu, together) ||
             m_insertMovement.add({m_target.store, plu, plu, opening, opening, opening, key},
                                  together)) &&
            m_insertPrice.add(price, together);
        if (!ok)
            *errorText = lastError();
        if (together)
            m_withMovement.insert(key);
        return ok;
    }

    // Rows many at a time: the movement rows there are already are read for all of them first.
    bool startTogether(const QList<SheetRow> &rows, QString *errorText) {
        QVariantList keys;
        for (const SheetRow &row : rows) {
            if (row.passed() && row.openingBalance.value_or(0.0) > 0.0)
                keys.append(row.pluCode + u'-' + row.pluCode);
        }
        m_withMovement.clear();
        SqlRunner sql(m_db);
        if (selectWhereIn(sql,
                          QStringLiteral("SELECT S_PLULINKID FROM STK_MOVEMENT WHERE S_STORE = ? "
                                         "AND S_PLULINKID IN (%1)"),
                          {m_target.store}, keys, [this](const QSqlQuery &row) {
                              m_withMovement.insert(row.value(0).toString());
                          }))
            return true;
        *errorText = sql.lastErrorText();
        return false;
    }

    bool finishTogether(QString *errorText) {
        const bool ok = m_insertItem.flush() && m_insertBarcode.flush() &&
                        m_insertMovement.flush() && m_insertPrice.flush();
        if (!ok)
            *errorText = lastError();
        return ok;
    }

    void clear() {
        for (MultiRowSql *insert :
             {&m_insertItem, &m_insertBarcode, &m_insertMovement, &m_insertPrice})
            insert->clear();
    }

private:
    // True also when the look-up failed: the insert that follows is not run then.
    bool movementMissing(const QString &key, const QString &plu, bool together) {
        if (together)
            return !m_withMovement.contains(key);
        if (!m_findMovement.run({key, m_target.store, plu, plu}))
            return false;
        return !m_findMovement.next();
    }

    const StockImportTarget &m_target;
    const PricingSettings &m_pricing;
    QString m_now;
    QString lastError() const {
        for (const QString &error :
             {m_insertItem.errorText(), m_insertBarcode.errorText(), m_findMovement.errorText(),
              m_insertMovement.errorText(), m_insertPrice.errorText()}) {
            if (!error.isEmpty())
                return error;
        }
        return {};
    }

    QSqlDatabase m_db;
    MultiRowSql m_insertItem, m_insertBarcode;
    PreparedSql m_findMovement;
    MultiRowSql m_insertMovement, m_insertPrice;
    QSet<QString> m_withMovement; // items with a movement row at the store
    QDateTime m_today;
    QDateTime m_minute;
};

// What the rows of a chunk came to: the items written, and the rows done (all of them, or
// those before the row that failed).
struct ChunkResult {
    int written = 0;
    qsizetype done = 0;
    QString errorText;
};

// Many rows to a statement, in one transaction; empty when something was refused (then nothing
// of the chunk stays).
std::optional<ChunkResult> writeTogether(QSqlDatabase db, RowWriter &writer,
                                         const QList<SheetRow> &chunk) {
    ChunkResult result;
    Transaction transaction(db);
    writer.clear();
    bool ok = writer.startTogether(chunk, &result.errorText);
    for (const SheetRow &row : chunk) {
        if (!ok)
            break;
        if (row.passed()) {
            ok = writer.write(row, true, &result.errorText);
            ++result.written;
        }
    }
    if (!(ok && writer.finishTogether(&result.errorText) && transaction.commit())) {
        transaction.rollback();
        writer.clear();
        return std::nullopt;
    }
    result.done = chunk.size();
    return result;
}

// A row at a time under a savepoint, so the row the database refuses is known and the rows
// before it stay.
ChunkResult writeOneByOne(QSqlDatabase db, RowWriter &writer, const QList<SheetRow> &chunk) {
    ChunkResult result;
    Transaction transaction(db);
    const QString savepoint = QStringLiteral("excel_row");
    for (; result.done < chunk.size(); ++result.done) {
        const SheetRow &row = chunk.at(result.done);
        if (!row.passed())
            continue;
        QString error;
        if (!execute(db, QStringLiteral("SAVEPOINT ") + savepoint, &error) ||
            !writer.write(row, false, &error)) {
            execute(db, QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint, &error);
            result.errorText = QStringLiteral("Row %1: %2").arg(row.sheetRow).arg(error);
            break;
        }
        execute(db, QStringLiteral("RELEASE SAVEPOINT ") + savepoint, &error);
        ++result.written;
    }
    if (!transaction.commit()) {
        result.errorText = transaction.errorText();
        result.written = 0;
    }
    return result;
}

} // namespace

SheetImportOutcome SheetImport::run(const QList<SheetRow> &rows, ExcelImportLog &log,
                                    Progress &progress) {
    SheetImportOutcome outcome;
    RowWriter writer(m_db, m_target, m_pricing);
    progress.start(QStringLiteral("Importing"), rows.size());
    qsizetype next = 0;
    while (next < rows.size() && outcome.errorText.isEmpty()) {
        const QList<SheetRow> chunk = rows.mid(next, kRowsPerTransaction);
        std::optional<ChunkResult> result = writeTogether(m_db, writer, chunk);
        if (!result)
            result = writeOneByOne(m_db, writer, chunk);
        for (qsizetype i = 0; i < result->done; ++i)
            log.row(chunk.at(i));
        outcome.imported += result->written;
        outcome.errorText = result->errorText;
        next += chunk.size();
        progress.step(next);
    }
    log.close();
    progress.finish();
    outcome.finished = outcome.errorText.isEmpty();
    return outcome;
}
