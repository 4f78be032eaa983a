#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The links of one user to brands, categories, groups or departments (MAS_USER_LINK), as the
// link dialog lists and writes them. Each entry reads "code ( description )".
class UserLinks {
public:
    static const QString kDetailsText; // the "User Link Details" note

    // "None", "Brand", "Category", "Group", "Department": the "Link To" list, by M_LINK.
    static const QStringList &kindNames();
    // "MAS_BRAND" … "MAS_DEPARTMENT" for kinds 1 to 4; empty otherwise.
    static QString tableOf(int kind);
    static QString entry(const QString &code, const QString &description);
    // The code of an entry: its text before " ( ".
    static QString codeOf(const QString &entry);

    UserLinks(QSqlDatabase db, const QString &userCode, int kind);

    // The user's links in their order; a code no longer in the kind's table shows "code ( )".
    // Then every other code of the table, sorted. False with lastErrorText().
    bool read(QStringList *destination, QStringList *source);
    // Replaces the user's links with the entries, in their order, all in one transaction.
    bool save(const QStringList &destination);
    QString lastErrorText() const { return m_errorText; }

private:
    QSqlDatabase m_db;
    QString m_userCode;
    int m_kind;
    QString m_errorText;
};
