/*
 * Runs one maintenance window's table: it checks the change and delete rights, trims the key code
 * before each post, maps post errors to the window's own texts, stamps the file after a post, and
 * writes the activity log. The first constructor creates its own connection, SqlRunner and Table
 * and installs these hooks on that table. The second works on a module's connection and table,
 * owns neither and installs no hooks. Sorting, locating, copy and paste, and bookmarks act on
 * whichever table m_table points to.
 */
#include "data/master/MasterFile.h"

#include "core/ActivityLog.h"
#include "core/Messages.h"
#include "data/ChangeStamp.h"
#include "data/DatabaseConnection.h"
#include "data/SqlRunner.h"

const QString MasterFile::kDeleteQuestion = QStringLiteral("Delete record?");
const QString MasterFile::kDeleteDenied =
    QStringLiteral("Delete Denied !\r\n\r\nUser Not Allow To Delete Record");
const QString MasterFile::kCodeAlreadyExists = QStringLiteral("Found !\r\nCode already exist.");
const QString MasterFile::kPostErrorOccurred =
    QStringLiteral("Post Error Occur !\r\nPlease post with the proper procedure.");
const QString MasterFile::kChangeRight = QStringLiteral("CHGMAS");
const QString MasterFile::kDeleteRight = QStringLiteral("DELMAS");

namespace {

// A table the catalogue does not know falls back to the QuorApp database.
DatabaseAlias homeOf(const QString &tableName) {
    const TableDef *table = TableCatalogue::instance().table(tableName);
    return table ? table->alias : DatabaseAlias::QuorApp;
}

} // namespace

// The initialisers read m_ownConnection, so it must be declared before m_sql and m_ownTable for
// them to get a connection that has already been built.
MasterFile::MasterFile(const MasterFileDefinition &definition,
                       const MasterFileEnvironment &environment)
    : m_definition(definition), m_environment(environment),
      m_ownConnection(std::make_unique<DatabaseConnection>(
          definition.connectionName, homeOf(definition.tableName), environment.databaseSettings)),
      m_sql(std::make_unique<SqlRunner>(m_ownConnection->database(), *environment.messages)),
      m_ownTable(std::make_unique<Table>(*m_ownConnection, definition.tableName)),
      m_connection(m_ownConnection.get()), m_table(m_ownTable.get()), m_copy(definition.copySet) {
    m_table->setOrder(definition.order);
    // A code typed with blanks around it is stored without them, however the post was reached.
    m_table->onBeforePost([this](Table &) {
        trimCode();
        return true;
    });
    m_table->onBeforeDelete([this](Table &) { return checkDelete(); });
    // Key violations and missing required fields show the definition's own text when one is set;
    // otherwise reportPostError chooses the message.
    m_table->onPostError([this](Table &, DbErrorKind kind, const QString &text) {
        const QString &ownText = kind == DbErrorKind::KeyViolation ? m_definition.duplicateText
                                 : kind == DbErrorKind::RequiredFieldMissing
                                     ? m_definition.missingFieldText
                                     : QString();
        if (ownText.isEmpty())
            return reportPostError(messages(), kind, text);
        messages().error(ownText);
        return true;
    });
    // The stamp is part of the post: a record saved without it would never reach the terminals.
    // A file the terminals do not fetch has no stamp code and is not stamped.
    m_table->onAfterPost([this](Table &) {
        return m_definition.fileCode.isEmpty() || stampFile(*m_sql, m_definition.fileCode);
    });
    m_table->onPosted([this](Table &) {
        // Logs the user, the window caption and the record's key after the post.
        logStampedPost({m_environment.userCode, m_definition.caption, logKey()});
    });
}

MasterFile::MasterFile(const MasterFileDefinition &definition,
                       const MasterFileEnvironment &environment,
                       const DatabaseConnection &moduleConnection, Table &moduleTable)
    : m_definition(definition), m_environment(environment), m_connection(&moduleConnection),
      m_table(&moduleTable), m_copy(definition.copySet) {}

MasterFile::~MasterFile() = default;

bool MasterFile::open() {
    // A module's table is opened by the module; this only reports its state, with the connection's
    // error text when the table is not open.
    if (!m_ownTable) {
        m_errorText = m_table->isOpen() ? QString() : m_connection->errorText();
        return m_table->isOpen();
    }
    if (!m_connection->isOpen()) {
        m_errorText = m_connection->errorText();
        return false;
    }
    // The table is read-only unless the user has the change right, or the file is writable for
    // service and this is a service session.
    m_table->setReadOnly(!m_environment.hasRight(kChangeRight) &&
                         !(m_definition.writableForService && m_environment.serviceSession));
    return m_table->open();
}

void MasterFile::setScope(const BoundSql &scope) {
    m_scope = scope;
    m_table->setFilter(scope);
}

QString MasterFile::logKey() const {
    // The definition's own logKey function is used when set; otherwise the key field's text.
    return m_definition.logKey ? m_definition.logKey(*m_table)
                               : m_table->text(m_definition.keyField);
}

// --- delete ---------------------------------------------------------------------------------

bool MasterFile::checkDelete() {
    if (!m_environment.hasRight(kDeleteRight)) {
        messages().error(kDeleteDenied, Messages::Button::Cancel);
        return false;
    }
    // Each registered check must pass in order, and the first refusal stops the delete; the log
    // line is written only after all of them pass.
    for (const Table::Guard &check : m_deleteChecks) {
        if (!check(*m_table))
            return false;
    }
    writeActivityLog(ActivityLog::kRecord, m_environment.userCode, m_definition.caption, logKey(),
                     QStringLiteral("Delete"));
    return true;
}

bool MasterFile::deleteRecord() {
    // An empty table has nothing to delete, and nothing happens unless the user confirms.
    if (m_table->isEmpty() || !messages().confirm(kDeleteQuestion))
        return false;
    if (m_table->remove())
        return true;
    // A check that refused said so itself and left no error behind, and a failed post of pending
    // changes was told by the post error rule; only the engine's refusal is left to show.
    if (m_table->lastErrorKind() != DbErrorKind::None && !m_table->isEditing())
        messages().error(m_table->lastErrorText());
    return false;
}

// --- post -----------------------------------------------------------------------------------

void MasterFile::trimCode() {
    if (!m_table->isEditing())
        return;
    // Only a non-null code with leading or trailing blanks is written back, so a code that is
    // already trimmed is left untouched.
    const QVariant code = m_table->value(m_definition.keyField);
    if (!code.isNull() && code.toString() != code.toString().trimmed())
        m_table->setValue(m_definition.keyField, code.toString().trimmed());
}

bool MasterFile::reportPostError(Messages &messages, DbErrorKind kind, const QString &text) {
    // A key violation always gets the fixed "code already exists" text; any other error shows the
    // engine's text, or the fixed post-error text when that text is empty.
    if (kind == DbErrorKind::KeyViolation)
        messages.error(kCodeAlreadyExists);
    else
        messages.error(text.isEmpty() ? kPostErrorOccurred : text);
    return true;
}

// --- moving ---------------------------------------------------------------------------------

bool MasterFile::isSortable(const QString &column) const {
    return m_definition.sortableColumns.contains(column, Qt::CaseInsensitive);
}

bool MasterFile::sortBy(const QString &column) {
    if (!isSortable(column))
        return false;
    // The column the window's own order starts with sorts by that whole order (PLU code, then
    // link code), any other by itself.
    const QStringList &own = m_definition.order;
    // With an order of {A, B}, a click on "a" restores {A, B}, and a click on "c" gives {C}.
    const bool ownOrder = !own.isEmpty() && own.first().compare(column, Qt::CaseInsensitive) == 0;
    m_table->setOrder(ownOrder ? own : QStringList{column.toUpper()});
    return true;
}

QString MasterFile::sortColumn() const {
    const QStringList order = m_table->order();
    // The first column of the current order, or empty when the table has no order.
    return order.isEmpty() ? QString() : order.first();
}

bool MasterFile::locateCode(const QVariant &code) {
    return m_table->locate({m_definition.keyField}, {code});
}

// --- copy, paste, bookmark ------------------------------------------------------------------

void MasterFile::copyRecord() {
    m_copy.copyFrom(*m_table);
}

bool MasterFile::pasteRecord() {
    if (m_copy.pasteInto(*m_table))
        return true;
    messages().error(m_table->lastErrorText());
    return false;
}

// The bookmark keeps the columns it was taken on, so it still finds its row after a re-sort.
void MasterFile::saveBookmark() {
    m_bookmarkColumns = m_table->query().keyColumns();
    m_bookmarkKey = m_table->key();
}

bool MasterFile::restoreBookmark() {
    // Returns false without a bookmark; otherwise moves to the row whose saved columns hold the
    // saved key.
    return hasBookmark() && m_table->locate(m_bookmarkColumns, m_bookmarkKey);
}
