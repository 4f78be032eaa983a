#pragma once

#include "data/master/MasterFileDefinition.h"
#include "data/master/MasterFileEnvironment.h"
#include "data/master/RecordCopy.h"
#include "data/table/Table.h"

#include <memory>

class DatabaseConnection;
class SqlRunner;

// The rules every master window shares, without a widget: its own connection and main table,
// opened read-only unless the group may change master files; the delete right and the log line
// before a delete; the key-violation message; the change stamp in the post's transaction;
// sorting, locating,
// bookmarks and copy and paste of the copy set. A window adds its own rules to table().
class MasterFile {
public:
    static const QString kDeleteQuestion;    // "Delete record?"
    static const QString kDeleteDenied;      // "Delete Denied !\r\n\r\nUser Not Allow To ..."
    static const QString kCodeAlreadyExists; // "Found !\r\nCode already exist."
    static const QString kPostErrorOccurred; // "Post Error Occur !\r\n..."
    static const QString kChangeRight;       // "CHGMAS"
    static const QString kDeleteRight;       // "DELMAS"

    // How every master table tells a refused post: a duplicate code as kCodeAlreadyExists,
    // anything else with the engine's text. True: the user was told.
    static bool reportPostError(Messages &messages, DbErrorKind kind, const QString &text);

    MasterFile(const MasterFileDefinition &definition, const MasterFileEnvironment &environment);
    // A master whose table a data module owns and guards with its own save, stamp, log and
    // delete rules (the stock module): the file adds moving, sorting, locating, bookmarks, copy
    // and paste and the delete question. The module opens the table.
    MasterFile(const MasterFileDefinition &definition, const MasterFileEnvironment &environment,
               const DatabaseConnection &moduleConnection, Table &moduleTable);
    ~MasterFile();
    MasterFile(const MasterFile &) = delete;
    MasterFile &operator=(const MasterFile &) = delete;

    // Opens the main table, for writing only when the group holds CHGMAS (or the definition lets
    // the service log-on's session write). False with errorText() when a connection could not
    // be opened. A module's table is the module's to open: false when it is not open.
    bool open();
    QString errorText() const { return m_errorText; }

    const MasterFileDefinition &definition() const { return m_definition; }
    // Who works in it: a detail file of the same window works for the same user.
    const MasterFileEnvironment &environment() const { return m_environment; }
    Messages &messages() const { return *m_environment.messages; }
    Table &table() { return *m_table; }
    const Table &table() const { return *m_table; }
    const DatabaseConnection &connection() const { return *m_connection; }
    bool isReadOnly() const { return m_table->isReadOnly(); }

    // The rows this window may show and search at all, such as the codes a linked user may
    // see; empty for the whole table.
    void setScope(const BoundSql &scope);
    const BoundSql &scope() const { return m_scope; }

    // A window's own delete check; it runs after the right is checked and before the log line,
    // and shows its own message when it refuses.
    void addDeleteCheck(const Table::Guard &check) { m_deleteChecks.append(check); }

    // Asks the standard question, then deletes; an engine refusal is shown with its own text.
    bool deleteRecord();
    // The code as it would be stored: blanks at either end removed.
    void trimCode();

    bool isSortable(const QString &column) const;
    // Orders the table by that column alone; false for a column that is not sortable.
    bool sortBy(const QString &column);
    QString sortColumn() const;

    // Moves to the row of that code, whatever the current order.
    bool locateCode(const QVariant &code);

    void copyRecord();
    bool hasCopy() const { return m_copy.hasCopy(); }
    // Pastes the copy set; a refused insert (a read-only window) is shown with its text.
    bool pasteRecord();

    void saveBookmark();
    bool hasBookmark() const { return !m_bookmarkKey.isEmpty(); }
    bool restoreBookmark();

    // The record as the activity log names it.
    QString logKey() const;

private:
    bool checkDelete();

    MasterFileDefinition m_definition;
    MasterFileEnvironment m_environment;
    std::unique_ptr<DatabaseConnection> m_ownConnection;
    std::unique_ptr<SqlRunner> m_sql;
    std::unique_ptr<Table> m_ownTable;
    const DatabaseConnection *m_connection;
    Table *m_table;
    QList<Table::Guard> m_deleteChecks;
    BoundSql m_scope;
    RecordCopy m_copy;
    QStringList m_bookmarkColumns;
    QVariantList m_bookmarkKey;
    QString m_errorText;
};
