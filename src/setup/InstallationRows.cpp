/*
 * Writes the rows a new installation needs: the menu tree taken from the window catalogue, the
 * access rights, the ADMIN group with its rights and, if a password hash is given, the ADMIN user.
 * Each row is inserted only when its key columns are not yet present, so a later run adds just
 * what is missing and leaves existing rows as they are. All inserts go through one RowAdder, which
 * holds a single reused query, the count of inserted rows and the last error text. install runs
 * the steps in one set-up transaction, in a fixed order, and rolls back on the first failure. The
 * rights must be written before the admin group, because the group's grants are read back from
 * MAS_FILEACCESS.
 */
#include "setup/InstallationRows.h"

#include "columns/MAS_FILEACCESS.h"
#include "columns/MAS_FILETYPE1.h"
#include "columns/MAS_FILETYPE2.h"
#include "columns/MAS_FILETYPE3.h"
#include "columns/MAS_USER.h"
#include "columns/MAS_USERGROUP.h"
#include "columns/MAS_USERGROUPACCESS.h"
#include "data/SetUpTransaction.h"
#include "shell/WindowCatalogue.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace {

// The same code is the key of both the group and the user, and the user's M_USERGROUP points to
// that group through it.
const QString kAdmin = QStringLiteral("ADMIN");
const QString kAdminCaption = QStringLiteral("Administrator");

struct Field {
    QString column;
    QVariant value;
};

// Inserts rows that are not there yet, keyed by their key columns; counts what it adds and keeps
// the engine's text of the first failure.
class RowAdder {
public:
    explicit RowAdder(QSqlDatabase db) : m_query(db) {}

    // Returns true both when the row already exists and when it was inserted. Only values are
    // bound; table and column names are spliced into the SQL text. For example, key {M_TYPE2,
    // M_CODE} gives "SELECT COUNT(*) FROM MAS_FILETYPE3 WHERE M_TYPE2 = ? AND M_CODE = ?".
    bool addIfMissing(const QString &table, const QList<Field> &key, const QList<Field> &rest) {
        QStringList conditions;
        for (const Field &field : key)
            conditions << field.column + QStringLiteral(" = ?");
        if (!m_query.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                                 .arg(table, conditions.join(QStringLiteral(" AND ")))))
            return fail();
        for (const Field &field : key)
            m_query.addBindValue(field.value);
        if (!m_query.exec() || !m_query.next())
            return fail();
        // Only the key columns are compared, so an existing row keeps its own values for the rest
        // columns.
        if (m_query.value(0).toInt() > 0)
            return true;

        // The key fields come first in both the column list and the bind order, so each value
        // lands in its own column.
        const QList<Field> fields = key + rest;
        QStringList columns;
        for (const Field &field : fields)
            columns << field.column;
        QStringList placeholders(fields.size(), QStringLiteral("?"));
        if (!m_query.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(table, columns.join(QStringLiteral(", ")),
                                      placeholders.join(QStringLiteral(", ")))))
            return fail();
        for (const Field &field : fields)
            m_query.addBindValue(field.value);
        if (!m_query.exec())
            return fail();
        // Counts only real inserts. Rows found already present do not count.
        ++m_added;
        return true;
    }

    int added() const { return m_added; }
    QString errorText() const { return m_errorText; }

private:
    // Overwrites the stored text on every failure. The callers stop at the first false, so the
    // text kept belongs to that failure.
    bool fail() {
        m_errorText = m_query.lastError().text();
        return false;
    }

    QSqlQuery m_query;
    int m_added = 0;
    QString m_errorText;
};

bool addMenu(RowAdder &rows) {
    if (!rows.addIfMissing(QStringLiteral("MAS_FILETYPE1"),
                           {{MAS_FILETYPE1::M_CODE, MenuSection::kFamily}},
                           {{MAS_FILETYPE1::M_DESC, WindowCatalogue::kFamilyCaption},
                            {MAS_FILETYPE1::M_SEQ, 1},
                            {MAS_FILETYPE1::M_IMAGE, 0}}))
        return false;
    // The counter advances for sections that already exist too, so a new section's sequence is its
    // position in the catalogue, for example 3 for the third section.
    int sectionSeq = 0;
    for (const TreeSection &section : WindowCatalogue::sections()) {
        // Sections are always shown, so they carry no access code (M_NCODE stays empty).
        if (!rows.addIfMissing(QStringLiteral("MAS_FILETYPE2"),
                               {{MAS_FILETYPE2::M_CODE, section.code}},
                               {{MAS_FILETYPE2::M_DESC, section.caption},
                                {MAS_FILETYPE2::M_TYPE1, MenuSection::kFamily},
                                {MAS_FILETYPE2::M_SEQ, ++sectionSeq},
                                {MAS_FILETYPE2::M_IMAGE, section.icon}}))
            return false;
    }
    for (const WindowDescriptor &window : WindowCatalogue::windows()) {
        // Windows are keyed by section and access code together. The access code is written again
        // into M_NCODE.
        if (!rows.addIfMissing(QStringLiteral("MAS_FILETYPE3"),
                               {{MAS_FILETYPE3::M_TYPE2, window.section},
                                {MAS_FILETYPE3::M_CODE, window.accessCode}},
                               {{MAS_FILETYPE3::M_DESC, window.caption},
                                {MAS_FILETYPE3::M_SEQ, window.position},
                                {MAS_FILETYPE3::M_IMAGE, window.number},
                                {MAS_FILETYPE3::M_NCODE, window.accessCode}}))
            return false;
    }
    return true;
}

bool addAccessRights(RowAdder &rows) {
    for (const PlacedRight &placed : WindowCatalogue::rights()) {
        const RightPlace &place = placed.place;
        // An empty sub-page is stored as NULL rather than as an empty string.
        if (!rows.addIfMissing(QStringLiteral("MAS_FILEACCESS"),
                               {{MAS_FILEACCESS::M_CODE, placed.right.code}},
                               {{MAS_FILEACCESS::M_DESC, placed.right.caption},
                                {MAS_FILEACCESS::M_TYPE1, place.page},
                                {MAS_FILEACCESS::M_TYPE2,
                                 place.subPage.isEmpty() ? QVariant() : QVariant(place.subPage)},
                                {MAS_FILEACCESS::M_SEQ, place.position}}))
            return false;
    }
    return true;
}

// Rights whose presence takes something away from a group; the administrator goes without.
bool isRestricting(const QString &code) {
    // A code that is not in the catalogue, such as a right added by hand, counts as not
    // restricting, so the admin group is granted it.
    const QList<PlacedRight> &rights = WindowCatalogue::rights();
    return std::any_of(rights.begin(), rights.end(), [&](const PlacedRight &placed) {
        return placed.right.restricting && placed.right.code == code;
    });
}

struct GrantableRight {
    QString code;
    QString caption;
};

// Everything the installation offers, including rights added by hand before this run.
bool readGrantableRights(QSqlDatabase db, QList<GrantableRight> *rights, QString *errorText) {
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT M_CODE, M_DESC FROM MAS_FILEACCESS ORDER BY M_CODE"))) {
        *errorText = query.lastError().text();
        return false;
    }
    while (query.next())
        rights->append({query.value(0).toString(), query.value(1).toString()});
    return true;
}

// The group gets every right when it is created; later runs leave its rights as the
// administrators have set them.
bool addAdminGroup(RowAdder &rows, QSqlDatabase db, QString *errorText) {
    // Comparing the count before and after the insert tells whether the group was created in this
    // run.
    const int addedBefore = rows.added();
    if (!rows.addIfMissing(QStringLiteral("MAS_USERGROUP"), {{MAS_USERGROUP::M_CODE, kAdmin}},
                           {{MAS_USERGROUP::M_DESC, kAdminCaption},
                            {MAS_USERGROUP::M_SUPPLIER, QStringLiteral("F")}}))
        return false;
    if (rows.added() == addedBefore)
        return true;
    QList<GrantableRight> rights;
    if (!readGrantableRights(db, &rights, errorText))
        return false;
    for (const GrantableRight &right : rights) {
        if (isRestricting(right.code))
            continue;
        // Keyed by group and right, so a grant that is already present is skipped rather than
        // duplicated.
        if (!rows.addIfMissing(QStringLiteral("MAS_USERGROUPACCESS"),
                               {{MAS_USERGROUPACCESS::M_CODE, kAdmin},
                                {MAS_USERGROUPACCESS::M_ACCESS, right.code}},
                               {{MAS_USERGROUPACCESS::M_ACCESSDESC, right.caption}}))
            return false;
    }
    return true;
}

// No hours of work: the administrator is never refused for the time of day.
bool addAdminUser(RowAdder &rows, const QString &passwordHash) {
    return rows.addIfMissing(QStringLiteral("MAS_USER"), {{MAS_USER::M_CODE, kAdmin}},
                             {{MAS_USER::M_DESC, kAdminCaption},
                              {MAS_USER::M_USERGROUP, kAdmin},
                              {MAS_USER::M_ACTIVE, QStringLiteral("T")},
                              {MAS_USER::M_PASSWORD, passwordHash}});
}

} // namespace

// Returns false both when the user is absent and when the query fails. errorText is written only
// on failure, so it is what tells the two apart.
bool InstallationRows::adminUserExists(QSqlDatabase db, QString *errorText) {
    QSqlQuery query(db);
    if (query.prepare(QStringLiteral("SELECT COUNT(*) FROM MAS_USER WHERE M_CODE = ?"))) {
        query.addBindValue(kAdmin);
        if (query.exec() && query.next())
            return query.value(0).toInt() > 0;
    }
    if (errorText)
        *errorText = query.lastError().text();
    return false;
}

InstallationRowsResult InstallationRows::install(QSqlDatabase db,
                                                 const QString &adminPasswordHash) {
    InstallationRowsResult result;
    // If the transaction cannot start, nothing has been written, and the error text comes from
    // that call.
    if (!beginSetUpTransaction(db, &result.errorText)) {
        result.ok = false;
        return result;
    }
    RowAdder rows(db);
    QString readError;
    // The && chain stops at the first failing step. An empty hash skips creating the user but
    // still writes everything else.
    const bool written = addMenu(rows) && addAccessRights(rows) &&
                         addAdminGroup(rows, db, &readError) &&
                         (adminPasswordHash.isEmpty() || addAdminUser(rows, adminPasswordHash));
    if (!written) {
        db.rollback();
        result.ok = false;
        // readError is set only when the rights could not be read back. Every other failure leaves
        // its text in the RowAdder.
        result.errorText = readError.isEmpty() ? rows.errorText() : readError;
        return result;
    }
    if (!db.commit()) {
        result.ok = false;
        // The commit's error is taken before the rollback, which could replace lastError.
        result.errorText = db.lastError().text();
        db.rollback();
        return result;
    }
    // The count covers all tables. It is 0 on a run that found every row already present.
    result.rowsAdded = rows.added();
    return result;
}
