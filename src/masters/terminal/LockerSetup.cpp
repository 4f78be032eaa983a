/*
 * Sets up the locker file and its save rules. The table is filtered to the given store. Each edit
 * remembers the locker's code. Each save, just before it is posted, writes the store into the
 * record, checks the locker code against every store's lockers when the code is new or changed,
 * and stamps the database date. A new locker also gets its starting counters and flags. A failed
 * query or a duplicate code refuses the save.
 */
#include "masters/terminal/LockerSetup.h"

#include "columns/POS_LOCKER.h"
#include "core/Messages.h"
#include "data/DatabaseConnection.h"
#include "data/SqlRunner.h"

MasterFileDefinition LockerSetup::definition() {
    MasterFileDefinition file;
    file.caption = QStringLiteral("Locker Setup");
    file.tableName = QStringLiteral("POS_LOCKER");
    file.connectionName = QStringLiteral("CoLockerDB");
    file.keyField = POS_LOCKER::M_LOCKER;
    file.order = {POS_LOCKER::M_LOCKER};
    // The Active column carries the extra true flag that the other two columns lack.
    file.gridColumns = {{POS_LOCKER::M_LOCKER, QStringLiteral("Locker"), 10},
                        {POS_LOCKER::M_REMARK, QStringLiteral("Remark"), 40},
                        {POS_LOCKER::M_ACTIVE, QStringLiteral("Active"), 8, {}, true}};
    return file;
}

QString LockerSetup::duplicateText(const QString &locker) {
    return QStringLiteral("Locker Duplicate Found!") + QStringLiteral("\n\r\n\r") +
           QStringLiteral("Locker ") + locker;
}

LockerSetup::LockerSetup(MasterFile &file, const QString &defaultStore)
    : m_file(file), m_store(defaultStore) {
    Table &table = file.table();
    // Only this store's lockers are shown; the query below does not look at the store, so a code
    // counts as taken in any store.
    table.setFilter({QStringLiteral("M_STORE = ?"), {defaultStore}});
    // The code is remembered when editing starts, so that a save can tell a kept code from a
    // changed one.
    table.onAfterEdit(
        [this](Table &locker) { m_editedLocker = locker.text(POS_LOCKER::M_LOCKER); });
    table.onBeforePost([this](Table &locker) { return prepare(locker); });
}

bool LockerSetup::prepare(Table &locker) {
    // The store is written on every save, so a locker is always filed under the store given to the
    // constructor.
    locker.setValue(POS_LOCKER::M_STORE, m_store);
    const bool inserting = locker.state() == Table::State::Insert;
    const QString code = locker.text(POS_LOCKER::M_LOCKER).trimmed();
    SqlRunner sql(m_file.connection().database(), m_file.messages());
    // The duplicate check runs on an insert or a changed code. If locker A1 is saved as A1 there
    // is no query; if it is renamed A2, any row with A2 refuses the save.
    if (inserting || code != m_editedLocker) {
        const SqlRow found = sql.firstRow(
            QStringLiteral("SELECT M_LOCKER FROM POS_LOCKER WHERE M_LOCKER = ?"), {code});
        // ok is false when the query itself failed; the save is then refused.
        if (!found.ok)
            return false;
        if (found.found) {
            m_file.messages().error(duplicateText(code));
            return false;
        }
    }
    // The date is the database server's date; an invalid value means it could not be read.
    const QDateTime today = sql.today();
    if (!today.isValid())
        return false;
    locker.setValue(POS_LOCKER::M_UPDATE, today);
    if (inserting) {
        // A new locker starts with counter "0", transaction -1, not in use, a count of zero and
        // today's creation date.
        locker.setValue(POS_LOCKER::M_CTRNO, QStringLiteral("0"));
        locker.setValue(POS_LOCKER::M_TRANSNO, -1);
        locker.setValue(POS_LOCKER::M_INUSE, QStringLiteral("F"));
        locker.setValue(POS_LOCKER::M_COUNT, 0);
        locker.setValue(POS_LOCKER::M_CREATE, today);
    }
    return true;
}
