/*
 * Keeps one current row of a catalogued table (m_row as edited, m_original as read) and moves it
 * one keyed read at a time: first, next, prior, last and locate each read at most one row through
 * TableQuery statements. insert() and edit() leave Browse; setValue() converts each value and
 * passes it through field guards and handlers; post() writes the row inside a Transaction, reads
 * it back, runs the after-post guards, and announces Browse only once the transaction commits. A
 * detail table narrows its range to its master's current key, or to no rows while the master is
 * empty or inserting. failWith() records an error and returns false, so callers chain it with ||.
 */
#include "data/table/Table.h"

#include "data/DatabaseConnection.h"
#include "data/table/Transaction.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace {

// Stops the program when the name is not catalogued, so a Table is never built over an unknown
// table.
const TableDef &lookUp(const QString &tableName) {
    const TableDef *table = TableCatalogue::instance().table(tableName);
    if (!table)
        qFatal("No table %s in the catalogue", qPrintable(tableName));
    return *table;
}

// What insert(), edit() and remove() report when m_readOnly is set.
const QString kReadOnlyText = QStringLiteral("Cannot modify a read-only dataset.");

// A number as the program writes it: digits with a point, finite, and within range of a whole
// number column. Anything else is refused rather than stored as 0 or as NaN.
bool readNumber(const ColumnDef &column, const QVariant &value, double *number) {
    // Text is read in the C locale, whatever the system's locale: "  12.5 " gives 12.5 and "1,5"
    // is refused. For a whole-number column 3e9 is refused, since it is above 2147483647; a Double
    // column takes any finite value.
    bool ok = false;
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray)
        *number = QLocale::c().toDouble(value.toString().trimmed(), &ok);
    else
        *number = value.toDouble(&ok);
    return ok && std::isfinite(*number) &&
           (column.type == ColumnType::Double ||
            std::abs(*number) <= std::numeric_limits<int>::max());
}

QString unknownFieldText(const QString &field) {
    return QStringLiteral("Field '%1' not found.").arg(field);
}

} // namespace

// Reported when an UPDATE or DELETE matched no row, or when a row that should be locked is not
// found.
const QString Table::kRowChangedElsewhere =
    QStringLiteral("Record changed or deleted by another user.");
const QString Table::kFollowUpFailed =
    QStringLiteral("The record was not saved: what follows from it could not be written.");

Table::Table(const DatabaseConnection &connection, const QString &tableName, QObject *parent)
    : Table(connection.database(), connection.dialect(), tableName, parent) {}

// Maps each selected column, under the query's own name, to its position and column definition;
// m_rowAddressIndex is -1 when the query reads no row address.
Table::Table(QSqlDatabase db, SqlDialect dialect, const QString &tableName, QObject *parent)
    : QObject(parent), m_db(db), m_sql(db), m_query(lookUp(tableName), dialect) {
    const QStringList columns = m_query.selectColumns();
    for (int i = 0; i < columns.size(); ++i) {
        m_columnIndex.insert(columns.at(i), i);
        m_columns.append(definition().column(columns.at(i)));
    }
    m_rowAddressIndex = int(columns.indexOf(m_query.rowAddressColumn()));
}

int Table::column(const QString &field) const {
    // Names are matched in upper case, so "price" finds PRICE; an unknown name gives -1.
    return m_columnIndex.value(field.toUpper(), -1);
}

QStringList Table::fieldNames() const {
    // The row address column is left out, since it is not a field a caller can name.
    QStringList names = m_query.selectColumns();
    if (m_rowAddressIndex >= 0)
        names.removeAt(m_rowAddressIndex);
    return names;
}

bool Table::hasField(const QString &field) const {
    // A calculated field counts as a field, even though it has no column.
    return column(field) >= 0 || m_calculations.contains(field.toUpper());
}

// In a debug build an unknown field stops at the assert; in a release build it is logged, and the
// caller gets false and refuses.
bool Table::requireField(const QString &field, const char *caller) const {
    if (hasField(field))
        return true;
    qWarning("%s: table %s has no field %s", caller, qPrintable(definition().name),
             qPrintable(field));
    Q_ASSERT_X(false, caller, "unknown field");
    return false;
}

// --- what the table shows -------------------------------------------------------------------

void Table::setOrder(const QStringList &columns) {
    // The row to return to is taken before the order changes. Once contentChanged is sent it is
    // found again by its identity, so the same record stays current under the new order.
    const QVariantList current = key();
    m_query.setOrder(columns);
    if (!isOpen())
        return;
    emit contentChanged();
    if (!current.isEmpty())
        locate(m_query.identityColumns(), identity(m_row));
}

void Table::setFilter(const BoundSql &filter) {
    m_filter = filter;
    // The caller's filter is kept in m_filter even while the master is empty, so it is applied
    // again once the master has a row; "1 = 0" matches no row.
    const BoundSql nothing{QStringLiteral("1 = 0"), {}};
    m_query.setFilter(m_masterEmpty ? nothing : filter);
    if (isOpen())
        announceContentAndGoFirst();
}

void Table::setRange(const QStringList &columns, const QVariantList &values) {
    m_query.setRange(columns, values);
    if (isOpen())
        announceContentAndGoFirst();
}

void Table::setMaster(Table *master, const QStringList &masterColumns,
                      const QStringList &detailColumns) {
    // The detail follows the master only while the detail is open; open() catches it up.
    m_master = master;
    m_masterColumns = masterColumns;
    m_detailColumns = detailColumns;
    master->m_details.append(this);
    emit master->detailAdded(this);
    connect(master, &Table::currentChanged, this, [this] {
        if (isOpen())
            followMaster();
    });
    connect(master, &Table::stateChanged, this, [this] {
        if (isOpen())
            followMaster();
    });
}

void Table::followMaster() {
    // A master that is inserting counts as empty: its new row is not saved, so no detail row can
    // belong to it yet.
    const bool masterEmpty = m_master->isEmpty() || m_master->state() == State::Insert;
    QVariantList values;
    for (const QString &column : m_masterColumns)
        values.append(m_master->value(column));
    // The master was only edited, saved or read again under the same key: the user keeps the
    // detail row, and the record being typed under it, the first one of an empty detail too.
    if (masterEmpty == m_masterEmpty && values == m_masterValues && (m_hasRow || isEditing()))
        return;
    // A record being typed belonged to the master row that was left, so it is dropped before the
    // range moves.
    if (isEditing())
        cancel();
    m_masterEmpty = masterEmpty;
    m_masterValues = values;
    // setFilter() then picks either the real filter or "1 = 0" from m_masterEmpty, and reads the
    // first row again when the table is open.
    m_query.setRange(m_detailColumns, values);
    setFilter(m_filter);
}

QList<Table *> Table::details() const {
    QList<Table *> alive;
    // Entries are QPointers, so a detail that has been deleted drops out here.
    for (const QPointer<Table> &detail : m_details) {
        if (detail)
            alive.append(detail);
    }
    return alive;
}

bool Table::open() {
    if (isOpen())
        return true;
    // m_state is assigned directly rather than through setState(). stateChanged is emitted by hand
    // below, once the first row has been read.
    m_state = State::Browse;
    if (m_master) {
        followMaster();
    } else {
        first();
    }
    emit stateChanged(m_state);
    return true;
}

void Table::close() {
    if (!isOpen())
        return;
    clearCurrent();
    setState(State::Inactive);
}

// --- reading --------------------------------------------------------------------------------

bool Table::run(const BoundSql &statement) {
    // On failure the SQL error's kind and text are kept for the caller.
    return m_sql.run(statement.text, statement.values) ||
           failWith(m_sql.lastErrorKind(), m_sql.lastErrorText());
}

// Turns a value into the column's type. Null stays null, and a number that cannot be read becomes
// null. Whole-number columns round, so "2.6" is stored as 3.
QVariant Table::converted(const ColumnDef &column, const QVariant &value) const {
    if (value.isNull())
        return QVariant();
    // An emptied number or date box clears the value rather than writing 0.
    const bool textValue = value.typeId() == QMetaType::QString;
    if (textValue && !column.isText() && column.type != ColumnType::TextBlob &&
        value.toString().trimmed().isEmpty())
        return QVariant();
    switch (column.type) {
    case ColumnType::Char:
    case ColumnType::Varchar:
    case ColumnType::TextBlob:
        return value.toString();
    case ColumnType::Double:
    case ColumnType::SmallInt:
    case ColumnType::Integer: {
        double number = 0.0;
        if (!readNumber(column, value, &number))
            return QVariant();
        return column.type == ColumnType::Double ? QVariant(number)
                                                 : QVariant(static_cast<int>(std::lround(number)));
    }
    case ColumnType::DateTime:
        return value.toDateTime();
    case ColumnType::BinaryBlob:
        return value.toByteArray();
    }
    // Reached only for a column type the switch does not list; the value is passed through
    // unchanged.
    return value;
}

bool Table::readOne(const BoundSql &statement) {
    // The error is cleared first, so when no row is found the result is false with no error; only
    // a failed statement sets one.
    clearError();
    const SqlRow found = m_sql.firstRow(statement.text, statement.values);
    if (!found.ok)
        return failWith(m_sql.lastErrorKind(), m_sql.lastErrorText());
    if (!found.found)
        return false;
    Row row(m_columns.size());
    for (int i = 0; i < m_columns.size(); ++i)
        row[i] =
            i == m_rowAddressIndex ? found.value(i) : converted(*m_columns.at(i), found.value(i));
    setCurrent(row);
    return true;
}

void Table::setCurrent(const Row &row) {
    m_row = row;
    m_original = row;
    m_hasRow = true;
    // Both bof and eof are false while there is a row; clearCurrent() sets both true.
    m_bof = m_eof = false;
    emit currentChanged();
}

void Table::clearCurrent() {
    m_row.clear();
    m_original.clear();
    m_hasRow = false;
    m_bof = m_eof = true;
    emit currentChanged();
}

void Table::setState(State state) {
    if (m_state == state)
        return;
    m_state = state;
    // Leaving an editing state forgets any unknown field written during the edit.
    if (!isEditing())
        m_unknownFieldWritten.clear();
    emit stateChanged(state);
}

// Moving away from a changed record saves it first, as the user expects of a grid.
bool Table::checkBrowse() {
    if (!isOpen())
        return false;
    // If the pending record cannot be saved, the move does not happen.
    return !isEditing() || post();
}

// --- moving ---------------------------------------------------------------------------------

bool Table::first() {
    if (!checkBrowse())
        return false;
    if (!readFirst())
        clearCurrent();
    // m_bof is set even when a row was found, to mark that the cursor stands at the start.
    m_bof = true;
    return m_hasRow;
}

// The row a grid offered, unless it no longer belongs to the rows shown, else the first of them.
bool Table::readFirst() {
    const std::optional<QVariantList> &offered = m_offeredFirstRow;
    // An empty offered key means the grid shows no rows at all, so no statement is run.
    if (offered && offered->isEmpty()) {
        clearError();
        return false;
    }
    // When the offered row is no longer among the rows shown, the first row in order is read
    // instead.
    if (offered && readOne(m_query.selectWhere(m_query.equals(m_query.keyColumns(), *offered), 1)))
        return true;
    return readInOrder({}, true);
}

// The row after (or before) the key, or at either end without one; among the order's leading
// rows first where SQLite would sort every row the filter finds.
bool Table::readInOrder(const QVariantList &key, bool forward) {
    // If the read among the leading rows finds nothing or fails, the full ordered read is tried.
    if (m_leadingRows.pays(m_db, m_query) &&
        readOne(m_query.selectAmongLeading(key, forward, 1, LeadingRowsRead::kLeadingRows)))
        return true;
    return readOne(LeadingRowsRead::inOrder(m_query, key, forward, 1));
}

bool Table::announceContentAndGoFirst() {
    // Offers are taken only while contentChanged is being emitted, so a grid can offer its first
    // row from its slot. The offer is dropped once first() has used it.
    m_takesFirstRowOffer = true;
    emit contentChanged();
    m_takesFirstRowOffer = false;
    const bool found = first();
    m_offeredFirstRow.reset();
    return found;
}

void Table::offerFirstRow(const QVariantList &key) {
    if (m_takesFirstRowOffer)
        m_offeredFirstRow = key;
}

bool Table::last() {
    if (!checkBrowse())
        return false;
    if (!readInOrder({}, false))
        clearCurrent();
    // m_eof is set even when a row was found, to mark that the cursor stands at the end.
    m_eof = true;
    return m_hasRow;
}

bool Table::next() {
    if (!checkBrowse() || !m_hasRow)
        return false;
    if (readInOrder(key(), true))
        return true;
    // Past the last row, the current row stays current and only m_eof is set.
    m_eof = true;
    return false;
}

bool Table::prior() {
    if (!checkBrowse() || !m_hasRow)
        return false;
    if (readInOrder(key(), false))
        return true;
    m_bof = true;
    return false;
}

bool Table::locate(const QStringList &columns, const QVariantList &values) {
    if (!checkBrowse())
        return false;
    // Returns false both when no row matches and when the statement fails; lastErrorKind tells the
    // two apart.
    return readOne(m_query.selectWhere(m_query.equals(columns, values), 1));
}

QVariantList Table::key() const {
    QVariantList values;
    if (!m_hasRow)
        return values;
    for (int i = 0; i < m_query.keyColumns().size(); ++i)
        values.append(m_original.value(m_query.keyPosition(i)));
    return values;
}

bool Table::gotoKey(const QVariantList &key) {
    return locate(m_query.keyColumns(), key);
}

bool Table::refresh() {
    if (!checkBrowse())
        return false;
    emit contentChanged();
    if (!m_hasRow)
        return first();
    const QVariantList place = key();
    // The row is found again by its identity. If it is gone, the row after its old key is read,
    // and failing that the last row.
    if (locate(m_query.identityColumns(), identity(m_original)))
        return true;
    // The row is gone: stay near where it was.
    return readInOrder(place, true) || last();
}

qint64 Table::recordCount() const {
    const BoundSql statement = m_query.count();
    const SqlRow count = m_sql.firstRow(statement.text, statement.values);
    // Returns 0 when the count statement fails as well as when it finds nothing.
    return count.found ? count.value(0).toLongLong() : 0;
}

// --- the current record ---------------------------------------------------------------------

QVariant Table::value(const QString &field) const {
    const int index = column(field);
    // A stored column wins over a calculated field of the same name.
    if (index >= 0)
        return m_row.value(index);
    const auto calculation = m_calculations.constFind(field.toUpper());
    if (calculation != m_calculations.constEnd())
        return (*calculation)(*this);
    requireField(field, "Table::value");
    return QVariant();
}

void Table::addCalculatedField(const QString &name, const Calculation &calculation) {
    m_calculations.insert(name.toUpper(), calculation);
}

const Table::Calculation *Table::calculation(const QString &field) const {
    const auto found = m_calculations.constFind(field.toUpper());
    return found == m_calculations.constEnd() ? nullptr : &*found;
}

// Why a value cannot be stored in the column, or nothing when it can.
QString Table::refusalOf(const ColumnDef &column, const QVariant &value) const {
    // Null and blank values pass, because converted() turns them into null. For an Integer column
    // "12abc" is refused, and so is "1e10", which is out of range.
    const bool numberColumn = column.type == ColumnType::Double ||
                              column.type == ColumnType::SmallInt ||
                              column.type == ColumnType::Integer;
    if (!numberColumn || value.isNull() ||
        (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty()))
        return {};
    double number = 0.0;
    if (readNumber(column, value, &number))
        return {};
    return QStringLiteral("'%1' is not a valid number for field '%2'.")
        .arg(value.toString(), column.name);
}

bool Table::setValue(const QString &field, const QVariant &value) {
    // Steps run in this order: unknown field, not editing, unreadable value, read-only field,
    // validate guards, store, change handlers. A suspended field skips the read-only check, the
    // guards and the handlers, but fieldValueChanged is still emitted.
    if (!requireField(field, "Table::setValue")) {
        // The record remembers it, so that a caller who ignores the refusal cannot post it.
        if (isEditing())
            m_unknownFieldWritten = field;
        return failWith(DbErrorKind::Other, unknownFieldText(field));
    }
    const int index = column(field);
    // Outside Insert or Edit the write is refused with no error set.
    if (index < 0 || !isEditing())
        return false;
    // The query's name for the column is the key used for read-only fields, suspensions and
    // handler matching.
    const QString name = m_query.selectColumns().at(index);
    if (const QString refusal = refusalOf(*m_columns.at(index), value); !refusal.isEmpty())
        return failWith(DbErrorKind::Other, refusal);
    const QVariant newValue = converted(*m_columns.at(index), value);
    const bool suspended = m_suspended.value(name) > 0;
    if (m_readOnlyFields.contains(name) && !suspended)
        return false;
    if (!suspended) {
        // The guards see the converted value before it is stored. The first guard that refuses
        // leaves the field as it was.
        for (const auto &guard : live(m_fieldValidate)) {
            if ((guard.field.isEmpty() || guard.field == name) && guard.isAlive() &&
                !guard.call(*this, name, newValue))
                return false;
        }
    }
    m_row[index] = newValue;
    if (!suspended) {
        for (const auto &handler : live(m_fieldChanged)) {
            if ((handler.field.isEmpty() || handler.field == name) && handler.isAlive())
                handler.call(*this, name);
        }
    }
    emit fieldValueChanged(name);
    return true;
}

void Table::setFieldReadOnly(const QString &field, bool readOnly) {
    // Stored in upper case to match the names setValue() compares against.
    if (readOnly)
        m_readOnlyFields.insert(field.toUpper());
    else
        m_readOnlyFields.remove(field.toUpper());
}

void Table::onFieldChanged(const QString &field, const FieldHandler &handler, QObject *owner) {
    listen(m_fieldChanged, handler, owner, field);
}

void Table::onFieldValidate(const QString &field, const FieldGuard &guard, QObject *owner) {
    listen(m_fieldValidate, guard, owner, field);
}

void Table::onBeforeInsert(const Guard &guard, QObject *owner) {
    listen(m_beforeInsert, guard, owner);
}
void Table::onAfterInsert(const Handler &handler, QObject *owner) {
    listen(m_afterInsert, handler, owner);
}
void Table::onBeforeEdit(const Guard &guard, QObject *owner) {
    listen(m_beforeEdit, guard, owner);
}
void Table::onAfterEdit(const Handler &handler, QObject *owner) {
    listen(m_afterEdit, handler, owner);
}
void Table::onBeforePost(const Guard &guard, QObject *owner) {
    listen(m_beforePost, guard, owner);
}
void Table::onAfterPost(const Guard &guard, QObject *owner) {
    listen(m_afterPost, guard, owner);
}
void Table::onPosted(const Handler &handler, QObject *owner) {
    listen(m_posted, handler, owner);
}
void Table::onBeforeDelete(const Guard &guard, QObject *owner) {
    listen(m_beforeDelete, guard, owner);
}
void Table::onAfterDelete(const Handler &handler, QObject *owner) {
    listen(m_afterDelete, handler, owner);
}
void Table::onBeforeCancel(const Guard &guard, QObject *owner) {
    listen(m_beforeCancel, guard, owner);
}
void Table::onAfterCancel(const Handler &handler, QObject *owner) {
    listen(m_afterCancel, handler, owner);
}
void Table::onPostError(const ErrorHandler &handler, QObject *owner) {
    listen(m_postError, handler, owner);
}

Table::FieldEventSuspension::FieldEventSuspension(Table &table, const QStringList &fields)
    : m_table(table) {
    for (const QString &field : fields) {
        m_fields.append(field.toUpper());
        // A count rather than a flag: two suspensions of the same field stack, and the field
        // resumes only when both have ended.
        ++m_table.m_suspended[field.toUpper()];
    }
}

Table::FieldEventSuspension::~FieldEventSuspension() {
    for (const QString &field : m_fields)
        --m_table.m_suspended[field];
}

// --- changing -------------------------------------------------------------------------------

void Table::clearError() {
    m_lastErrorKind = DbErrorKind::None;
    m_lastErrorText.clear();
}

bool Table::failWith(DbErrorKind kind, const QString &text) {
    m_lastErrorKind = kind;
    m_lastErrorText = text;
    // Returns false so a caller can write `return ok || failWith(...)`.
    return false;
}

// A handler may close a window: those whose owner went meanwhile are skipped.
bool Table::guardsAllow(Listeners<Guard> &guards) {
    // The first guard that refuses stops the guards after it.
    for (const auto &guard : live(guards)) {
        if (guard.isAlive() && !guard.call(*this))
            return false;
    }
    return true;
}

void Table::runHandlers(Listeners<Handler> &handlers) {
    for (const auto &handler : live(handlers)) {
        if (handler.isAlive())
            handler.call(*this);
    }
}

bool Table::insert() {
    if (!checkBrowse())
        return false;
    clearError();
    if (m_readOnly)
        return failWith(DbErrorKind::Other, kReadOnlyText);
    if (!guardsAllow(m_beforeInsert))
        return false;
    // Remembered so that cancelling the insert returns to this row.
    m_keyBeforeInsert = key();
    // A new record starts with every column null, except the columns linking it to the master's
    // current row.
    m_row = Row(m_query.selectColumns().size());
    if (m_master && !m_masterEmpty) {
        for (int i = 0; i < m_detailColumns.size(); ++i)
            m_row[column(m_detailColumns.at(i))] = m_master->value(m_masterColumns.at(i));
    }
    setState(State::Insert);
    emit currentChanged();
    runHandlers(m_afterInsert);
    return true;
}

bool Table::edit() {
    // A second edit() succeeds without running the before-edit guards again.
    if (isEditing())
        return true;
    if (!isOpen() || !m_hasRow)
        return false;
    clearError();
    if (m_readOnly)
        return failWith(DbErrorKind::Other, kReadOnlyText);
    if (!guardsAllow(m_beforeEdit))
        return false;
    setState(State::Edit);
    runHandlers(m_afterEdit);
    return true;
}

void Table::setFieldCaption(const QString &field, const QString &caption) {
    m_captions.insert(field.toUpper(), caption);
}

QString Table::fieldCaption(const QString &field) const {
    return m_captions.value(field.toUpper(), field);
}

QString Table::missingRequiredField() const {
    for (const ColumnDef &column : definition().columns) {
        if (!column.required)
            continue;
        const QVariant value = m_row.value(this->column(column.name));
        // A required text column also counts as missing when it holds an empty string.
        if (value.isNull() || (column.isText() && value.toString().isEmpty()))
            return column.name;
    }
    return {};
}

QVariantList Table::identity(const Row &row) const {
    QVariantList values;
    // Named as the query reads them: the row address is no field a caller could name.
    for (const QString &column : m_query.identityColumns())
        values.append(row.value(m_columnIndex.value(column, -1)));
    return values;
}

bool Table::reportPostError() {
    // Handlers are called in order until one returns true. The result is false either way, so
    // `return reportPostError()` fails the post.
    for (const auto &handler : live(m_postError)) {
        if (handler.isAlive() && handler.call(*this, m_lastErrorKind, m_lastErrorText))
            break;
    }
    return false;
}

// The row's own INSERT or UPDATE. An UPDATE writes only while every column it writes still holds
// what this workstation read (the columns the program keeps aside), so that a save of another
// workstation in between is never silently overwritten; a child row goes in only while its
// master row is there.
bool Table::writeRow() {
    // An insert writes every non-null column. An edit writes only the changed ones and checks the
    // non-maintained ones against what was read. Example: the user changes PRICE from 10 to 12;
    // the UPDATE matches only while PRICE is still 10, so if another workstation saved 11 no row
    // matches and the save is refused.
    const QStringList columns = m_query.selectColumns();
    QStringList written, checked;
    QVariantList values, read;
    for (int i = 0; i < columns.size(); ++i) {
        const bool changed =
            m_state == State::Insert ? !m_row.at(i).isNull() : m_row.at(i) != m_original.value(i);
        if (!changed || i == m_rowAddressIndex)
            continue;
        written.append(columns.at(i));
        values.append(m_row.at(i));
        if (m_state == State::Edit && !m_columns.at(i)->maintained) {
            checked.append(columns.at(i));
            read.append(m_original.value(i));
        }
    }
    // An edit that changed nothing writes nothing and counts as saved.
    if (m_state == State::Edit && written.isEmpty())
        return true;
    const bool inserting = m_state == State::Insert;
    if (inserting && !masterRowHeld())
        return false;
    const BoundSql statement =
        inserting ? m_query.insert(written, values)
                  : m_query.update(written, values, identity(m_original), checked, read);
    bool found = false;
    if (m_rowAddressIndex < 0) {
        if (!run(statement))
            return false;
        found = m_sql.rowsAffected() > 0;
    } else {
        // The row's address as the write left it, so the row is found again by it.
        const SqlRow row = m_sql.firstRow(statement.text, statement.values);
        if (!row.ok)
            return failWith(m_sql.lastErrorKind(), m_sql.lastErrorText());
        found = row.found;
        if (found)
            m_row[m_rowAddressIndex] = row.value(0);
    }
    // Only an UPDATE that matched no row means the row changed elsewhere. m_changedElsewhere lets
    // cancel() show the other workstation's change.
    if (!inserting && !found) {
        m_changedElsewhere = true;
        return failWith(DbErrorKind::Other, kRowChangedElsewhere);
    }
    return true;
}

// The master's row still exists, and stays until this transaction ends: a detail row is never
// written under a master that another workstation deleted.
bool Table::masterRowHeld() {
    // There is nothing to hold without a master, or while the master is empty or has no row; no
    // statement is run.
    if (!m_master || m_masterEmpty || !m_master->m_hasRow)
        return true;
    const BoundSql lock = m_master->m_query.lockRow(m_master->identity(m_master->m_original),
                                                    TableQuery::Lock::KeyShare);
    const SqlRow found = m_sql.firstRow(lock.text, lock.values);
    if (!found.ok)
        return failWith(m_sql.lastErrorKind(), m_sql.lastErrorText());
    return found.found || failWith(DbErrorKind::Other, kRowChangedElsewhere);
}

bool Table::runAfterPost() {
    if (guardsAllow(m_afterPost))
        return true;
    // A guard that refused without giving a reason gets kFollowUpFailed, so the user still sees
    // why the save failed.
    if (m_lastErrorKind == DbErrorKind::None)
        failWith(DbErrorKind::Other, kFollowUpFailed);
    return false;
}

// Back to the record as the user left it, after its transaction was rolled back.
void Table::restoreEdit(State state, const Row &edited, const Row &original) {
    // State is assigned directly, so no stateChanged is sent and an unknown field written stays
    // remembered. contentChanged is sent because rows may have been read while the save was in
    // progress.
    m_state = state;
    m_row = edited;
    m_original = original;
    m_hasRow = true;
    m_bof = m_eof = false;
    emit contentChanged();
    emit currentChanged();
}

bool Table::post() {
    if (!isEditing())
        return true;
    clearError();
    m_changedElsewhere = false;
    bool refused = false;
    // A slot of aboutToPost can refuse by setting the flag. A refusal there or by a before-post
    // guard is not passed to the post-error handlers.
    emit aboutToPost(&refused);
    if (refused || !guardsAllow(m_beforePost))
        return false;
    if (!m_unknownFieldWritten.isEmpty()) {
        failWith(DbErrorKind::Other, unknownFieldText(m_unknownFieldWritten));
        return reportPostError();
    }
    const QString missing = missingRequiredField();
    if (!missing.isEmpty()) {
        failWith(DbErrorKind::RequiredFieldMissing,
                 QStringLiteral("Field '%1' must have a value.").arg(fieldCaption(missing)));
        return reportPostError();
    }

    Transaction transaction(m_db);
    if (!transaction.isOpen()) {
        failWith(DbErrorKind::Other, transaction.errorText());
        return reportPostError();
    }
    if (!writeRow())
        return reportPostError();
    // Copies taken before the row is read back, so a rollback can restore the record exactly as
    // the user left it.
    const State editState = m_state;
    const Row edited = m_row;
    const Row original = m_original;
    // The after-post handlers see the record saved: browsing, read back as the database holds
    // it. Its state is announced only once it is committed.
    m_state = State::Browse;
    // The row is found again by the identity just written, which includes a new row address. If it
    // is not found, the record is kept as it was written.
    if (!locate(m_query.identityColumns(), identity(m_row)))
        setCurrent(m_row);
    const bool followed = runAfterPost();
    // Announced once all of it is committed, which for a post inside another's transaction is
    // when that one commits.
    if (followed) {
        // Guarded by a QPointer because the table may be gone by the time an outer transaction
        // commits.
        transaction.whenCommitted([self = QPointer<Table>(this)] {
            if (!self)
                return;
            emit self->stateChanged(State::Browse);
            emit self->contentChanged();
            self->runHandlers(self->m_posted);
        });
    }
    if (!followed || !transaction.commit()) {
        if (followed)
            failWith(DbErrorKind::Other, transaction.errorText());
        transaction.rollback();
        // The record is in Insert or Edit again with the user's values, so the user can correct it
        // and post again.
        restoreEdit(editState, edited, original);
        // A handler that gave up has told the user; a refused commit is told here.
        return followed ? reportPostError() : false;
    }
    return true;
}

bool Table::cancel() {
    if (!isEditing())
        return true;
    if (!guardsAllow(m_beforeCancel))
        return false;
    const bool inserting = m_state == State::Insert;
    setState(State::Browse);
    if (inserting) {
        // A cancelled insert returns to the row that was current before it, or to the first row
        // when there was none or it is gone.
        if (m_keyBeforeInsert.isEmpty() || !gotoKey(m_keyBeforeInsert))
            first();
    } else if (m_changedElsewhere) {
        // The user gave up a save that another workstation's change refused: show that change.
        m_changedElsewhere = false;
        m_row = m_original;
        refresh();
    } else {
        // Edit ends with the values as they were read, with no statement run.
        m_row = m_original;
        emit currentChanged();
    }
    runHandlers(m_afterCancel);
    return true;
}

bool Table::remove() {
    // Removing a record that was never saved just cancels it.
    if (m_state == State::Insert)
        return cancel();
    if (!checkBrowse() || !m_hasRow)
        return false;
    clearError();
    if (m_readOnly)
        return failWith(DbErrorKind::Other, kReadOnlyText);
    // The deleted row's key, used to settle on its neighbour afterwards.
    const QVariantList place = key();
    // A caller that holds a transaction already keeps it; otherwise this one is ours.
    Transaction transaction(m_db);
    if (!transaction.isOpen())
        return failWith(DbErrorKind::Other, transaction.errorText());
    if (!removeCurrentRow())
        return false;
    if (!transaction.commit())
        return failWith(DbErrorKind::Other, transaction.errorText());
    emit contentChanged();
    // After the delete the next row becomes current, else the previous one, else none.
    if (!readInOrder(place, true) && !readInOrder(place, false))
        clearCurrent();
    runHandlers(m_afterDelete);
    return true;
}

bool Table::removeCurrentRow() {
    // The row is held first, so no detail row goes in under it while its cascade runs, and a row
    // another workstation deleted meanwhile is told before anything is written.
    const BoundSql lock = m_query.lockRow(identity(m_original), TableQuery::Lock::Update);
    const SqlRow held = m_sql.firstRow(lock.text, lock.values);
    if (!held.ok)
        return failWith(m_sql.lastErrorKind(), m_sql.lastErrorText());
    if (!held.found)
        return failWith(DbErrorKind::Other, kRowChangedElsewhere);
    // The before-delete guards run only after the row is held, inside the transaction, so writes
    // they make roll back with the delete.
    if (!guardsAllow(m_beforeDelete))
        return false;
    if (!run(m_query.remove(identity(m_original))))
        return false;
    // A delete that removed nothing means another workstation removed the row first.
    return m_sql.rowsAffected() > 0 || failWith(DbErrorKind::Other, kRowChangedElsewhere);
}
