/*
 * Reads and writes the access-right rows of one group. read() remembers the group and the codes it
 * returned. save() works in one transaction: it locks the group's row, rereads the codes, and
 * refuses if they differ from those remembered for the same group. It then deletes every row of
 * the group, inserts the held rights page by page, stamps "GROUPA" and commits, remembering what
 * it wrote. The status callback gets kWriting once, then one text per page.
 */
#include "masters/users/GroupRights.h"

#include "columns/MAS_USERGROUPACCESS.h"
#include "data/ChangeStamp.h"
#include "data/SqlRunner.h"
#include "data/master/MasterFile.h"
#include "data/table/Table.h"
#include "data/table/Transaction.h"
#include "masters/users/RightsPages.h"
#include "masters/users/UserWindows.h"

#include <QSqlQuery>

const QString GroupRights::kFileCode = QStringLiteral("GROUPA");
const QString GroupRights::kReading = QStringLiteral("...Read...");
const QString GroupRights::kWriting = QStringLiteral("...Write...");

namespace {

const QString kAccountingLink = QStringLiteral("AL");

} // namespace

GroupRights::GroupRights(QSqlDatabase db) : m_db(db) {}

// The codes are cleared first, and the runner's error text is copied on every call, success or
// failure.
bool GroupRights::readCodes(const QString &group, QSet<QString> *codes) {
    SqlRunner sql(m_db);
    codes->clear();
    const bool ok = sql.forEachRow(
        QStringLiteral("SELECT M_ACCESS FROM MAS_USERGROUPACCESS WHERE M_CODE = ?"), {group},
        [codes](const QSqlQuery &query) { codes->insert(query.value(0).toString()); });
    m_errorText = sql.lastErrorText();
    return ok;
}

bool GroupRights::read(const QString &group, QSet<QString> *codes) {
    if (!readCodes(group, codes))
        return false;
    // Remembered only on success, as the baseline that save() compares against.
    m_readGroup = group;
    m_readCodes = *codes;
    return true;
}

bool GroupRights::save(const QString &group, const QList<HeldRights> &held, const Status &status) {
    const auto show = [&status](const QString &text) {
        if (status)
            status(text);
    };
    SqlRunner sql(m_db);
    Transaction transaction(m_db);
    // Every failure path rolls back, so no partial delete or insert is committed; even a
    // transaction that failed to open goes through this.
    const auto fail = [&](const QString &text) {
        transaction.rollback();
        m_errorText = text;
        return false;
    };
    if (!transaction.isOpen())
        return fail(transaction.errorText());
    // The group's row is held while its rights are compared and written (PostgreSQL), so two
    // saves of one group take turns; the embedded store's write lock does the same.
    const QString hold =
        m_db.driverName() == QLatin1String("QPSQL") ? QStringLiteral(" FOR UPDATE") : QString();
    // The select only has to succeed; a group without a row still goes on to be written.
    if (!sql.run(QStringLiteral("SELECT 1 FROM MAS_USERGROUP WHERE M_CODE = ?") + hold, {group}))
        return fail(sql.lastErrorText());
    QSet<QString> stored;
    if (!readCodes(group, &stored))
        return fail(m_errorText);
    // The check applies only when this same group was last read or saved here. For example, read A
    // gives {X,Y}, another workstation then saves {X}, and this save finds {X} ≠ {X,Y}, so it
    // rolls back with kRowChangedElsewhere.
    if (group == m_readGroup && stored != m_readCodes)
        return fail(Table::kRowChangedElsewhere);
    show(kWriting);
    QSet<QString> saved;
    // All of the group's rows are replaced rather than compared, so rights no longer held
    // disappear.
    if (!sql.run(QStringLiteral("DELETE FROM MAS_USERGROUPACCESS WHERE M_CODE = ?"), {group}))
        return fail(sql.lastErrorText());
    for (const HeldRights &page : held) {
        show(writingText(page.page));
        for (const AccessRight &right : page.rights) {
            if (!sql.insert(QStringLiteral("MAS_USERGROUPACCESS"),
                            {{MAS_USERGROUPACCESS::M_CODE, group},
                             {MAS_USERGROUPACCESS::M_ACCESS, right.code},
                             {MAS_USERGROUPACCESS::M_ACCESSDESC, right.caption}}))
                return fail(sql.lastErrorText());
            saved.insert(right.code);
        }
    }
    // The stamp is written inside the same transaction, so the rows and the stamp commit together
    // or not at all.
    if (!stampFile(sql, kFileCode))
        return fail(sql.lastErrorText());
    if (!transaction.commit())
        return fail(transaction.errorText());
    m_errorText.clear();
    m_readGroup = group;
    // What was just written becomes the baseline, so a second save of the same group from here is
    // not refused.
    m_readCodes = saved;
    return true;
}

QString GroupRights::readingText(const QString &page) {
    return QStringLiteral("...Read ") + RightsPages::statusName(page) + QStringLiteral("...");
}

QString GroupRights::writingText(const QString &page) {
    // The one page without inner pages is written last and named with a blank before the dots.
    const QString end = page == kAccountingLink ? QStringLiteral(" ...") : QStringLiteral("...");
    return QStringLiteral("...Write ") + RightsPages::statusName(page) + end;
}

QStringList GroupRights::editorRights() {
    // The Group Access window's code together with the master-file change right.
    return {UserWindows::groupAccess().accessCode, MasterFile::kChangeRight};
}
