#pragma once

#include "data/report/ListingDocument.h"
#include "data/report/ListingMaster.h"
#include "data/table/BoundSql.h"

#include <QSqlDatabase>

// "User By Group": the users grouped under their group, each group headed by its code,
// description and other description. The users are the user window's (its filter, when it has
// one), in the order of their group and code; a user whose group is gone prints under its code.
class UserByGroupListing : public ListingMaster {
public:
    static const QString kDocument;  // "User By Group"
    static const QString kGroupDesc; // the group's description among the users' columns
    static const QString kGroupOtherDesc;

    static ListingDocument document();

    explicit UserByGroupListing(const QSqlDatabase &database, const BoundSql &userFilter = {});

    QString caption() const override { return QStringLiteral("User"); }
    std::unique_ptr<ReportRowSource> listingRows() override;
    void freezeDisplay() override {}
    void releaseDisplay() override {}

private:
    QSqlDatabase m_database;
    BoundSql m_userFilter;
};
