/*
 * Writes the checked rows of a spreadsheet import into the stock tables. Each passing row becomes
 * an item row, a barcode row when it has a barcode, a movement row when its opening balance is
 * positive and none exists, and a price row. Rows go in chunks of 500. Each chunk is first tried
 * as one transaction of multi-row inserts; if anything fails, it is rolled back and written again
 * row by row under savepoints, which finds the refused row and keeps the rows before it. One
 * RowWriter serves every chunk, and its clear and startTogether calls frame each together-mode
 * attempt.
 */
#include "stock/transfer/SheetImport.h"
#include "data/ConnectionRecovery.h"

#include "core/Progress.h"
#include "data/MultiRowSql.h"
#include "data/PreparedSql.h"
#include "data/SelectWhereIn.h"
#include "data/SqlRunner.h"
#include "data/table/Transaction.h"
#include "stock/StockDates.h"
#include "stock/transfer/ExcelImportLog.h"
#include "stock/transfer/ImportPricing.h"
#include "stock/transfer/SheetCheck.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString kStatus = QStringLiteral("00000000000000000000");

// What varies from row to row; the rest of a row is shared by all of them.
const QStringList kItemColumns = {
    "M_PLUCODE",   "M_SHORTDESC", "M_DESC",       "M_ODESC",    "M_BARCODE", "M_ALU",
    "M_LINKCODE",  "M_UNITCOST",  "M_ORDERCOST",  "M_TAX1",     "M_TAX2",    "M_TAX3",
    "M_TAX4",      "M_GROUP",     "M_DEPARTMENT", "M_CATEGORY", "M_BRAND",   "M_DEFAULT_SUPPLIER",
    "M_PLULINKID", "M_SALES_TAX"};

// The order must match the price list built in write, value for value, just as kItemColumns must
// match the item list there.
const QStringList kPriceColumns = {"M_PLUCODE",   "M_LINKCODE", "M_PLULINKID", "M_PRICE",
                                   "M_SALES_TAX", "M_TAX_AMT",  "M_TAX_RATE",  "M_TAX_INCLUSIVE",
                                   "M_SUBTOTAL",  "M_PROFIT",   "M_MARKUP",    "M_MARKDOWN"};

// Savepoints are statements the server will not prepare; they carry no values.
bool execute(QSqlDatabase db, const QString &statement, QString *errorText) {
    // The statement runs as plain text on a fresh query, with nothing bound.
    QSqlQuery query(db);
    if (query.exec(statement))
        return true;
    *errorText = ConnectionRecovery::failureText(query.lastError());
    return false;
}

// Writes one import's rows into four tables through multi-row inserts. Each insert's shape carries
// every value that is the same for all rows. In together mode, finishTogether flushes the added
// rows, and movement checks come from the set that startTogether loads instead of a query per row.
class RowWriter {
public:
    // Members are built in declaration order, not in this list's order. itemShape and priceShape
    // read m_target, m_now, m_db and m_clock, which are declared before the inserts. Both times
    // are taken once here, so every row of the import gets the same stamps.
    RowWriter(QSqlDatabase db, const StockImportTarget &target, const PricingSettings &pricing)
        : m_target(target), m_pricing(pricing), m_now(SqlRunner(db).now()), m_db(db),
          m_clock(SqlRunner(db).currentTime()), m_insertItem(MultiRowSql::open(db, itemShape())),
          m_insertBarcode(MultiRowSql::open(
              db, MultiRowSql::insertShape(
                      db, QStringLiteral("MAS_STOCK_BARCODE"),
                      {QStringLiteral("M_PLULINKID"), QStringLiteral("M_BARCODE")}, {}, {}))),
          // The link id, which the table is indexed by, narrows the search to the item's rows.
          m_findMovement(db, QStringLiteral("SELECT S_STORE FROM STK_MOVEMENT WHERE "
                                            "S_PLULINKID = ? AND S_STORE = ? AND S_PLUCODE = ? "
                                            "AND S_LINKCODE = ?")),
          m_insertMovement(MultiRowSql::open(
              db, MultiRowSql::insertShape(
                      db, QStringLiteral("STK_MOVEMENT"),
                      {QStringLiteral("S_PLUCODE"), QStringLiteral("S_LINKCODE"),
                       QStringLiteral("S_OPENBAL"), QStringLiteral("S_BALANCE"),
                       QStringLiteral("S_YOPENBAL"), QStringLiteral("S_PLULINKID")},
                      {{QStringLiteral("S_STORE"), target.store}},
                      {{QStringLiteral("S_UPDATE"), m_now}}))),
          m_insertPrice(MultiRowSql::open(db, priceShape())) {}

    // The link id is the PLU code twice with a dash, e.g. "A12" gives "A12-A12". It joins the item
    // to its barcode, movement and price rows.
    bool write(const SheetRow &row, bool together, QString *errorText) {
        const QString plu = row.pluCode;
        const QString key = plu + u'-' + plu;
        // An empty cost or price cell counts as 0.
        const double cost = row.unitCost.value_or(0.0);
        const double priceValue = row.price.value_or(0.0);
        // A row without its own tax code takes the target's sales tax, for the item and the price
        // row alike.
        const QString salesTax = row.taxCode.isEmpty() ? m_target.salesTax : row.taxCode;
        const QString no = QStringLiteral("F");
        // An empty POS tax cell is stored as "F"; any other text goes in as written.
        const auto flag = [&no](const QString &tax) { return tax.isEmpty() ? no : tax; };
        // Same order as kItemColumns. The short description is the first 20 characters, and the
        // PLU code also fills M_ALU and M_LINKCODE.
        const QVariantList item = {plu,
                                   row.description.left(20),
                                   row.description,
                                   row.description,
                                   row.barcode,
                                   plu,
                                   plu,
                                   cost,
                                   cost,
                                   flag(row.posTaxes[0]),
                                   flag(row.posTaxes[1]),
                                   flag(row.posTaxes[2]),
                                   flag(row.posTaxes[3]),
                                   row.group,
                                   row.department,
                                   row.category,
                                   row.brand,
                                   row.supplier,
                                   key,
                                   salesTax};
        const double rate = row.taxRate.value_or(0.0);
        // Only the exact text "T" makes the price tax-inclusive, e.g. "t" or "Y" count as
        // exclusive. The cell's own text is still what M_TAX_INCLUSIVE gets.
        const SheetImportPrice figures =
            sheetImportPrice(priceValue, cost, rate, row.taxInclusive == u"T", m_pricing);
        const QVariantList price = {plu,
                                    plu,
                                    key,
                                    priceValue,
                                    salesTax,
                                    figures.tax,
                                    rate,
                                    row.taxInclusive,
                                    figures.subtotal,
                                    figures.profit,
                                    figures.markup,
                                    figures.markdown};
        const double opening = row.openingBalance.value_or(0.0);
        // The && chain stops at the first failure, so later tables get nothing for that row. A
        // movement row is added only for a balance above zero with no row yet, and S_OPENBAL,
        // S_BALANCE and S_YOPENBAL all take that balance, e.g. 12 gives 12, 12, 12.
        const bool ok =
            m_insertItem->add(item, together) &&
            (row.barcode.isEmpty() || m_insertBarcode->add({key, row.barcode}, together)) &&
            (opening <= 0.0 || !movementMissing(key, plu, together) ||
             m_insertMovement->add({plu, plu, opening, opening, opening, key}, together)) &&
            m_insertPrice->add(price, together);
        if (!ok)
            *errorText = lastError();
        // The key is marked whatever the balance or outcome, so a later row of the same chunk with
        // the same PLU code adds no second movement row.
        if (together)
            m_withMovement.insert(key);
        return ok;
    }

    // Rows many at a time: the movement rows there are already are read for all of them first.
    bool startTogether(const QList<SheetRow> &rows, QString *errorText) {
        // Only passing rows with a positive opening balance can need a movement row, so only their
        // link ids are looked up.
        QVariantList keys;
        for (const SheetRow &row : rows) {
            if (row.passed() && row.openingBalance.value_or(0.0) > 0.0)
                keys.append(row.pluCode + u'-' + row.pluCode);
        }
        // The set is rebuilt for each chunk, so keys marked during a rolled-back attempt do not
        // carry over.
        m_withMovement.clear();
        SqlRunner sql(m_db);
        if (selectWhereIn(sql,
                          QStringLiteral("SELECT S_PLULINKID FROM STK_MOVEMENT WHERE S_STORE = ? "
                                         "AND S_PLULINKID %1"),
                          {m_target.store}, keys, [this](const QSqlQuery &row) {
                              m_withMovement.insert(row.value(0).toString());
                          }))
            return true;
        *errorText = sql.lastErrorText();
        return false;
    }

    // The flushes run in the order write adds rows: items, barcodes, movements, prices. The first
    // one that fails stops the rest.
    bool finishTogether(QString *errorText) {
        const bool ok = m_insertItem->flush() && m_insertBarcode->flush() &&
                        m_insertMovement->flush() && m_insertPrice->flush();
        if (!ok)
            *errorText = lastError();
        return ok;
    }

    // Drops what the four inserts still hold, so rows from a rolled-back chunk are not sent with
    // the next one.
    void clear() {
        for (MultiRowSql *insert : {m_insertItem.get(), m_insertBarcode.get(),
                                    m_insertMovement.get(), m_insertPrice.get()})
            insert->clear();
    }

private:
    // Values every new item shares: the target's user code and purchase tax, fixed defaults, and
    // m_now as both the creation and update stamps.
    MultiRowSql::Shape itemShape() const {
        const QString no = QStringLiteral("F");
        const QString yes = QStringLiteral("T");
        const QString none;
        return MultiRowSql::insertShape(m_db, QStringLiteral("MAS_STOCK"), kItemColumns,
                                        {{"M_REMARK", none},
                                         {"M_SHELF", none},
                                         {"M_RECVPACK", none},
                                         {"M_SALEPACK", none},
                                         {"M_STOCKPACK", none},
                                         {"M_CS", none},
                                         {"M_COLOR", none},
                                         {"M_SIZE", none},
                                         {"M_PROMTYPE", none},
                                         {"M_PROMCODE", none},
                                         {"M_PROMDESC", none},
                                         {"M_RECVUNIT", 1.0},
                                         {"M_SALEUNIT", 1.0},
                                         {"M_ORDQTY", 1.0},
                                         {"M_MINLEVEL", 1.0},
                                         {"M_NORMLEVEL", 1.0},
                                         {"M_MAXLEVEL", 1.0},
                                         {"M_ACTIVE", yes},
                                         {"M_DISCOUNT", yes},
                                         {"M_COMMISSION", 0.0},
                                         {"M_POINT", 0.0},
                                         {"M_POINT_COLLECT", 0.0},
                                         {"M_QTY_PER_RCPT", 0},
                                         {"M_CONS_RATE", 0.0},
                                         {"M_CASH_REDEEM", 0.0},
                                         {"M_NO_RECEIPT", 1.0},
                                         {"M_EXPIRE", StockDates::date(2080, 1, 1)},
                                         {"M_TYPE", QStringLiteral("NM")},
                                         {"M_CS_ROW", 0},
                                         {"M_CS_COL", 0},
                                         {"M_COST_EFFECT", no},
                                         {"M_SN", no},
                                         {"M_SALESPERSON", no},
                                         {"M_BELOWCOST", no},
                                         {"M_CONS_FLAG", no},
                                         {"M_USER", m_target.userCode},
                                         {"M_STATUS", kStatus},
                                         {"M_PURCHASE_TAX", m_target.purchaseTax}},
                                        {{"M_UPDATE", m_now}, {"M_CREATE", m_now}});
    }

    // The date and time ranges start from the import's start time. today is that date at midnight,
    // and minute is that time cut to the minute, e.g. 14:37:52 gives 00:00 and 14:37.
    MultiRowSql::Shape priceShape() const {
        const QString no = QStringLiteral("F");
        const QDateTime today(m_clock.date(), QTime(0, 0));
        const QDateTime minute(m_clock.date(),
                               QTime(m_clock.time().hour(), m_clock.time().minute()));
        return MultiRowSql::insertShape(m_db, QStringLiteral("MAS_STOCK_PRICE"), kPriceColumns,
                                        {{"M_LEVEL", m_target.priceLevel},
                                         {"M_QTY", 1.0},
                                         {"M_OFQTY", 1.0},
                                         {"M_MIX_MATCH", QStringLiteral("N")},
                                         {"M_DATEACTIVE", no},
                                         {"M_TIMEACTIVE", no},
                                         {"M_DATEACTIVE2", no},
                                         {"M_TIMEACTIVE2", no},
                                         {"M_DATEFROM", today},
                                         {"M_DATETO", today},
                                         {"M_DATEFROM2", today},
                                         {"M_DATETO2", today},
                                         {"M_TIMEFROM", minute},
                                         {"M_TIMETO", minute},
                                         {"M_TIMEFROM2", minute},
                                         {"M_TIMETO2", minute},
                                         {"M_DISCPRICE", 0.0},
                                         {"M_DISCPERC", 0.0},
                                         {"M_DISCAMT", 0.0},
                                         {"M_DISCPRICE2", 0.0},
                                         {"M_DISCPERC2", 0.0},
                                         {"M_DISCAMT2", 0.0},
                                         {"M_PROMTYPE", QString()},
                                         {"M_PROMCODE", QString()},
                                         {"M_PROMDESC", QString()},
                                         {"M_USER", m_target.userCode}},
                                        {{"M_UPDATE_PRICE", m_now}});
    }

    // True also when the look-up failed: the insert that follows is not run then.
    bool movementMissing(const QString &key, const QString &plu, bool together) {
        // Together mode asks the set that startTogether loaded and write extends, with no query.
        if (together)
            return !m_withMovement.contains(key);
        // One at a time, the item's rows are read by link id, store, PLU code and link code; any
        // row found means the movement exists. A failed run gives false here.
        if (!m_findMovement.run({key, m_target.store, plu, plu}))
            return false;
        return !m_findMovement.next();
    }

    const StockImportTarget &m_target;
    const PricingSettings &m_pricing;
    QString m_now;
    // Each statement keeps its own error text. The first non-empty one, in the order a row's
    // statements run, is reported.
    QString lastError() const {
        for (const QString &error :
             {m_insertItem->errorText(), m_insertBarcode->errorText(), m_findMovement.errorText(),
              m_insertMovement->errorText(), m_insertPrice->errorText()}) {
            if (!error.isEmpty())
                return error;
        }
        return {};
    }

    QSqlDatabase m_db;
    QDateTime m_clock; // when the import started, by the database's clock
    std::unique_ptr<MultiRowSql> m_insertItem, m_insertBarcode;
    PreparedSql m_findMovement;
    std::unique_ptr<MultiRowSql> m_insertMovement, m_insertPrice;
    QSet<QString> m_withMovement; // items with a movement row at the store
};

// What the rows of a chunk came to: the items written, and the rows done (all of them, or
// those before the row that failed).
struct ChunkResult {
    // Passing rows written; rows that did not pass count only in done.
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
    // When the transaction does not open, the caller turns to writeOneByOne, which reports its own
    // error.
    if (!transaction.isOpen())
        return std::nullopt;
    writer.clear();
    // A failed movement look-up makes ok false, so the chunk goes to writeOneByOne.
    bool ok = writer.startTogether(chunk, &result.errorText);
    for (const SheetRow &row : chunk) {
        if (!ok)
            break;
        if (row.passed()) {
            ok = writer.write(row, true, &result.errorText);
            ++result.written;
        }
    }
    // Any failure in a write, a flush or the commit undoes the whole chunk, and the pending rows
    // are dropped because the caller will write the chunk again row by row.
    if (!(ok && writer.finishTogether(&result.errorText) && transaction.commit())) {
        transaction.rollback();
        writer.clear();
        return std::nullopt;
    }
    // done is set only after the commit, so the log gets every row of the chunk, passed or not.
    result.done = chunk.size();
    return result;
}

// A row at a time under a savepoint, so the row the database refuses is known and the rows
// before it stay.
ChunkResult writeOneByOne(QSqlDatabase db, RowWriter &writer, const QList<SheetRow> &chunk) {
    ChunkResult result;
    Transaction transaction(db);
    // Without a transaction nothing is written; written and done stay 0, and the error ends the
    // import.
    if (!transaction.isOpen()) {
        result.errorText = transaction.errorText();
        return result;
    }
    // One name serves every row, because each savepoint is released or rolled back before the next
    // one is set.
    const QString savepoint = QStringLiteral("excel_row");
    // done moves past rows that did not pass, so they are logged too. On a break it stays at the
    // refused row's index, e.g. a refusal at index 7 logs indices 0 to 6.
    for (; result.done < chunk.size(); ++result.done) {
        const SheetRow &row = chunk.at(result.done);
        if (!row.passed())
            continue;
        QString error;
        // A failed SAVEPOINT counts as the row's failure, and write then does not run.
        if (!execute(db, QStringLiteral("SAVEPOINT ") + savepoint, &error) ||
            !writer.write(row, false, &error)) {
            // Undoes only this row's statements. error keeps write's text unless the rollback
            // fails as well.
            execute(db, QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint, &error);
            result.errorText = QStringLiteral("Row %1: %2").arg(row.sheetRow).arg(error);
            break;
        }
        execute(db, QStringLiteral("RELEASE SAVEPOINT ") + savepoint, &error);
        ++result.written;
    }
    // Only what was committed counts, and only its rows are logged as imported.
    if (!transaction.commit()) {
        result.errorText = transaction.errorText();
        result.written = 0;
        result.done = 0;
    }
    return result;
}

} // namespace

// E.g. with notANumber "x", the text is "Import Done!", then a blank line, then "Nothing imported:
// x".
QString SheetImportOutcome::closingText() const {
    const QString done = QStringLiteral("Import Done!");
    return notANumber.isEmpty() ? done
                                : done + QStringLiteral("\r\n\r\nNothing imported: ") + notANumber;
}

SheetImportOutcome SheetImport::run(const QList<SheetRow> &rows, ExcelImportLog &log,
                                    Progress &progress) {
    SheetImportOutcome outcome;
    // One bad number cell in any row stops the import before any write. Every row is still logged,
    // and finished is set true although nothing was imported.
    outcome.notANumber = SheetCheck::numberError(rows);
    if (!outcome.notANumber.isEmpty()) {
        log.rows(rows);
        log.note(QStringLiteral("Nothing imported: ") + outcome.notANumber);
        log.close();
        outcome.finished = true;
        return outcome;
    }
    RowWriter writer(m_db, m_target, m_pricing);
    progress.start(QStringLiteral("Importing"), rows.size());
    qsizetype next = 0;
    while (next < rows.size() && outcome.errorText.isEmpty()) {
        // E.g. 1200 rows give chunks of 500, 500 and 200. If index 730 is refused, the second
        // chunk is rolled back, rows 500 to 729 are written one by one and logged, and the loop
        // ends with that row's error.
        const QList<SheetRow> chunk = rows.mid(next, kRowsPerTransaction);
        std::optional<ChunkResult> result = writeTogether(m_db, writer, chunk);
        if (!result)
            result = writeOneByOne(m_db, writer, chunk);
        // Only rows covered by committed work are logged; after a refused row, the rest of the
        // chunk is not.
        log.rows(chunk.mid(0, result->done));
        outcome.imported += result->written;
        outcome.errorText = result->errorText;
        // Progress moves by the whole chunk even when the chunk stopped partway; the loop then
        // ends on the error.
        next += chunk.size();
        progress.step(next);
    }
    log.close();
    progress.finish();
    outcome.finished = outcome.errorText.isEmpty();
    return outcome;
}
