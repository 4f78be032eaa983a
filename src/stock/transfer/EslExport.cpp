/*
 * Builds and writes the two shelf-label export files. run first checks the price level, folder,
 * file name and field list. posStatement or batchStatement then turns the settings' field names
 * into a Statement: a select list, a FROM/WHERE text, the bound values and which columns hold a
 * date and time. Inside a read-only transaction, run counts the rows with the FROM part alone and
 * recreates the file. Each row becomes one line of cleaned values joined by the separator and
 * ended by CRLF, written in batches of 4096 lines. refuse shows an error and returns false, so a
 * refusal can be returned directly.
 */
#include "stock/transfer/EslExport.h"

#include "core/DateTimeFormat.h"
#include "core/Messages.h"
#include "core/Progress.h"
#include "data/SqlRunner.h"
#include "data/TableCatalogue.h"
#include "data/table/Transaction.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlQuery>
#include <QSqlRecord>

// The select list's placeholders come before those of FROM and WHERE in the query text. values
// keeps that order, and where appends to the condition and the values together so it holds.
struct EslExport::Statement {
    QString columns;       // the select list
    QList<bool> dateTimes; // per column of the list: whether it holds a date and time
    QString from;          // FROM and WHERE
    QVariantList values;
    qsizetype fromValues = 0; // the last values of the list belong to FROM and WHERE

    // Needs from to hold a WHERE already. For example, adding "S.M_UPDATE >= ?" with one date
    // appends " AND S.M_UPDATE >= ?", adds the date and raises fromValues by 1.
    void where(const QString &condition, const QVariantList &conditionValues) {
        from += QStringLiteral(" AND ") + condition;
        values += conditionValues;
        fromValues += conditionValues.size();
    }
};

namespace {

// The catalogue's column of one of the tables, or null when none has it. A picture's bytes
// are no value for a line of text: blob columns are none of the export's.
const ColumnDef *columnOf(const QStringList &tables, const QString &name,
                          QString *table = nullptr) {
    // Tables are tried in their order; the first with a non-blob column of that name wins. A blob
    // column in an earlier table does not stop the search of later ones.
    for (const QString &candidate : tables) {
        const ColumnDef *column = TableCatalogue::instance().table(candidate)->column(name);
        if (column && column->type != ColumnType::BinaryBlob &&
            column->type != ColumnType::TextBlob) {
            if (table)
                *table = candidate;
            return column;
        }
    }
    return nullptr;
}

QString unknownField(const QString &section, const QString &key, const QString &name) {
    return QStringLiteral("ESLSetup.ini [%1] %2: \"%3\" is no field the shelf-label export can "
                          "write.")
        .arg(section, key, name);
}

// A date and time in the form every date and time is shown in, whichever engine read it
// (SQLite gives its stored text).
QString dateTimeText(const QVariant &value) {
    // A null value becomes empty text.
    if (value.isNull())
        return {};
    // A QDateTime is used as it is; anything else is parsed as ISO text with milliseconds. Text
    // that does not parse is written as it was read.
    const QDateTime dateTime = value.typeId() == QMetaType::QDateTime
                                   ? value.toDateTime()
                                   : QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    return dateTime.isValid() ? formatDateTimeText(dateTime) : value.toString();
}

// A value as a line of the file takes it: no line break or other control character, which
// would split the line, and no "," or separator, which would shift its columns.
QString cleaned(const QVariant &value, bool dateTime, const QString &separator) {
    QString text = dateTime ? dateTimeText(value) : value.toString();
    // For example, " A,B\r\n" loses CR and LF (both Other_Control), is trimmed to "A,B", and ends
    // as "AB". With ";" as the separator, "x;y" becomes "xy".
    text.removeIf([](QChar c) {
        const QChar::Category category = c.category();
        return category == QChar::Other_Control || category == QChar::Separator_Line ||
               category == QChar::Separator_Paragraph;
    });
    text = text.trimmed();
    text.remove(u',');
    if (!separator.isEmpty())
        text.remove(separator);
    return text;
}

} // namespace

EslExport::EslExport(QSqlDatabase db, const EslSettings &settings, Messages &messages)
    : m_db(db), m_settings(settings), m_messages(messages) {
    // A batch file needs the barcode column; an empty setting means the one the tags keep.
    if (m_settings.fieldEan.isEmpty())
        m_settings.fieldEan = QStringLiteral("S_BARCODE");
}

// Scans runs of one letter, with case ignored. y, d, s and z stay lowercase, h stays the hour, and
// n is always minutes. m means minutes only right after an hour run, and the month otherwise. Any
// other run is quoted as literal text. For example, "yyyymmddhhnnss" gives "yyyyMMddhhmmss", and
// "hh:mm" gives "hh':'mm".
QString EslExport::qtDateFormat(const QString &settingsFormat) {
    QString format;
    bool afterHour = false;
    for (qsizetype i = 0; i < settingsFormat.size();) {
        const QChar letter = settingsFormat.at(i).toLower();
        qsizetype run = 1;
        while (i + run < settingsFormat.size() && settingsFormat.at(i + run).toLower() == letter)
            ++run;
        const auto repeated = [run](QChar c) { return QString(run, c); };
        if (letter == u'y' || letter == u'd' || letter == u's' || letter == u'z') {
            format += repeated(letter);
        } else if (letter == u'h') {
            format += repeated(u'h');
            afterHour = true;
            i += run;
            continue;
        } else if (letter == u'n' || (letter == u'm' && afterHour)) {
            format += repeated(u'm');
        } else if (letter == u'm') {
            format += repeated(u'M');
        } else {
            // Separators between the hour and the minutes keep "mm" the minutes.
            format += u'\'' + settingsFormat.mid(i, run) + u'\'';
            i += run;
            continue;
        }
        // A recognised run other than the hour ends the hour context, so in "hhssmm" the "mm" is
        // the month.
        afterHour = false;
        i += run;
    }
    return format;
}

// Prefix, the current time in the settings' format, a dot and the file type.
QString EslExport::posFileName(const QDateTime &now) const {
    return m_settings.posPrefix + now.toString(qtDateFormat(m_settings.posDateFormat)) + u'.' +
           m_settings.posType;
}

QString EslExport::batchFileName() const {
    return m_settings.batchFilename + u'.' + m_settings.batchType;
}

QString EslExport::folder(File file) const {
    return file == File::Pos ? m_settings.locPos : m_settings.locBatch;
}

bool EslExport::refuse(const QString &text) {
    m_messages.error(text, Messages::Button::Cancel);
    return false;
}

// M_PRICE and M_SALES_TAX, in any case, become a subquery with one "?" for the chosen level. That
// value is appended as the column is added, keeping the select list's placeholders in order. Any
// other name has to be a non-blob MAS_STOCK column, written under the catalogue's spelling. An
// unknown one is refused under its SEL_FIELD_n key, n counted from 0.
std::optional<EslExport::Statement> EslExport::posStatement(const Choice &choice) {
    const QStringList stock = {QStringLiteral("MAS_STOCK")};
    QStringList columns;
    Statement statement;
    for (int n = 0; n < m_settings.selectedFields.size(); ++n) {
        const QString name = m_settings.selectedFields.at(n);
        const QString priced = name.toUpper();
        if (priced == u"M_PRICE" || priced == u"M_SALES_TAX") {
            // The price row of the chosen level; its single-unit row when it has quantity breaks.
            columns.append(QStringLiteral("(SELECT P.%1 FROM MAS_STOCK_PRICE P "
                                          "WHERE P.M_PLUCODE = S.M_PLUCODE AND "
                                          "P.M_PLULINKID = S.M_PLULINKID AND P.M_LEVEL = ? "
                                          "ORDER BY P.M_QTY, P.M_OFQTY LIMIT 1) AS %1")
                               .arg(priced));
            statement.values.append(choice.priceLevel);
            statement.dateTimes.append(false);
            continue;
        }
        const ColumnDef *column = columnOf(stock, name);
        if (!column) {
            refuse(
                unknownField(QStringLiteral("POS"), QStringLiteral("SEL_FIELD_%1").arg(n), name));
            return std::nullopt;
        }
        columns.append(QStringLiteral("S.") + column->name);
        statement.dateTimes.append(column->type == ColumnType::DateTime);
    }
    statement.columns = columns.join(QStringLiteral(", "));
    // Only items with at least one shelf tag are exported.
    statement.from = QStringLiteral(" FROM MAS_STOCK S WHERE S.M_PLULINKID IN "
                                    "(SELECT S_PLULINKID FROM MAS_STOCK_SHELFTAG)");
    // The date counts from its midnight, so items changed at any time that day are included.
    if (choice.changedSince)
        statement.where(QStringLiteral("S.M_UPDATE >= ?"),
                        {QDateTime(*choice.changedSince, QTime(0, 0))});
    const BoundSql linked = choice.link.stockCondition();
    if (!linked.isEmpty())
        statement.where(QStringLiteral("S.") + linked.text, linked.values);
    return statement;
}

// Each batch field names a role. DIRECTION becomes a bound literal holding the first character of
// the direction setting. TAG_ID, EAN and SHELF_ID map through the settings to a column, sought
// first in MAS_STOCK_SHELFTAG, then in MAS_SHELF. An unknown role is refused under FIELD_n; a role
// whose column is unknown is refused under that role's own key, such as FIELD_EAN.
std::optional<EslExport::Statement> EslExport::batchStatement(const Choice &choice) {
    const QStringList tables = {QStringLiteral("MAS_STOCK_SHELFTAG"), QStringLiteral("MAS_SHELF")};
    const QList<std::pair<QString, QString>> roleColumns = {
        {QStringLiteral("TAG_ID"), m_settings.fieldTagId},
        {QStringLiteral("EAN"), m_settings.fieldEan},
        {QStringLiteral("SHELF_ID"), m_settings.fieldShelfId}};
    const QStringList roleKeys = {QStringLiteral("FIELD_TAGID"), QStringLiteral("FIELD_EAN"),
                                  QStringLiteral("FIELD_SHELFID")};
    QStringList columns;
    Statement statement;
    for (int n = 0; n < m_settings.batchFields.size(); ++n) {
        const QString role = m_settings.batchFields.at(n).toUpper();
        if (role == u"DIRECTION") {
            columns.append(QStringLiteral("? AS DIRECTION"));
            statement.values.append(m_settings.fieldDirection.left(1));
            statement.dateTimes.append(false);
            continue;
        }
        qsizetype which = -1;
        for (qsizetype r = 0; r < roleColumns.size(); ++r) {
            if (roleColumns.at(r).first == role)
                which = r;
        }
        if (which < 0) {
            refuse(unknownField(QStringLiteral("BATCH"), QStringLiteral("FIELD_%1").arg(n),
                                m_settings.batchFields.at(n)));
            return std::nullopt;
        }
        QString table;
        const ColumnDef *column = columnOf(tables, roleColumns.at(which).second, &table);
        if (!column) {
            refuse(unknownField(QStringLiteral("BATCH"), roleKeys.at(which),
                                roleColumns.at(which).second));
            return std::nullopt;
        }
        // The column is qualified with its table because the two tables are joined.
        columns.append(table + u'.' + column->name);
        statement.dateTimes.append(column->type == ColumnType::DateTime);
    }
    statement.columns = columns.join(QStringLiteral(", "));
    statement.from = QStringLiteral(" FROM MAS_STOCK_SHELFTAG, MAS_SHELF "
                                    "WHERE MAS_STOCK_SHELFTAG.S_SHELFCODE = MAS_SHELF.M_CODE");
    if (choice.changedSince)
        statement.where(QStringLiteral("MAS_STOCK_SHELFTAG.S_UPDATE >= ?"),
                        {QDateTime(*choice.changedSince, QTime(0, 0))});
    const BoundSql linked = choice.link.stockCondition();
    // The link condition is written for MAS_STOCK, so tags are filtered through their item's link
    // ID.
    if (!linked.isEmpty())
        statement.where(QStringLiteral("MAS_STOCK_SHELFTAG.S_PLULINKID IN (SELECT M_PLULINKID "
                                       "FROM MAS_STOCK WHERE ") +
                            linked.text + u')',
                        linked.values);
    return statement;
}

// Any folder part of fileName is dropped. For example, folder "C:/Esl" with "sub/pos.txt" gives
// "C:/Esl/pos.txt".
QString EslExport::filePath(const QString &folder, const QString &fileName) {
    return QDir::cleanPath(QDir(folder).absoluteFilePath(QFileInfo(fileName).fileName()));
}

std::optional<bool> EslExport::knowsPriceLevel(const QString &code) {
    SqlRunner sql(m_db, m_messages);
    const SqlRow level =
        sql.firstRow(QStringLiteral("SELECT M_CODE FROM MAS_PRICELEVEL WHERE M_CODE = ?"), {code});
    // A failed read gives no answer at all; a level that is not found is refused and gives false.
    if (!level.ok)
        return std::nullopt;
    if (!level.found)
        refuse(priceLevelNotFoundText(code));
    return level.found;
}

QString EslExport::priceLevelNotFoundText(const QString &code) {
    return QStringLiteral("Price Level %1 Not Found !").arg(code);
}

// A server that compiles long queries to machine code would spend more on compiling the
// export's read than the read itself takes; it is told not to for this transaction.
bool EslExport::withoutCompiling(SqlRunner &sql) {
    // Only the PostgreSQL driver gets the setting; every other driver passes. set_config with true
    // as its third argument lasts only until the transaction ends, so it has to run inside run's
    // transaction. A server with no jit setting matches no row and sets nothing.
    if (m_db.driverName() != u"QPSQL")
        return true;
    return sql.run(QStringLiteral("SELECT set_config(name, ?, true) FROM pg_settings "
                                  "WHERE name = ?"),
                   {QStringLiteral("off"), QStringLiteral("jit")});
}

bool EslExport::run(File file, const Choice &choice, const QString &folder, const QString &fileName,
                    Progress &progress) {
    // The count restarts with each run, so linesWritten reports the last run only.
    m_lines = 0;
    const bool pos = file == File::Pos;
    const QString kind = pos ? QStringLiteral("POS") : QStringLiteral("Batch");
    if (choice.priceLevel.isEmpty())
        return refuse(QStringLiteral("Please select Price Level!"));
    // A failed read turns into false through value_or, just as an unknown level does.
    if (!knowsPriceLevel(choice.priceLevel).value_or(false))
        return false;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return refuse(QStringLiteral("Invalid %1 Location Path !").arg(kind));
    if (fileName.isEmpty())
        return refuse(QStringLiteral("Invalid %1 Filename !").arg(kind));
    if ((pos ? m_settings.selectedFields : m_settings.batchFields).isEmpty())
        return refuse(QStringLiteral("No %1 Field is selected !").arg(kind));
    const std::optional<Statement> statement = pos ? posStatement(choice) : batchStatement(choice);
    if (!statement)
        return false;

    SqlRunner sql(m_db, m_messages);
    Transaction transaction(m_db, Transaction::Mode::ReadOnly);
    if (!withoutCompiling(sql))
        return false;
    // The count needs no select list; the values of the select list come first.
    const SqlRow count =
        sql.firstRow(QStringLiteral("SELECT COUNT(*)") + statement->from,
                     statement->values.mid(statement->values.size() - statement->fromValues));
    if (!count.ok)
        return false;
    const qint64 total = count.value(0).toLongLong();
    // Nothing is written and the old file is left in place; the run still counts as done.
    if (total == 0) {
        transaction.commit();
        m_messages.warning(pos ? QStringLiteral("Stock Master is Empty !!")
                               : QStringLiteral("Shelf Tag table is Empty !!"));
        return true;
    }
    const QString path = filePath(folder, fileName);
    QFile::remove(path);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return refuse(QStringLiteral("Cannot create %1").arg(path));
    const QString separator = pos ? m_settings.posDelimited : m_settings.batchDelimited;
    progress.start(QStringLiteral("Export"), total);
    QByteArray buffer;
    bool written = true;
    // The column count is taken from the first row and reused for every later row.
    int columns = -1;
    const bool read =
        sql.forEachRow(QStringLiteral("SELECT ") + statement->columns + statement->from,
                       statement->values, [&](const QSqlQuery &row) {
                           if (columns < 0)
                               columns = row.record().count();
                           QString line;
                           for (int c = 0; c < columns; ++c) {
                               if (c > 0)
                                   line += separator;
                               line +=
                                   cleaned(row.value(c), statement->dateTimes.value(c), separator);
                           }
                           buffer += line.toUtf8();
                           buffer += "\r\n";
                           // Every 4096 lines the buffer is written and progress is reported.
                           // After one short write, written stays false and the later batches are
                           // no longer written.
                           if (++m_lines % 4096 == 0) {
                               written = written && out.write(buffer) == buffer.size();
                               buffer.clear();
                               progress.step(m_lines);
                           }
                       });
    // The read is finished by now. The remaining lines are written after the commit, then flushed.
    transaction.commit();
    written = written && out.write(buffer) == buffer.size() && out.flush();
    out.close();
    progress.finish();
    // A failed read returns false before the write is checked, with no message of its own here.
    if (!read)
        return false;
    if (!written)
        return refuse(QStringLiteral("%1: %2").arg(path, out.errorString()));
    m_messages.information(pos ? QStringLiteral("POS File Export Successfully !!")
                               : QStringLiteral("Batch File Export Successfully !!"));
    return true;
}
