/*
 * check opens the installed store, finds the user, applies the log-on's refusal rules at the
 * current time, requires each requested right among the group's access codes, then builds the link
 * filter; every failure prints and sets the exit code. sectionOf finds a listing's window access
 * code, and title reuses the log-on's format.
 */
#include "cli/CommandUser.h"

#include "cli/ConsoleMessages.h"
#include "core/TimeNumber.h"
#include "data/DatabaseConnection.h"
#include "data/SqlRunner.h"
#include "shell/LogOnCheck.h"
#include "shell/LogOnValues.h"
#include "shell/UserDirectory.h"
#include "shell/WindowCatalogue.h"

#include <QSet>
#include <QSqlQuery>

std::optional<CommandUser> CommandUser::check(const QString &home, const QString &userCode,
                                              const QStringList &rights, int *exitCode) {
    ConsoleMessages messages;
    // Prints the text, records the exit code and returns an empty result, so each refusal is one
    // return.
    const auto refuse = [&](int code, const QString &text) {
        messages.error(text);
        *exitCode = code;
        return std::nullopt;
    };
    DatabaseConnection connection(QStringLiteral("CoCommandUserDB"), DatabaseAlias::QuorApp,
                                  DatabaseSettings::installed(home));
    if (!connection.isOpen())
        return refuse(1, connection.errorText());
    UserDirectory users(connection.database());
    const std::optional<UserRecord> user = users.find(userCode);
    // A log-on refusal below gives 2, but 1 when reading the user's data left an error, since that
    // is a store failure.
    if (!user)
        return refuse(1, users.lastError().isEmpty()
                             ? QStringLiteral("There is no user %1.").arg(userCode)
                             : users.lastError());
    // Whoever the log-on would turn away at this hour runs nothing here either.
    if (const std::optional<Refusal> refusal =
            LogOnCheck::refusalOf(*user, users, currentTimeNumber()))
        return refuse(users.lastError().isEmpty() ? 2 : 1,
                      QStringLiteral("User %1 may not log on: %2").arg(userCode, refusal->text));
    SqlRunner sql(connection.database());
    // A set, so duplicate access rows count once.
    QSet<QString> held;
    if (!sql.forEachRow(QStringLiteral("SELECT M_ACCESS FROM MAS_USERGROUPACCESS WHERE M_CODE = ?"),
                        {user->groupCode},
                        [&held](const QSqlQuery &row) { held.insert(row.value(0).toString()); }))
        return refuse(1, sql.lastErrorText());
    // The first right the group lacks, in the order given, stops the check; an empty list passes.
    for (const QString &right : rights) {
        if (!held.contains(right))
            return refuse(2, QStringLiteral("User %1 may not do this: the group %2 lacks the "
                                            "right %3 that it needs in the program.")
                                 .arg(userCode, user->groupCode, right));
    }
    const QStringList linkCodes = users.linkCodes(userCode);
    if (!users.lastError().isEmpty())
        return refuse(1, users.lastError());
    return CommandUser{user->code, user->name, user->groupCode,
                       LinkFilter::build(user->linkKind, linkCodes)};
}

// Document names are matched first across the whole catalogue; the table fallback runs only when
// no name matches.
QString CommandUser::sectionOf(const ListingDocument &document) {
    for (const WindowDescriptor &window : WindowCatalogue::windows()) {
        if (window.listingDocument == document.name ||
            window.otherListingDocuments.contains(document.name))
            return window.accessCode;
    }
    // Listings of their own (the stock window's) belong to the window of their table.
    for (const WindowDescriptor &window : WindowCatalogue::windows()) {
        if (window.table == document.table)
            return window.accessCode;
    }
    return {};
}

// Only the user fields are filled; the log-on values format them.
QString CommandUser::title() const {
    LogOnValues logOn;
    logOn.userCode = code;
    logOn.userName = name;
    logOn.groupCode = groupCode;
    return logOn.userTitle();
}
