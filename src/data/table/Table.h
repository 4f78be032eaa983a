#pragma once

#include "data/DbError.h"
#include "data/SqlRunner.h"
#include "data/table/LeadingRowsRead.h"
#include "data/table/RecordValues.h"
#include "data/table/TableQuery.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSqlDatabase>
#include <QVariant>

#include <optional>

#include <functional>
#include <optional>

class DatabaseConnection;

// One table of the catalogue on one named connection, with a current record: the dataset that
// windows and rule modules share. Reads go by key, a row at a time or a page at a time, so a
// table of a million rows opens at once. A post is one transaction (or joins the one the caller
// opened on the connection): the row, then the after-post handlers that write what follows from
// it; when any of them fails, all of it is rolled back and the record stays being edited. Rules
// hang on its events; a guard returning false refuses the operation and leaves the record as it
// was. A handler registered with an owner goes when the owner is destroyed, so a closed window
// leaves no handler behind.
class Table : public QObject, public RecordValues {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Insert, Edit };

    using Handler = std::function<void(Table &)>;
    using Guard = std::function<bool(Table &)>;
    using FieldHandler = std::function<void(Table &, const QString &field)>;
    using FieldGuard = std::function<bool(Table &, const QString &field, const QVariant &value)>;
    // Returns true when it told the user itself, so the caller shows nothing more.
    using ErrorHandler = std::function<bool(Table &, DbErrorKind kind, const QString &text)>;
    using Calculation = std::function<QVariant(const RecordValues &)>;

    Table(const DatabaseConnection &connection, const QString &tableName,
          QObject *parent = nullptr);
    Table(QSqlDatabase db, SqlDialect dialect, const QString &tableName, QObject *parent = nullptr);

    const TableDef &definition() const { return m_query.table(); }
    const TableQuery &query() const { return m_query; }
    QSqlDatabase database() const { return m_db; }

    // --- what the table shows -------------------------------------------------------------
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }
    // The name the clerk knows a field by, for refusals that name it; the column name unless set.
    void setFieldCaption(const QString &field, const QString &caption);
    QString fieldCaption(const QString &field) const;
    void setOrder(const QStringList &columns);
    QStringList order() const { return m_query.order(); }
    void setFilter(const BoundSql &filter);
    const BoundSql &filter() const { return m_filter; }
    void setRange(const QStringList &columns, const QVariantList &values);
    void clearRange() { setRange({}, {}); }
    // The table follows the master's current row: its detail columns equal the master's.
    void setMaster(Table *master, const QStringList &masterColumns,
                   const QStringList &detailColumns);
    Table *master() const { return m_master; }
    // The tables that follow this one's current row (those still alive).
    QList<Table *> details() const;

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
    // A grid reading its first rows while the table announces new content offers the first
    // row's key (empty when there are no rows): the table then reads that row by its key
    // rather than sorting the rows a second time.
    void offerFirstRow(const QVariantList &key);
    qint64 recordCount() const;

    // --- the current record ---------------------------------------------------------------
    // The columns read, the row address (a table without a key) aside.
    QStringList fieldNames() const;
    bool hasField(const QString &field) const;
    // A name the table does not know is a fault in the calling code, never a value to ignore:
    // false with a warning naming table and field, and an assertion in a debug build.
    bool requireField(const QString &field, const char *caller) const;
    QVariant value(const QString &field) const override;
    bool setValue(const QString &field, const QVariant &value);
    void addCalculatedField(const QString &name, const Calculation &calculation);
    // The calculation of a calculated field; null for any other name.
    const Calculation *calculation(const QString &field) const;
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
    // Each takes an optional owner: once it is destroyed, the handler no longer runs.
    void onBeforeInsert(const Guard &guard, QObject *owner = nullptr);
    void onAfterInsert(const Handler &handler, QObject *owner = nullptr);
    void onBeforeEdit(const Guard &guard, QObject *owner = nullptr);
    void onAfterEdit(const Handler &handler, QObject *owner = nullptr);
    // Before the transaction: checks and defaults, which may ask the user.
    void onBeforePost(const Guard &guard, QObject *owner = nullptr);
    // Inside the post's transaction, after the row was written and read back: every write that
    // follows from the saved row. False fails the post (the handler has told the user): all of it
    // is rolled back and the record stays being edited.
    void onAfterPost(const Guard &guard, QObject *owner = nullptr);
    // After the commit: notices, refreshes and questions; nothing here can fail the post.
    void onPosted(const Handler &handler, QObject *owner = nullptr);
    // Before-delete guards and the row's own DELETE run in one transaction (unless the caller
    // holds one already): a cascade a guard writes is undone when the delete fails or is refused.
    void onBeforeDelete(const Guard &guard, QObject *owner = nullptr);
    void onAfterDelete(const Handler &handler, QObject *owner = nullptr);
    void onBeforeCancel(const Guard &guard, QObject *owner = nullptr);
    void onAfterCancel(const Handler &handler, QObject *owner = nullptr);
    void onPostError(const ErrorHandler &handler, QObject *owner = nullptr);
    // An empty field name listens to every field.
    void onFieldChanged(const QString &field, const FieldHandler &handler,
                        QObject *owner = nullptr);
    void onFieldValidate(const QString &field, const FieldGuard &guard, QObject *owner = nullptr);

    // "Record changed or deleted by another user.": the row to update or delete was not found.
    static const QString kRowChangedElsewhere;
    // Why a post failed when an after-post handler gave up (it told the user itself).
    static const QString kFollowUpFailed;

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
    // A table began to follow this one's current row.
    void detailAdded(Table *detail);

private:
    using Row = QVector<QVariant>;

    // A registered handler and the object it belongs to, if any.
    template <typename Call> struct Listener {
        Call call;
        QString field; // field events only
        QPointer<QObject> owner;
        bool owned = false;

        bool isAlive() const { return !owned || !owner.isNull(); }
    };
    template <typename Call> using Listeners = QList<Listener<Call>>;
    template <typename Call>
    static void listen(Listeners<Call> &list, const Call &call, QObject *owner,
                       const QString &field = {}) {
        list.append({call, field.toUpper(), owner, owner != nullptr});
    }
    // The live handlers, dead ones dropped; a copy, so a handler may register others.
    template <typename Call> static Listeners<Call> live(Listeners<Call> &list) {
        list.removeIf([](const Listener<Call> &listener) { return !listener.isAlive(); });
        return list;
    }

    bool readOne(const BoundSql &statement);
    bool readFirst();
    bool readInOrder(const QVariantList &key, bool forward);
    bool announceContentAndGoFirst();
    bool run(const BoundSql &statement);
    void setCurrent(const Row &row);
    void clearCurrent();
    void setState(State state);
    bool checkBrowse();
    bool failWith(DbErrorKind kind, const QString &text);
    void clearError();
    bool removeCurrentRow();
    bool masterRowHeld();
    bool reportPostError();
    QString missingRequiredField() const;
    QVariantList identity(const Row &row) const;
    QVariant converted(const ColumnDef &column, const QVariant &value) const;
    QString refusalOf(const ColumnDef &column, const QVariant &value) const;
    bool writeRow();
    bool runAfterPost();
    void restoreEdit(State state, const Row &edited, const Row &original);
    void followMaster();
    bool guardsAllow(Listeners<Guard> &guards);
    void runHandlers(Listeners<Handler> &handlers);
    int column(const QString &field) const;

    QSqlDatabase m_db;
    mutable SqlRunner m_sql; // reports nothing itself: the table keeps the error
    TableQuery m_query;
    QHash<QString, int> m_columnIndex;
    QList<const ColumnDef *> m_columns; // the catalogue's definition of each read column
    int m_rowAddressIndex = -1;         // a table without a key: where its row address is read
    State m_state = State::Inactive;
    bool m_readOnly = false;
    Row m_row;
    Row m_original; // the row as read, for cancel and identity
    QVariantList m_keyBeforeInsert;
    bool m_hasRow = false;
    bool m_bof = true;
    bool m_takesFirstRowOffer = false;
    std::optional<QVariantList> m_offeredFirstRow;
    LeadingRowsRead m_leadingRows;
    bool m_eof = true;
    Table *m_master = nullptr;
    QList<QPointer<Table>> m_details;
    QStringList m_masterColumns, m_detailColumns;
    bool m_masterEmpty = false;
    QVariantList m_masterValues; // the master's link values the detail rows were read for
    BoundSql m_filter;
    DbErrorKind m_lastErrorKind = DbErrorKind::None;
    QString m_lastErrorText;
    QHash<QString, Calculation> m_calculations;
    QHash<QString, int> m_suspended; // field → suspension depth
    QSet<QString> m_readOnlyFields;
    QString m_unknownFieldWritten;   // refuses the post of the record being edited
    bool m_changedElsewhere = false; // the last post found the row changed by another user
    QHash<QString, QString> m_captions;

    Listeners<Handler> m_afterInsert, m_afterEdit, m_posted, m_afterDelete, m_afterCancel;
    Listeners<Guard> m_beforeInsert, m_beforeEdit, m_beforePost, m_afterPost, m_beforeDelete,
        m_beforeCancel;
    Listeners<ErrorHandler> m_postError;
    Listeners<FieldHandler> m_fieldChanged;
    Listeners<FieldGuard> m_fieldValidate;
};
