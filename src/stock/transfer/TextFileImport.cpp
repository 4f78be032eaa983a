#include "stock/transfer/TextFileImport.h"

#include "core/Progress.h"
#include "data/MultiRowSql.h"
#include "data/SelectWhereIn.h"
#include "data/SqlRunner.h"
#include "data/table/Transaction.h"
#include "stock/StockDates.h"
#include "stock/transfer/ImportPricing.h"
#include "stock/transfer/TextImportFile.h"
#include "stock/transfer/TextImportLine.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <map>
#include <memory>
#include <vector>

namespace {

const QString kStatus = QStringLiteral("00000000000000000000");

// What one transaction did.
struct BatchResult {
    qint64 newRecords = 0;
    qint64 editedRecords = 0;
    qsizetype imported = 0; // lines written, from the first
    QString errorText;      // of the line after them
    bool databaseRefused = false;
};

// A set of line columns, a bit for each (by its place in TextImportLine::columnNames()).
using ColumnMask = quint64;
static_assert(sizeof(ColumnMask) * 8 >= 35, "a bit for each line column");

// The columns whose new value differs from the stored one; an empty number keeps the stored one.
ColumnMask changedColumns(const QVariantList &stored, const QVariantList &values) {
    ColumnMask mask = 0;
    for (qsizetype c = 0; c < values.size(); ++c) {
        const QVariant &now = values.at(c);
        const QVariant &was = stored.at(c);
        const bool number = TextImportLine::isNumberColumn(c);
        if (number && now.isNull())
            continue;
        const bool same = !was.isNull() && (number ? was.toDouble() == now.toDouble()
                                                   : was.toString() == now.toString());
        if (!same)
            mask |= ColumnMask(1) << c;
    }
    return mask;
}

// Writes lines with statements prepared once for the whole import, many rows to a statement. A
// batch first reads, in a few queries, what it needs to know about its items (which exist and
// what they hold, their barcodes, which have a price row at the level), then keeps that
// knowledge up to date line by line. An existing item is written only in the columns its line
// changes: every other column written would cost its indexes an entry for nothing.
class LineWriter {
public:
    LineWriter(QSqlDatabase db, const StockImportTarget &target)
        : m_db(db), m_target(target), m_now(SqlRunner(db).now()),
          m_clock(SqlRunner(db).currentTime()),
          m_insertItem(MultiRowSql::open(db, insertItemShape())),
          m_insertPrice(MultiRowSql::open(db, insertPriceShape())),
          m_updatePrice(MultiRowSql::open(db, updatePriceShape())),
          m_deleteBarcode(MultiRowSql::open(db, deleteBarcodeShape())),
          m_insertBarcode(MultiRowSql::open(
              db, MultiRowSql::insertShape(
                      db, QStringLiteral("MAS_STOCK_BARCODE"),
                      {QStringLiteral("M_PLULINKID"), QStringLiteral("M_BARCODE")}, {}, {}))) {}

    // Writes the first `limit` lines in one transaction; stops at the first line that fails,
    // keeping the lines before it. Many rows to a statement (together) is fast, but a refusal
    // then names no line: the caller writes the batch again line by line to find it.
    BatchResult write(const std::vector<TextImportLine> &lines, qsizetype limit, bool together) {
        BatchResult result;
        m_together = together;
        m_waiting.clear();
        for (MultiRowSql *statement : statements())
            statement->clear();
        Transaction transaction(m_db);
        if (!transaction.isOpen()) {
            result.errorText = transaction.errorText();
            result.databaseRefused = true;
            return result;
        }
        if (!readWhatBatchNeeds(lines, limit, &result.errorText)) {
            result.databaseRefused = true;
            return result;
        }
        for (; result.imported < limit; ++result.imported) {
            const TextImportLine &line = lines[result.imported];
            const std::optional<bool> isNew = writeLine(line, &result.errorText);
            if (!isNew) {
                result.databaseRefused = !m_lineRefused;
                break;
            }
            ++(*isNew ? result.newRecords : result.editedRecords);
        }
        if (!result.databaseRefused && !writeWaitingRows()) {
            result.errorText = lastError();
            result.databaseRefused = true;
        }
        if (result.databaseRefused) {
            transaction.rollback();
            return result;
        }
        // Only what was committed counts.
        if (!transaction.commit()) {
            result = {};
            result.errorText = transaction.errorText();
            result.databaseRefused = true;
        }
        return result;
    }

private:
    // The statements name the database's clock as %NOW%.
    QString withNow(QString sql) const { return sql.replace(QLatin1String("%NOW%"), m_now); }

    // Rows of (the line columns, key); what every new item shares is bound once a statement.
    MultiRowSql::Shape insertItemShape() const {
        return MultiRowSql::insertShape(
            m_db, QStringLiteral("MAS_STOCK"),
            QStringList(TextImportLine::columnNames()) << QStringLiteral("M_PLULINKID"),
            {{QStringLiteral("M_EXPIRE"), StockDates::date(2080, 1, 1)},
             {QStringLiteral("M_RECVUNIT"), 1.0},
             {QStringLiteral("M_SALEUNIT"), 1.0},
             {QStringLiteral("M_STATUS"), kStatus},
             {QStringLiteral("M_USER"), m_target.userCode},
             {QStringLiteral("M_SALES_TAX"), m_target.salesTax}},
            {{QStringLiteral("M_UPDATE"), m_now}, {QStringLiteral("M_CREATE"), m_now}});
    }

    // Rows of (key, the values of the columns in mask).
    MultiRowSql &itemUpdate(ColumnMask mask) {
        std::unique_ptr<MultiRowSql> &statement = m_updateItems[mask];
        if (!statement) {
            QStringList sets;
            QStringList row = {QStringLiteral("?")};
            const QStringList &columns = TextImportLine::columnNames();
            for (qsizetype c = 0; c < columns.size(); ++c) {
                if (!(mask & (ColumnMask(1) << c)))
                    continue;
                row.append(
                    MultiRowSql::placeholder(m_db, QStringLiteral("MAS_STOCK"), columns.at(c)));
                sets.append(QStringLiteral("%1 = V.column%2").arg(columns.at(c)).arg(row.size()));
            }
            sets << withNow(QStringLiteral("M_UPDATE = %NOW%")) << QStringLiteral("M_USER = ?");
            statement = MultiRowSql::open(
                m_db, MultiRowSql::Shape{
                          QStringLiteral("UPDATE MAS_STOCK SET %1 FROM ").arg(sets.join(u',')),
                          row,
                          QStringLiteral(" AS V WHERE MAS_STOCK.M_PLULINKID = V.column1"),
                          {m_target.userCode},
                          {}});
        }
        return *statement;
    }

    // Rows of (key, PLU code, link code, price, profit, mark-up, mark-down, tax, subtotal) of
    // new price rows, priced as before tax; what every row shares is bound once a statement.
    MultiRowSql::Shape insertPriceShape() const {
        const QDateTime today = QDateTime(m_clock.date(), QTime(0, 0));
        const QDateTime minute =
            QDateTime(m_clock.date(), QTime(m_clock.time().hour(), m_clock.time().minute()));
        const QString no = QStringLiteral("F");
        return MultiRowSql::insertShape(m_db, QStringLiteral("MAS_STOCK_PRICE"),
                                        {"M_PLULINKID", "M_PLUCODE", "M_LINKCODE", "M_PRICE",
                                         "M_PROFIT", "M_MARKUP", "M_MARKDOWN", "M_TAX_AMT",
                                         "M_SUBTOTAL"},
                                        {{"M_LEVEL", m_target.priceLevel},
                                         {"M_DATEFROM", today},
                                         {"M_DATETO", today},
                                         {"M_TIMEFROM", minute},
                                         {"M_TIMETO", minute},
                                         {"M_DATEACTIVE", no},
                                         {"M_TIMEACTIVE", no},
                                         {"M_QTY", 1.0},
                                         {"M_OFQTY", 1.0},
                                         {"M_USER", m_target.userCode},
                                         {"M_PRICE_OLD", 0.0},
                                         {"M_DATEFROM2", today},
                                         {"M_DATETO2", today},
                                         {"M_TIMEFROM2", minute},
                                         {"M_TIMETO2", minute},
                                         {"M_DATEACTIVE2", no},
                                         {"M_TIMEACTIVE2", no},
                                         {"M_SALES_TAX", m_target.salesTax},
                                         {"M_TAX_RATE", m_target.salesTaxRate},
                                         {"M_TAX_INCLUSIVE", no}},
                                        {{QStringLiteral("M_UPDATE_PRICE"), m_now}});
    }

    // Rows of (key, price, then each figure on top of tax and with tax included). Only the
    // single-unit row is priced; a row whose price does not say it is before tax takes the
    // tax-included figures.
    MultiRowSql::Shape updatePriceShape() const {
        const QString no = QStringLiteral("F");
        QStringList sets = {QStringLiteral("M_PRICE_OLD = M_PRICE"),
                            QStringLiteral("M_PRICE = V.column2")};
        int column = 3;
        for (const char *name : {"M_PROFIT", "M_MARKUP", "M_MARKDOWN", "M_TAX_AMT", "M_SUBTOTAL"}) {
            sets.append(QStringLiteral("%1 = CASE WHEN M_TAX_INCLUSIVE = ? THEN V.column%2 ELSE "
                                       "V.column%3 END")
                            .arg(QLatin1String(name))
                            .arg(column)
                            .arg(column + 1));
            column += 2;
        }
        sets << QStringLiteral("M_USER = ?") << QStringLiteral("M_TAX_RATE = ?")
             << withNow(QStringLiteral("M_UPDATE_PRICE = %NOW%"));
        return {QStringLiteral("UPDATE MAS_STOCK_PRICE SET %1 FROM ").arg(sets.join(u',')),
                QStringList{QStringLiteral("?")} +
                    QStringList(column - 2, QStringLiteral("CAST(? AS DOUBLE PRECISION)")),
                QStringLiteral(" AS V WHERE MAS_STOCK_PRICE.M_PLULINKID = V.column1 AND "
                               "MAS_STOCK_PRICE.M_LEVEL = ? AND MAS_STOCK_PRICE.M_QTY = ? AND "
                               "MAS_STOCK_PRICE.M_OFQTY = ?"),
                {no, no, no, no, no, m_target.userCode, m_target.salesTaxRate},
                {m_target.priceLevel, 1.0, 1.0}};
    }

    // Rows of (key, barcode) of additional barcodes an item no longer has.
    MultiRowSql::Shape deleteBarcodeShape() const {
        const QString table = QStringLiteral("MAS_STOCK_BARCODE");
        return {QStringLiteral("DELETE FROM MAS_STOCK_BARCODE WHERE EXISTS (SELECT 1 FROM "),
                {MultiRowSql::placeholder(m_db, table, QStringLiteral("M_PLULINKID")),
                 MultiRowSql::placeholder(m_db, table, QStringLiteral("M_BARCODE"))},
                QStringLiteral(" AS V WHERE V.column1 = MAS_STOCK_BARCODE.M_PLULINKID AND "
                               "V.column2 = MAS_STOCK_BARCODE.M_BARCODE)"),
                {},
                {}};
    }

    // A barcode given up is deleted before another row takes it.
    std::vector<MultiRowSql *> statements() {
        std::vector<MultiRowSql *> list = {m_insertItem.get(), m_insertPrice.get(),
                                           m_updatePrice.get(), m_deleteBarcode.get(),
                                           m_insertBarcode.get()};
        for (const auto &[mask, statement] : m_updateItems)
            list.push_back(statement.get());
        return list;
    }

    // Rows of the batch still waiting for their statement are written before anything reads
    // or changes them.
    bool writeWaitingRows() {
        m_waiting.clear();
        m_released.clear();
        for (MultiRowSql *statement : statements()) {
            if (!statement->flush())
                return false;
        }
        return true;
    }

    bool readWhatBatchNeeds(const std::vector<TextImportLine> &lines, qsizetype limit,
                            QString *errorText) {
        m_mainBarcode.clear();
        m_stored.clear();
        m_mainOwners.clear();
        m_additionalOwner.clear();
        m_pricedAtLevel.clear();
        QVariantList keys;
        QVariantList barcodes;
        QSet<QString> seenBarcodes;
        for (qsizetype i = 0; i < limit; ++i) {
            keys.append(lines[i].key());
            const QString barcode = lines[i].barcode();
            if (!barcode.isEmpty() && !seenBarcodes.contains(barcode)) {
                seenBarcodes.insert(barcode);
                barcodes.append(barcode);
            }
        }
        SqlRunner sql(m_db);
        const auto read = [&](const QString &select, const QVariantList &leading,
                              const QVariantList &values,
                              const std::function<void(const QSqlQuery &)> &eachRow) {
            if (selectWhereIn(sql, select, leading, values, eachRow))
                return true;
            *errorText = sql.lastErrorText();
            return false;
        };
        const QStringList &columns = TextImportLine::columnNames();
        return read(QStringLiteral("SELECT M_PLULINKID, M_BARCODE, %1 FROM MAS_STOCK "
                                   "WHERE M_PLULINKID %2")
                        .arg(columns.join(u','), QStringLiteral("%1")),
                    {}, keys,
                    [this, &columns](const QSqlQuery &row) {
                        const QString key = row.value(0).toString();
                        m_mainBarcode.insert(key, row.value(1).toString());
                        QVariantList stored;
                        stored.reserve(columns.size());
                        for (qsizetype c = 0; c < columns.size(); ++c)
                            stored.append(row.value(int(c) + 2));
                        m_stored.insert(key, stored);
                    }) &&
               read(QStringLiteral("SELECT M_BARCODE, M_PLULINKID FROM MAS_STOCK "
                                   "WHERE M_BARCODE %1"),
                    {}, barcodes,
                    [this](const QSqlQuery &row) {
                        m_mainOwners[row.value(0).toString()].insert(row.value(1).toString());
                    }) &&
               // The items' own barcodes too: a line that gives an item a new one replaces it.
               read(QStringLiteral("SELECT M_BARCODE, M_PLULINKID FROM MAS_STOCK_BARCODE "
                                   "WHERE M_BARCODE %1"),
                    {}, withStoredBarcodes(barcodes, seenBarcodes),
                    [this](const QSqlQuery &row) {
                        m_additionalOwner.insert(row.value(0).toString(), row.value(1).toString());
                    }) &&
               read(QStringLiteral("SELECT DISTINCT M_PLULINKID FROM MAS_STOCK_PRICE "
                                   "WHERE M_LEVEL = ? AND M_PLULINKID %1"),
                    {m_target.priceLevel}, keys, [this](const QSqlQuery &row) {
                        m_pricedAtLevel.insert(row.value(0).toString());
                    });
    }

    // The barcodes plus those the batch's existing items hold as their own.
    QVariantList withStoredBarcodes(QVariantList barcodes, QSet<QString> seen) const {
        for (const QString &barcode : m_mainBarcode) {
            if (!barcode.isEmpty() && !seen.contains(barcode)) {
                seen.insert(barcode);
                barcodes.append(barcode);
            }
        }
        return barcodes;
    }

    // Whether the item was new; empty when the line failed (m_lineRefused tells whether the
    // line itself was refused before anything of it was written).
    std::optional<bool> writeLine(const TextImportLine &line, QString *errorText) {
        m_lineRefused = true;
        const QString key = line.key();
        if (m_waiting.contains(key) && !writeWaitingRows()) {
            m_lineRefused = false;
            *errorText = QStringLiteral("Line %1: %2").arg(line.lineNumber()).arg(lastError());
            return std::nullopt;
        }
        const QString barcode = line.barcode();
        if (!barcode.isEmpty()) {
            QSet<QString> owners = m_mainOwners.value(barcode);
            owners.remove(key);
            const QString additional = m_additionalOwner.value(barcode);
            if (!additional.isEmpty() && additional != key)
                owners.insert(additional);
            if (!owners.isEmpty()) {
                *errorText = QStringLiteral("Line %1, field %2: barcode \"%3\" belongs to item %4.")
                                 .arg(line.lineNumber())
                                 .arg(TextImportLine::kBarcodeField)
                                 .arg(barcode, *owners.begin());
                return std::nullopt;
            }
        }
        const bool isNew = !m_mainBarcode.contains(key);
        // The barcode the line replaces, when the item has it as an additional barcode too.
        const QString oldBarcode = m_mainBarcode.value(key);
        const bool replaces = !oldBarcode.isEmpty() && oldBarcode != barcode &&
                              m_additionalOwner.value(oldBarcode) == key;
        // Rows waiting to give up this barcode are written before it is taken.
        if (m_released.contains(barcode) && !writeWaitingRows()) {
            m_lineRefused = false;
            *errorText = QStringLiteral("Line %1: %2").arg(line.lineNumber()).arg(lastError());
            return std::nullopt;
        }
        QVariantList columnValues;
        if (isNew) {
            const std::optional<QVariantList> values = line.insertValues(errorText);
            if (!values)
                return std::nullopt;
            columnValues = *values;
        } else {
            columnValues = line.updateValues();
        }
        m_lineRefused = false;
        bool itemWritten = false;
        if (isNew) {
            itemWritten = m_insertItem->add(QVariantList(columnValues) << key, m_together);
        } else {
            const QVariantList &stored = m_stored[key];
            const ColumnMask mask = changedColumns(stored, columnValues);
            QVariantList row = {key};
            for (qsizetype c = 0; c < columnValues.size(); ++c) {
                if (mask & (ColumnMask(1) << c))
                    row.append(columnValues.at(c));
                else if (columnValues.at(c).isNull()) // the stored number stays
                    columnValues[c] = stored.at(c);
            }
            itemWritten = itemUpdate(mask).add(row, m_together);
        }
        if (!itemWritten || !writePrice(line) ||
            (replaces && !m_deleteBarcode->add({key, oldBarcode}, m_together)) ||
            (!barcode.isEmpty() && m_additionalOwner.value(barcode) != key &&
             !m_insertBarcode->add({key, barcode}, m_together))) {
            *errorText = QStringLiteral("Line %1: %2").arg(line.lineNumber()).arg(lastError());
            return std::nullopt;
        }
        m_stored.insert(key, columnValues);
        m_mainOwners[m_mainBarcode.value(key)].remove(key);
        m_mainOwners[barcode].insert(key);
        m_mainBarcode.insert(key, barcode);
        if (replaces) {
            m_additionalOwner.remove(oldBarcode);
            if (m_together)
                m_released.insert(oldBarcode);
        }
        if (!barcode.isEmpty())
            m_additionalOwner.insert(barcode, key);
        m_pricedAtLevel.insert(key);
        if (m_together)
            m_waiting.insert(key);
        return isNew;
    }

    bool writePrice(const TextImportLine &line) {
        const TextImportPrice figures =
            textImportPrice(line.price(), line.unitCost(), m_target.salesTaxRate);
        const QString key = line.key();
        if (m_pricedAtLevel.contains(key)) {
            const TextImportPrice::Figures &top = figures.taxOnTop;
            const TextImportPrice::Figures &in = figures.taxIncluded;
            return m_updatePrice->add({key, line.price(), top.profit, in.profit, top.markup,
                                       in.markup, top.markdown, in.markdown, top.tax, in.tax,
                                       top.subtotal, in.subtotal},
                                      m_together);
        }
        const TextImportPrice::Figures &top = figures.taxOnTop;
        return m_insertPrice->add({key, line.pluCode(), line.linkCode(), line.price(), top.profit,
                                   top.markup, top.markdown, top.tax, line.price()},
                                  m_together);
    }

    QString lastError() {
        for (const MultiRowSql *statement : statements()) {
            if (!statement->errorText().isEmpty())
                return statement->errorText();
        }
        return {};
    }

    QSqlDatabase m_db;
    const StockImportTarget &m_target;
    QString m_now;
    QDateTime m_clock; // when the import started, by the database's clock
    std::unique_ptr<MultiRowSql> m_insertItem;
    std::unique_ptr<MultiRowSql> m_insertPrice;
    std::unique_ptr<MultiRowSql> m_updatePrice;
    std::unique_ptr<MultiRowSql> m_deleteBarcode;
    std::unique_ptr<MultiRowSql> m_insertBarcode;
    std::map<ColumnMask, std::unique_ptr<MultiRowSql>> m_updateItems; // by the columns set
    bool m_lineRefused = false;
    bool m_together = false;
    QSet<QString> m_waiting;                    // items of rows not yet written
    QSet<QString> m_released;                   // barcodes of deletes not yet written
    QHash<QString, QString> m_mainBarcode;      // existing item → its M_BARCODE
    QHash<QString, QVariantList> m_stored;      // existing item → its line columns
    QHash<QString, QSet<QString>> m_mainOwners; // barcode → items holding it as M_BARCODE
    QHash<QString, QString> m_additionalOwner;  // barcode → item holding it as additional
    QSet<QString> m_pricedAtLevel;              // items with a price row at the level
};

} // namespace

QString TextImportOutcome::closingText() const {
    return QStringLiteral("Text Import Done !\n\r\n\rNew Record : %1\n\rEdit Redord : %2\n\r"
                          "File Encoding : %3")
               .arg(newRecords)
               .arg(editedRecords)
               .arg(encoding) +
           extraFieldsWarning();
}

QString TextImportOutcome::extraFieldsWarning() const {
    if (linesWithExtraFields == 0)
        return {};
    QStringList lines;
    for (qint64 line : firstLinesWithExtraFields)
        lines.append(QString::number(line));
    const qint64 more = linesWithExtraFields - firstLinesWithExtraFields.size();
    return QStringLiteral("\n\r\n\rWarning : more than %1 fields, the rest not read, in line %2%3")
        .arg(TextImportLine::kFieldCount)
        .arg(lines.join(QStringLiteral(", ")))
        .arg(more > 0 ? QStringLiteral(" and %1 more").arg(more) : QString());
}

TextFileImport::TextFileImport(QSqlDatabase db, const StockImportTarget &target)
    : m_db(db), m_target(target) {}

TextImportOutcome TextFileImport::run(const QString &filePath, Progress &progress) {
    TextImportOutcome outcome;
    TextImportFile in;
    if (!in.open(filePath, &outcome.errorText))
        return outcome;
    outcome.encoding = in.encodingName();
    LineWriter writer(m_db, m_target);
    progress.start(QStringLiteral("Text File Import"), in.lineCount());
    qint64 lineNumber = 0;
    std::vector<TextImportLine> batch;
    batch.reserve(kBatchLines);
    QString readError;
    const auto writeBatch = [&]() {
        BatchResult result = writer.write(batch, qsizetype(batch.size()), true);
        if (result.databaseRefused) // which line? line by line tells
            result = writer.write(batch, qsizetype(batch.size()), false);
        if (result.databaseRefused && result.imported > 0) {
            // Nothing of the batch stayed; the lines before the failing one are written again.
            const QString why = result.errorText;
            result = writer.write(batch, result.imported, false);
            if (result.errorText.isEmpty())
                result.errorText = why;
        }
        outcome.newRecords += result.newRecords;
        outcome.editedRecords += result.editedRecords;
        batch.clear();
        if (!result.errorText.isEmpty())
            outcome.errorText = result.errorText;
        return result.errorText.isEmpty();
    };
    bool going = true;
    while (going && !in.atEnd()) {
        const QString text = in.readLine();
        ++lineNumber;
        if (text.trimmed().isEmpty())
            continue;
        std::optional<TextImportLine> line = TextImportLine::parse(text, lineNumber, &readError);
        if (!line)
            break;
        if (line->hasExtraFields() &&
            outcome.linesWithExtraFields++ < TextImportOutcome::kLinesNamed)
            outcome.firstLinesWithExtraFields.append(lineNumber);
        const QString overflow =
            textImportPrice(line->price(), line->unitCost(), m_target.salesTaxRate)
                .unstorableFigure();
        if (!overflow.isEmpty()) {
            readError = unstorableFigureText(QStringLiteral("Line %1").arg(lineNumber),
                                             line->price(), line->unitCost(), overflow);
            break;
        }
        batch.push_back(std::move(*line));
        if (qsizetype(batch.size()) == kBatchLines) {
            going = writeBatch();
            if (going && !progress.step(lineNumber)) {
                outcome.cancelled = true;
                going = false;
            }
        }
    }
    if (going && !batch.empty())
        going = writeBatch();
    if (going && !readError.isEmpty()) {
        outcome.errorText = readError;
        going = false;
    }
    progress.step(lineNumber);
    progress.finish();
    outcome.finished = going && !outcome.cancelled;
    return outcome;
}
