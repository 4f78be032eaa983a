/*
 * Reads and writes one user's links to brands, categories, groups or departments. The link kind,
 * an M_LINK number, chooses the table whose codes are offered through tableOf. Each code passes
 * through the dialog as the text "code ( description )", which entry() builds and codeOf() cuts
 * back to the code. read() fills the linked and unlinked lists from that table and MAS_USER_LINK,
 * and save() rewrites the user's link rows in one transaction. When either fails, it leaves the
 * error text for lastErrorText().
 */
#include "masters/users/UserLinks.h"

#include "columns/MAS_USER_LINK.h"
#include "data/SqlRunner.h"
#include "data/table/Transaction.h"

#include <QHash>
#include <QSqlQuery>

const QString UserLinks::kDetailsText =
    QStringLiteral("User With Link Is Not Allow To Enter The Following Functions :-\r\n"
                   "\r\n"
                   "Quorvel POS Office Reporter\r\n"
                   "1) Miscellaneous\r\n"
                   "   - Stock On Offer Listing\r\n"
                   "\r\n"
                   "Quorvel Stock Inventory\r\n"
                   "1) Stock Take\r\n"
                   "   - Preparation\r\n"
                   "2) Period Processing\r\n"
                   "   - Month End\r\n"
                   "   - Year End\r\n"
                   "3) Sales Posting\r\n"
                   "   - Sales Update");

namespace {

// codeOf splits on kOpen, so a code that itself contained " ( " would be cut short.
const QString kOpen = QStringLiteral(" ( ");
const QString kClose = QStringLiteral(" )");

} // namespace

const QStringList &UserLinks::kindNames() {
    static const QStringList names{QStringLiteral("None"), QStringLiteral("Brand"),
                                   QStringLiteral("Category"), QStringLiteral("Group"),
                                   QStringLiteral("Department")};
    return names;
}

QString UserLinks::tableOf(int kind) {
    static const QStringList tables{QStringLiteral("MAS_BRAND"), QStringLiteral("MAS_CATEGORY"),
                                    QStringLiteral("MAS_GROUP"), QStringLiteral("MAS_DEPARTMENT")};
    // Kind 0 ("None") and any number outside 1 to 4 give an empty name, which read() takes as
    // nothing to list. Kind 2, for example, gives MAS_CATEGORY.
    return kind >= 1 && kind <= 4 ? tables.at(kind - 1) : QString();
}

QString UserLinks::entry(const QString &code, const QString &description) {
    // entry("B01", "Brand X") gives "B01 ( Brand X )".
    return code + kOpen + description + kClose;
}

QString UserLinks::codeOf(const QString &entry) {
    const qsizetype end = entry.indexOf(kOpen);
    // Text without " ( " comes back whole, and "B01 ( Brand X )" gives "B01".
    return end < 0 ? entry : entry.left(end);
}

UserLinks::UserLinks(QSqlDatabase db, const QString &userCode, int kind)
    : m_db(db), m_userCode(userCode), m_kind(kind) {}

bool UserLinks::read(QStringList *destination, QStringList *source) {
    // Both lists are emptied first, so after a failure or for an unlinked kind the caller sees
    // them empty.
    destination->clear();
    source->clear();
    const QString table = tableOf(m_kind);
    if (table.isEmpty())
        return true;
    SqlRunner sql(m_db);
    QHash<QString, QString> descriptions;
    QStringList codes;
    // The table name comes from the fixed list above, never from outside.
    if (!sql.forEachRow(QStringLiteral("SELECT M_CODE, M_DESC FROM ") + table +
                            QStringLiteral(" ORDER BY M_CODE"),
                        {}, [&](const QSqlQuery &query) {
                            // Codes are trimmed so they match the trimmed codes read from the link
                            // rows below. Descriptions keep their spaces.
                            const QString code = query.value(0).toString().trimmed();
                            codes.append(code);
                            descriptions.insert(code, query.value(1).toString());
                        })) {
        m_errorText = sql.lastErrorText();
        return false;
    }
    QStringList linked;
    // The filter is on the user only, not on the kind, so rows of every M_LINK come back, ordered
    // by kind and then by code.
    if (!sql.forEachRow(
            QStringLiteral(
                "SELECT M_CODE FROM MAS_USER_LINK WHERE M_USER = ? ORDER BY M_LINK, M_CODE"),
            {m_userCode},
            [&](const QSqlQuery &query) { linked.append(query.value(0).toString().trimmed()); })) {
        m_errorText = sql.lastErrorText();
        return false;
    }
    // A linked code that is missing from the table still shows, as "code ( )". save() then writes
    // that code back, because codeOf cuts it from the entry.
    for (const QString &code : linked) {
        destination->append(descriptions.contains(code) ? entry(code, descriptions.value(code))
                                                        : code + QStringLiteral(" ( )"));
    }
    // Every table code that is not linked goes to the source list, which is then sorted as text.
    for (const QString &code : codes) {
        if (!linked.contains(code))
            source->append(entry(code, descriptions.value(code)));
    }
    source->sort();
    return true;
}

bool UserLinks::save(const QStringList &destination) {
    SqlRunner sql(m_db);
    // The delete and every insert share this transaction, so any failure restores the user's
    // previous links.
    Transaction transaction(m_db);
    bool written =
        sql.run(QStringLiteral("DELETE FROM MAS_USER_LINK WHERE M_USER = ?"), {m_userCode});
    // The loop stops at the first failed insert, and written carries that failure to the rollback
    // below. An empty list leaves the user with no links at all.
    for (qsizetype i = 0; written && i < destination.size(); ++i) {
        written = sql.insert(QStringLiteral("MAS_USER_LINK"),
                             {{MAS_USER_LINK::M_USER, m_userCode},
                              {MAS_USER_LINK::M_LINK, m_kind},
                              {MAS_USER_LINK::M_CODE, codeOf(destination.at(i))}});
    }
    if (!written) {
        m_errorText = sql.lastErrorText();
        transaction.rollback();
        return false;
    }
    // A failed commit reports the transaction's own error text, not the SQL runner's.
    if (!transaction.commit()) {
        m_errorText = transaction.errorText();
        return false;
    }
    m_errorText.clear();
    return true;
}
