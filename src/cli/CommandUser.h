#pragma once

#include "data/master/LinkFilter.h"
#include "data/report/ListingDocument.h"

#include <QString>
#include <QStringList>

#include <optional>

// The user a command of the tool runs as (--user). Scheduled jobs have nobody to type a
// password, so none is asked; but the user must exist and pass every other check of the log-on
// (active, within the hours of work, not of a supplier group), and the user's group must hold
// the rights the same action needs in the program. A linked user's listings and exports
// hold only the items the user sees.
struct CommandUser {
    QString code;
    QString name;
    QString groupCode;
    LinkFilter link;

    // The user of the program folder's store; empty after the reason was printed, with the
    // tool's exit code in *exitCode: 2 for a user refused, 1 when the store could not be read.
    static std::optional<CommandUser> check(const QString &home, const QString &userCode,
                                            const QStringList &rights, int *exitCode);
    // The section right of the window whose print lists the document, or else of the window
    // of its table; empty when there is none.
    static QString sectionOf(const ListingDocument &document);
    // "* [ group ] name *", as the listings print the user.
    QString title() const;
};
