/*
 * Builds the "User By Group" listing: its document entry and the rows it prints. listingRows()
 * takes every non-blob column of MAS_USER from the table catalogue and selects them from a
 * filtered set of users. It left-joins each user's group to add the group's two descriptions, and
 * it passes captions for the report's headings.
 */
#include "masters/users/UserListings.h"

#include "columns/MAS_USER.h"
#include "data/TableCatalogue.h"
#include "data/report/SqlRowSource.h"

const QString UserByGroupListing::kDocument = QStringLiteral("User By Group");
const QString UserByGroupListing::kGroupDesc = QStringLiteral("M_GROUP_DESC");
const QString UserByGroupListing::kGroupOtherDesc = QStringLiteral("M_GROUP_ODESC");

ListingDocument UserByGroupListing::document() {
    // The same name serves as both the document's name and its template's name.
    return {.name = kDocument, .templateName = kDocument, .table = QStringLiteral("MAS_USER")};
}

UserByGroupListing::UserByGroupListing(const QSqlDatabase &database, const BoundSql &userFilter)
    : m_database(database), m_userFilter(userFilter) {}

std::unique_ptr<ReportRowSource> UserByGroupListing::listingRows() {
    const TableDef *users = TableCatalogue::instance().table(QStringLiteral("MAS_USER"));
    QStringList columns;
    QHash<QString, QString> captions{{kGroupDesc, QStringLiteral("Group Description")},
                                     {kGroupOtherDesc, QStringLiteral("Group Other Description")}};
    // Blob columns are left out of the select. A column's first caption heads it, keyed by its
    // upper-cased name.
    for (const ColumnDef &column : users->columns) {
        if (column.type == ColumnType::BinaryBlob)
            continue;
        columns.append(column.name);
        if (!column.captions.isEmpty())
            captions.insert(column.name.toUpper(), column.captions.first());
    }
    // The window's filter names the users' columns alone, so it filters them before the join.
    QString statement = QStringLiteral("SELECT U.") + columns.join(QStringLiteral(", U.")) +
                        QStringLiteral(", G.M_DESC AS ") + kGroupDesc +
                        QStringLiteral(", G.M_ODESC AS ") + kGroupOtherDesc +
                        QStringLiteral(" FROM (SELECT ") + columns.join(QStringLiteral(", ")) +
                        QStringLiteral(" FROM MAS_USER");
    // With no filter, the inner select reads every user. The filter's bound values go to the row
    // source as they are, since its text holds the only placeholders.
    if (!m_userFilter.isEmpty())
        statement += QStringLiteral(" WHERE ") + m_userFilter.text;
    // A LEFT JOIN keeps a user whose group row is gone, with null descriptions. Sorting by group
    // and then by code keeps each group's users together.
    statement += QStringLiteral(") U LEFT JOIN MAS_USERGROUP G ON G.M_CODE = U.") +
                 MAS_USER::M_USERGROUP + QStringLiteral(" ORDER BY U.") + MAS_USER::M_USERGROUP +
                 QStringLiteral(", U.") + MAS_USER::M_CODE;
    return std::make_unique<SqlRowSource>(m_database, statement, m_userFilter.values, captions);
}
