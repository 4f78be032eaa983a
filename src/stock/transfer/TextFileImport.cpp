#include "stock/transfer/TextFileImport.h"

#include "core/Progress.h"
#include "data/PreparedSql.h"
#include "data/SqlRunner.h"
#include "data/table/Transaction.h"
#include "stock/StockDates.h"
#include "stock/transfer/ImportLookups.h"
#include "stock/transfer/ImportPricing.h"
#include "stock/transfer/TextImportLine.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QTextStream>

#include <vector>

namespace {

const QString kStatus = QStringLiteral("00000000000000000000");

QString placeholders(qsizetype count) {
    return QStringList(count, QStringLiteral("?")).join(u',');
}

qint64 countLines(const QString &filePath) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    qint64 lines = 0;
    char buffer[1 << 16];
    qint64 read = 0;
    char last = '\n';
    while ((read = file.read(buffer, sizeof buffer)) > 0) {
        lines += std::count(buffer, buffer + read, '\n');
        last = buffer[read - 1];
    }
    return lines + (last != '\n' ? 1 : 0);
}

// What one transaction did.
struct BatchResult {
    qint64 newRecords = 0;
    qint64 editedRecords = 0;
    qsizetype imported = 0; // lines written, from the first
    QString errorText;      // of the line after them
    bool databaseRefused = false;
};

// Writes lines with statements prepared once for the whole import. A batch first reads, in a
// few queries, what it needs to know about its items (which exist, their barcodes, which have
// a price row at the level), then keeps that knowledge up to date line by line.
class LineWriter {
public:
    LineWriter(QSqlDatabase db, const StockImportTarget &target)
        : m_db(db), m_target(target), m_now(SqlRunner(db).now()),
          m_insertItem(db, withNow(insertItemSql())), m_updateItem(db, withNow(updateItemSql())),
          m_insertPrice(db, withNow(insertPriceSql())),
          m_updatePrice(db, withNow(updatePriceSql())),
          m_insertBarcode(
              db, QStringLiteral(
                      "INSERT INTO MAS_STOCK_BARCODE (M_PLULINKID, M_BARCODE) VALUES (?, ?)")) {}

    QString preparationError() const {
        for (const PreparedSql *statement :
             {&m_insertItem, &m_updateItem, &m_insertPrice, &m_updatePrice, &m_insertBarcode}) {
            if (!statement->isValid())
                return statement->errorText();
        }
        return {};
    }

    // Writes the first `limit` lines in one transaction; stops at the first line that fails,
    // keeping the lines before it.
    BatchResult write(const std::vector<TextImportLine> &lines, qsizetype limit) {
        BatchResult result;
        Transaction transaction(m_db);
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
        if (result.databaseRefused) {
            transaction.rollback();
            return result;
        }
        if (!transaction.commit()) {
            result.errorText = transaction.errorText();
            result.databaseRefused = true;
            result.imported = 0;
        }
        return result;
    }

private:
    // The statements name the database's clock as %NOW%.
    QString withNow(QString sql) const { return sql.replace(QLatin1String("%NOW%"), m_now); }

    static QString insertItemSql() {
        QStringList columns = TextImportLine::columnNames();
        const qsizetype lineValues = columns.size();
        columns << QStringLiteral("M_EXPIRE") << QStringLiteral("M_RECVUNIT")
                << QStringLiteral("M_SALEUNIT") << QStringLiteral("M_PLULINKID")
                << QStringLiteral("M_STATUS") << QStringLiteral("M_USER")
                << QStringLiteral("M_SALES_TAX") << QStringLiteral("M_UPDATE")
                << QStringLiteral("M_CREATE");
        return QStringLiteral("INSERT INTO MAS_STOCK (%1) VALUES (%2, %3, %3)")
            .arg(columns.join(u','), placeholders(lineValues + 7), QStringLiteral("%NOW%"));
    }

    static QString updateItemSql() {
        QStringList sets;
        for (const QString &column : TextImportLine::columnNames())
            sets.append((TextImportLine::isNumberColumn(column)
                             ? QStringLiteral("%1 = COALESCE(?, %1)")
                             : QStringLiteral("%1 = ?"))
                            .arg(column));
        return QStringLiteral("UPDATE MAS_STOCK SET %1, M_UPDATE = %NOW%, M_USER = ? "
                              "WHERE M_PLULINKID = ?")
            .arg(sets.join(u','));
    }

    static QString insertPriceSql() {
        return QStringLiteral(
            "INSERT INTO MAS_STOCK_PRICE (M_PLULINKID, M_PLUCODE, M_LINKCODE, M_LEVEL, M_PRICE, "
            "M_DATEFROM, M_DATETO, M_TIMEFROM, M_TIMETO, M_DATEACTIVE, M_TIMEACTIVE, M_QTY, "
            "M_OFQTY, M_PROFIT, M_MARKUP, M_MARKDOWN, M_USER, M_PRICE_OLD, M_DATEFROM2, "
            "M_DATETO2, M_TIMEFROM2, M_TIMETO2, M_DATEACTIVE2, M_TIMEACTIVE2, M_SALES_TAX, "
            "M_TAX_AMT, M_TAX_RATE, M_SUBTOTAL, M_TAX_INCLUSIVE, M_UPDATE_PRICE) "
            "VALUES (?,?,?,?,?, ?,?,?,?,?,?,?, ?,?,?,?,?,?,?, ?,?,?,?,?,?, ?,?,?,?, %NOW%)");
    }

    // Only the single-unit row is priced; a row whose price does not say it is before tax
    // takes the tax-included figures.
    static QString updatePriceSql() {
        QStringList sets = {QStringLiteral("M_PRICE_OLD = M_PRICE"), QStringLiteral("M_PRICE = ?")};
        for (const char *column : {"M_PROFIT", "M_MARKUP", "M_MARKDOWN", "M_TAX_AMT", "M_SUBTOTAL"})
            sets.append(QStringLiteral(
                            "%1 = CASE WHEN M_TAX_INCLUSIVE = ? THEN CAST(? AS DOUBLE PRECISION) "
                            "ELSE CAST(? AS DOUBLE PRECISION) END")
                            .arg(QLatin1String(column)));
        return QStringLiteral("UPDATE MAS_STOCK_PRICE SET %1, M_USER = ?, M_TAX_RATE = ?, "
                              "M_UPDATE_PRICE = %NOW% WHERE M_PLULINKID = ? AND M_LEVEL = ? "
                              "AND M_QTY = ? AND M_OFQTY = ?")
            .arg(sets.join(u','));
    }

    bool readWhatBatchNeeds(const std::vector<TextImportLine> &lines, qsizetype limit,
                            QString *errorText) {
        m_mainBarcode.clear();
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
        return read(QStringLiteral("SELECT M_PLULINKID, M_BARCODE FROM MAS_STOCK "
                                   "WHERE M_PLULINKID IN (%1)"),
                    {}, keys,
                    [this](const QSqlQuery &row) {
                        m_mainBarcode.insert(row.value(0).toString(), row.value(1).toString());
                    }) &&
               read(QStringLiteral("SELECT M_BARCODE, M_PLULINKID FROM MAS_STOCK "
                                   "WHERE M_BARCODE IN (%1)"),
                    {}, barcodes,
                    [this](const QSqlQuery &row) {
                        m_mainOwners[row.value(0).toString()].insert(row.value(1).toString());
                    }) &&
               read(QStringLiteral("SELECT M_BARCODE, M_PLULINKID FROM MAS_STOCK_BARCODE "
                                   "WHERE M_BARCODE IN (%1)"),
                    {}, barcodes,
                    [this](const QSqlQuery &row) {
                        m_additionalOwner.insert(row.value(0).toString(), row.value(1).toString());
                    }) &&
               read(QStringLiteral("SELECT DISTINCT M_PLULINKID FROM MAS_STOCK_PRICE "
                                   "WHERE M_LEVEL = ? AND M_PLULINKID IN (%1)"),
                    {m_target.priceLevel}, keys, [this](const QSqlQuery &row) {
                        m_pricedAtLevel.insert(row.value(0).toString());
                    });
    }

    // Whether the item was new; empty when the line failed (m_lineRefused tells whether the
    // line itself was refused before anything of it was written).
    std::optional<bool> writeLine(const TextImportLine &line, QString *errorText) {
        m_lineRefused = true;
        const QString key = line.key();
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
        QVariantList itemValues;
        if (isNew) {
            const std::optional<QVariantList> values = line.insertValues(errorText);
            if (!values)
                return std::nullopt;
            itemValues = *values;
            itemValues << StockDates::date(2080, 1, 1) << 1.0 << 1.0 << key << kStatus
                       << m_target.userCode << m_target.salesTax;
        } else {
            itemValues = line.updateValues();
            itemValues << m_target.userCode << key;
        }
        m_lineRefused = false;
        PreparedSql &item = isNew ? m_insertItem : m_updateItem;
        if (!item.run(itemValues) || !writePrice(line) ||
            (!barcode.isEmpty() && m_additionalOwner.value(barcode) != key &&
             !m_insertBarcode.run({key, barcode}))) {
            *errorText = QStringLiteral("Line %1: %2").arg(line.lineNumber()).arg(lastError());
            return std::nullopt;
        }
        m_mainOwners[m_mainBarcode.value(key)].remove(key);
        m_mainOwners[barcode].insert(key);
        m_mainBarcode.insert(key, barcode);
        if (!barcode.isEmpty())
            m_additionalOwner.insert(barcode, key);
        m_pricedAtLevel.insert(key);
        return isNew;
    }

    bool writePrice(const TextImportLine &line) {
        const TextImportPrice figures =
            textImportPrice(line.price(), line.unitCost(), m_target.salesTaxRate);
        const QString key = line.key();
        const QString no = QStringLiteral("F");
        if (m_pricedAtLevel.contains(key)) {
            const TextImportPrice::Figures &top = figures.taxOnTop;
            const TextImportPrice::Figures &in = figures.taxIncluded;
            return m_updatePrice.run({line.price(),
                                      no,
                                      top.profit,
                                      in.profit,
                                      no,
                                      top.markup,
                                      in.markup,
                                      no,
                                      top.markdown,
                                      in.markdown,
                                      no,
                                      top.tax,
                                      in.tax,
                                      no,
                                      top.subtotal,
                                      in.subtotal,
                                      m_target.userCode,
                                      m_target.salesTaxRate,
                                      key,
                                      m_target.priceLevel,
                                      1.0,
                                      1.0});
        }
        if (!m_clock.isValid())
            m_clock = SqlRunner(m_db).currentTime();
        const QDateTime today = QDateTime(m_clock.date(), QTime(0, 0));
        const QDateTime minute =
            QDateTime(m_clock.date(), QTime(m_clock.time().hour(), m_clock.time().minute()));
        const TextImportPrice::Figures &top = figures.taxOnTop;
        return m_insertPrice.run({key,
                                  line.pluCode(),
                                  line.linkCode(),
                                  m_target.priceLevel,
                                  line.price(),
                                  today,
                                  today,
                                  minute,
                                  minute,
                                  no,
                                  no,
                                  1.0,
                                  1.0,
                                  top.profit,
                                  top.markup,
                                  top.markdown,
                                  m_target.userCode,
                                  0.0,
                                  today,
                                  today,
                                  minute,
                                  minute,
                                  no,
                                  no,
                                  m_target.salesTax,
                                  top.tax,
                                  m_target.salesTaxRate,
                                  line.price(),
                                  no});
    }

    QString lastError() const {
        for (const PreparedSql *statement :
             {&m_insertItem, &m_updateItem, &m_insertPrice, &m_updatePrice, &m_insertBarcode}) {
            if (!statement->errorText().isEmpty())
                return statement->errorText();
        }
        return {};
    }

    QSqlDatabase m_db;
    const StockImportTarget &m_target;
    QString m_now;
    PreparedSql m_insertItem, m_updateItem, m_insertPrice, m_updatePrice, m_insertBarcode;
    QDateTime m_clock;
    bool m_lineRefused = false;
    QHash<QString, QString> m_mainBarcode;      // existing item → its M_BARCODE
    QHash<QString, QSet<QString>> m_mainOwners; // barcode → items holding it as M_BARCODE
    QHash<QString, QString> m_additionalOwner;  // barcode → item holding it as additional
    QSet<QString> m_pricedAtLevel;              // items with a price row at the level
};

} // namespace

QString TextImportOutcome::closingText() const {
    return QStringLiteral("Text Import Done !\n\r\n\rNew Record : %1\n\rEdit Redord : %2")
        .arg(newRecords)
        .arg(editedRecords);
}

TextFileImport::TextFileImport(QSqlDatabase db, const StockImportTarget &target)
    : m_db(db), m_target(target) {}

TextImportOutcome TextFileImport::run(const QString &filePath, Progress &progress) {
    TextImportOutcome outcome;
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        outcome.errorText = file.errorString();
        return outcome;
    }
    const qint64 total = countLines(filePath);
    LineWriter writer(m_db, m_target);
    if (const QString error = writer.preparationError(); !error.isEmpty()) {
        outcome.errorText = error;
        return outcome;
    }
    progress.start(QStringLiteral("Text File Import"), total);
    QTextStream in(&file);
    qint64 lineNumber = 0;
    std::vector<TextImportLine> batch;
    batch.reserve(kBatchLines);
    QString readError;
    const auto writeBatch = [&]() {
        BatchResult result = writer.write(batch, qsizetype(batch.size()));
        if (result.databaseRefused && result.imported > 0) {
            // Nothing of the batch stayed; the lines before the failing one are written again.
            const QString why = result.errorText;
            result = writer.write(batch, result.imported);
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
