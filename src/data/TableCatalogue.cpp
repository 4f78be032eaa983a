/*
 * Reads the table catalogue text from a Qt resource into table definitions and answers lookups by
 * name and by database alias. parse walks the text line by line: an unindented line opens a table
 * with its name and alias, and the indented lines after it add key, unique, index, sort and
 * contains lists, or else a column through parseColumn and parseType. The constructor parses once
 * and stops the program with qFatal on failure, and m_byName maps each upper-cased table name to
 * its position in m_tables.
 */
#include "data/TableCatalogue.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// Splits a "+"-joined list into trimmed, upper-cased names, so "m_code + m_desc" gives M_CODE and
// M_DESC; an empty text gives one empty name.
QStringList columnList(const QString &text) {
    QStringList columns;
    for (const QString &part : text.split(QLatin1Char('+')))
        columns.append(part.trimmed().toUpper());
    return columns;
}

// char(n) and varchar(n) set the type and the length, so "varchar(40)" gives Varchar with 40, and
// a length of 0 is refused; any other text must equal one of the plain names exactly, since the
// lookup is case-sensitive.
bool parseType(const QString &text, ColumnDef *column) {
    static const QRegularExpression sized(QStringLiteral("^(char|varchar)\\((\\d+)\\)$"));
    const QRegularExpressionMatch match = sized.match(text);
    if (match.hasMatch()) {
        column->type =
            match.captured(1) == QLatin1String("char") ? ColumnType::Char : ColumnType::Varchar;
        column->length = match.captured(2).toInt();
        return column->length > 0;
    }
    static const QHash<QString, ColumnType> plain = {
        {QStringLiteral("double"), ColumnType::Double},
        {QStringLiteral("smallint"), ColumnType::SmallInt},
        {QStringLiteral("integer"), ColumnType::Integer},
        {QStringLiteral("date-time"), ColumnType::DateTime},
        {QStringLiteral("text blob"), ColumnType::TextBlob},
        {QStringLiteral("binary blob"), ColumnType::BinaryBlob},
    };
    const auto found = plain.constFind(text);
    if (found == plain.constEnd())
        return false;
    column->type = *found;
    return true;
}

// "  NAME type [required] [maintained] ["Caption", "Caption"]"
bool parseColumn(const QString &line, ColumnDef *column) {
    // The pattern admits only the type names parseType knows, and required must come before
    // maintained; flags in the other order fall into the trailing group and are ignored.
    static const QRegularExpression pattern(
        QStringLiteral("^(\\w+)\\s+(char\\(\\d+\\)|varchar\\(\\d+\\)|double|smallint|integer|"
                       "date-time|text blob|binary blob)(\\s+required)?(\\s+maintained)?(.*)$"));
    const QRegularExpressionMatch match = pattern.match(line);
    if (!match.hasMatch() || !parseType(match.captured(2), column))
        return false;
    column->name = match.captured(1).toUpper();
    column->required = !match.captured(3).isEmpty();
    column->maintained = !match.captured(4).isEmpty();
    static const QRegularExpression caption(QStringLiteral("\"([^\"]*)\""));
    // Each quoted string in the remainder becomes a caption, in order; commas and other text
    // between the quotes are skipped.
    auto captions = caption.globalMatch(match.captured(5));
    while (captions.hasNext())
        column->captions.append(captions.next().captured(1));
    return true;
}

} // namespace

const ColumnDef *TableDef::column(const QString &name) const {
    for (const ColumnDef &candidate : columns) {
        if (candidate.name.compare(name, Qt::CaseInsensitive) == 0)
            return &candidate;
    }
    return nullptr;
}

bool TableCatalogue::parse(const QString &text, QList<TableDef> *tables, QString *errorText) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    TableDef *current = nullptr;
    for (qsizetype number = 0; number < lines.size(); ++number) {
        const QString line = lines.at(number).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const auto fail = [&] {
            *errorText = QStringLiteral("catalogue line %1: %2").arg(number + 1).arg(line);
            return false;
        };
        // The untrimmed line decides: no leading whitespace opens a table, which must be exactly a
        // name and an alias name that aliasFromName accepts.
        if (!lines.at(number).at(0).isSpace()) {
            const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            TableDef table;
            if (parts.size() != 2 || !aliasFromName(parts.at(1), &table.alias))
                return fail();
            table.name = parts.at(0).toUpper();
            tables->append(table);
            // current is set again on every table line, so later lines always add to the table
            // just appended.
            current = &tables->last();
            continue;
        }
        if (!current)
            return fail();
        // The first word is compared case-sensitively with these lower-case keywords; key and
        // contains replace any earlier list, while unique, index and sort each add one more.
        const QString word = line.section(QLatin1Char(' '), 0, 0);
        const QString rest = line.section(QLatin1Char(' '), 1);
        if (word == QLatin1String("key"))
            current->primaryKey = columnList(rest);
        else if (word == QLatin1String("unique"))
            current->uniqueIndexes.append(columnList(rest));
        else if (word == QLatin1String("index"))
            current->indexes.append(columnList(rest));
        else if (word == QLatin1String("sort"))
            current->sortOrders.append(columnList(rest));
        else if (word == QLatin1String("contains"))
            current->containsSearch = columnList(rest);
        else {
            ColumnDef column;
            if (!parseColumn(line, &column))
                return fail();
            current->columns.append(column);
        }
    }
    return true;
}

// The resource lives in a static library, so nothing references it unless asked for.
static void initCoreResources() {
    Q_INIT_RESOURCE(core);
}

TableCatalogue::TableCatalogue() {
    initCoreResources();
    QFile file(QStringLiteral(":/schema/catalogue.txt"));
    const bool opened = file.open(QIODevice::ReadOnly);
    QString errorText;
    if (!opened || !parse(QString::fromUtf8(file.readAll()), &m_tables, &errorText))
        qFatal("The table catalogue cannot be read: %s", qPrintable(errorText));
    // The index is built only after parsing is complete; for a duplicated table name,
    // QHash::insert keeps the later position.
    for (qsizetype i = 0; i < m_tables.size(); ++i)
        m_byName.insert(m_tables.at(i).name, i);
}

const TableCatalogue &TableCatalogue::instance() {
    static const TableCatalogue catalogue;
    return catalogue;
}

const TableDef *TableCatalogue::table(const QString &name) const {
    // Names are stored upper-cased, so upper-casing the argument makes this lookup
    // case-insensitive.
    const auto found = m_byName.constFind(name.toUpper());
    return found == m_byName.constEnd() ? nullptr : &m_tables.at(*found);
}

// The pointers refer to m_tables, which the constructor alone fills, so they stay valid as long as
// the catalogue lives.
QList<const TableDef *> TableCatalogue::tablesOf(DatabaseAlias alias) const {
    QList<const TableDef *> result;
    for (const TableDef &table : m_tables) {
        if (table.alias == alias)
            result.append(&table);
    }
    return result;
}
