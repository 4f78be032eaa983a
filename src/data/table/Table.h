#pragma once

#include "data/DbError.h"
#include "data/table/TableQuery.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QSqlDatabase>
#include <QVariant>

#include <functional>

class DatabaseConnection;

// One table of the catalogue on one named connection, with a current record: the dataset that
// windows and rule modules share. Reads go by key, a row at a time or a page at a time, so a
// table of a million rows opens at once; every post commits at once (or joins the transaction
// the caller opened). Rules hang on its events; a guard returning false refuses the operation
// and leaves the record as it was.
class Table : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Insert, Edit };

    using Handler = std::function<void(Table &)>;
    using Guard = std::function<bool(Table &)>;
    using FieldHandler = std::function<void(Table &, const QString &field)>;
    using FieldGuard = std::function<bool(Table &, const QString &field, const QVariant &value)>;
    // Returns true when it told the user itself, so the caller shows nothing more.
    using ErrorHandler = std::function<bool(Table &, DbErrorKind kind, const QString &text)>;
    using Calculation = std::function<QVariant(const Table &)>;

    Table(const DatabaseConnection &connection, const QString &tableName,
          QObject *parent = nullptr);
    Table(QSqlDatabase db, SqlDialect dialect, const QString &tableName, QObject *parent = nullptr);

    const TableDef &definition() const { return m_query.table(); }
    const TableQuery &query() const { return m_query; }
    QSqlDatabase database() const { return m_db; }

    // --- what the table shows -------------------------------------------------------------
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }
    void setOrder(const QStringList &columns);
    QStringList order() const { return m_query.order(); }
    void setFilter(const BoundSql &filter);
    void setRange(const QStringList &columns, const QVariantList &values);
    void clearRange() { setRange({}, {}); }
    // The table follows the master's current row: its detail columns equal the master's.
    void setMaster(Table *master, const QStringList &masterColumns,
                   const QStringList &detailColumns);

    bool open();
    void close();
    bool isOpen() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    bool isEditing() const { return m_state == State::Insert || m_state == State::Edit; }

    // --- moving ---------------------------------------------------------------------------
    bool first();
    bool last();
    bool next();
    bool prior();
    bool isBof() const { return m_bof; }
    bool isEof() const { return m_eof; }
    bool isEmpty() const { return !m_hasRow; }
    bool locate(const QStringList &columns, const QVariantList &values);
    // The current row's sort key: a bookmark, and the place the grid shows.
    QVariantList key() const;
    bool gotoKey(const QVariantList &key);
    bool refresh();
    qint64 recordCount() const;
    qint64 currentIndex() const; // place of the current row in the order, -1 when none

    // --- the current record ---------------------------------------------------------------
    QStringList fieldNames() const { return m_query.selectColumns(); }
    bool hasField(const QString &field) const;
    // A name the table does not know is a fault in the calling code, never a value to ignore:
    // false with a warning naming table and field, and an assertion in a debug build.
    bool requireField(const QString &field, const char *caller) const;
    QVariant value(const QString &field) const;
    QString text(const QString &field) const { return value(field).toString(); }
    double number(const QString &field) const { return value(field).toDouble(); }
    bool setValue(const QString &field, const QVariant &value);
    void addCalculatedField(const QString &name, const Calculation &calculation);
    // A read-only field refuses the user's writes; rules still write it while its events are
    // suspended (FieldEventSuspension).
    void setFieldReadOnly(const QString &field, bool readOnly);
    bool isFieldReadOnly(const QString &field) const {
        return m_readOnlyFields.contains(field.toUpper());
    }

    bool insert();
    bool edit();
    bool post();
    bool cancel();
    bool remove();

    DbErrorKind lastErrorKind() const { return m_lastErrorKind; }
    QString lastErrorText() const { return m_lastErrorText; }

    // --- events ---------------------------------------------------------------------------
    void onBeforeInsert(const Guard &guard) { m_beforeInsert.append(guard); }
    void onAfterInsert(const Handler &handler) { m_afterInsert.append(handler); }
    void onBeforeEdit(const Guard &guard) { m_beforeEdit.append(guard); }
    void onAfterEdit(const Handler &handler) { m_afterEdit.append(handler); }
    void onBeforePost(const Guard &guard) { m_beforePost.append(guard); }
    void onAfterPost(const Handler &handler) { m_afterPost.append(handler); }
    void onBeforeDelete(const Guard &guard) { m_beforeDelete.append(guard); }
    void onAfterDelete(const Handler &handler) { m_afterDelete.append(handler); }
    void onBeforeCancel(const Guard &guard) { m_beforeCancel.append(guard); }
    void onAfterCancel(const Handler &handler) { m_afterCancel.append(handler); }
    void onPostError(const ErrorHandler &handler) { m_postError.append(handler); }
    // Before-delete guards and the row's own DELETE run in one transaction (unless the caller
    // holds one already): a cascade a guard writes is undone when the delete fails or is refused.
    // An empty field name listens to every field.
    void onFieldChanged(const QString &field, const FieldHandler &handler);
    void onFieldValidate(const QString &field, const FieldGuard &guard);

    // While alive, the field events of the named fields do not fire: a computation that writes
    // several fields does not set off their own rules again.
    class FieldEventSuspension {
    public:
        FieldEventSuspension(Table &table, const QStringList &fields);
        ~FieldEventSuspension();
        FieldEventSuspension(const FieldEventSuspension &) = delete;
        FieldEventSuspension &operator=(const FieldEventSuspension &) = delete;

    private:
        Table &m_table;
        QStringList m_fields;
    };

signals:
    // A post is about to run: a widget still holding typed text writes it now, and sets
    // *refused when the table would not take it, so the record stays in insert or edit.
    void aboutToPost(bool *refused);
    void currentChanged();
    void stateChanged(Table::State state);
    void fieldValueChanged(const QString &field);
    // Rows were added, removed or changed, or the order or filter changed: pages are stale.
    void contentChanged();

private:
    using Row = QVector<QVariant>;

    bool readOne(const BoundSql &statement);
    bool readRow(QSqlQuery &query, Row *row) const;
    bool exec(QSqlQuery &query, const BoundSql &statement);
    void setCurrent(const Row &row);
    void clearCurrent();
    void setState(State state);
    bool checkBrowse();
    bool failWith(DbErrorKind kind, const QString &text);
    void clearError();
    bool removeCurrentRow();
    bool reportPostError();
    QString missingRequiredField() const;
    QVariantList identity(const Row &row) const;
    QVariant converted(const ColumnDef &column, const QVariant &value) const;
    void followMaster();
    bool guardsAllow(const QList<Guard> &guards);
    void runHandlers(const QList<Handler> &handlers);
    int column(const QString &field) const;

    QSqlDatabase m_db;
    TableQuery m_query;
    QHash<QString, int> m_columnIndex;
    QList<const ColumnDef *> m_columns; // the catalogue's definition of each read column
    State m_state = State::Inactive;
    bool m_readOnly = false;
    Row m_row;
    Row m_original; // the row as read, for cancel and identity
    QVariantList m_keyBeforeInsert;
    bool m_hasRow = false;
    bool m_bof = true;
    bool m_eof = true;
    Table *m_master = nullptr;
    QStringList m_masterColumns, m_detailColumns;
    bool m_masterEmpty = false;
    QVariantList m_masterValues; // the master's link values the detail rows were read for
    BoundSql m_filter;
    DbErrorKind m_lastErrorKind = DbErrorKind::None;
    QString m_lastErrorText;
    QHash<QString, Calculation> m_calculations;
    QHash<QString, int> m_suspended; // field → suspension depth
    QSet<QString> m_readOnlyFields;
    QString m_unknownFieldWritten; // refuses the post of the record being edited

    QList<Handler> m_afterInsert, m_afterEdit, m_afterPost, m_afterDelete, m_afterCancel;
    QList<Guard> m_beforeInsert, m_beforeEdit, m_beforePost, m_beforeDelete, m_beforeCancel;
    QList<ErrorHandler> m_postError;
    QList<QPair<QString, FieldHandler>> m_fieldChanged;
    QList<QPair<QString, FieldGuard>> m_fieldValidate;
};
