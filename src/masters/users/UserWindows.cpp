/*
 * Describes the three windows of the security-level menu section: user groups, group access and
 * users. They are numbered 9 to 11 and placed at positions 1 to 3 in that order. Each descriptor
 * is a function-local static built on its first call. descriptors() copies all three into a list
 * in menu order.
 */
#include "masters/users/UserWindows.h"

#include "masters/users/UserListings.h"

const WindowDescriptor &UserWindows::userGroup() {
    static const WindowDescriptor window{.number = 9,
                                         .accessCode = QStringLiteral("USERGR"),
                                         .caption = QStringLiteral("User Group"),
                                         .section = MenuSection::kSecurityLevel,
                                         .position = 1,
                                         .table = QStringLiteral("MAS_USERGROUP"),
                                         .fileCode = QStringLiteral("USERGR"),
                                         .listingDocument = QStringLiteral("User Group")};
    return window;
}

// The rights editor lists the groups; what it saves is stamped by the editor itself.
const WindowDescriptor &UserWindows::groupAccess() {
    // Unlike the other two windows, this one sets no fileCode and no listing document.
    static const WindowDescriptor window{.number = 10,
                                         .accessCode = QStringLiteral("GROUPA"),
                                         .caption = QStringLiteral("Group Access"),
                                         .section = MenuSection::kSecurityLevel,
                                         .position = 2,
                                         .table = QStringLiteral("MAS_USERGROUP")};
    return window;
}

const WindowDescriptor &UserWindows::user() {
    // The extra listing is named through UserByGroupListing::kDocument, so the window and the
    // listing share one string.
    static const WindowDescriptor window{.number = 11,
                                         .accessCode = QStringLiteral("USERXX"),
                                         .caption = QStringLiteral("User"),
                                         .section = MenuSection::kSecurityLevel,
                                         .position = 3,
                                         .table = QStringLiteral("MAS_USER"),
                                         .fileCode = QStringLiteral("USERXX"),
                                         .listingDocument = QStringLiteral("User"),
                                         .otherListingDocuments = {UserByGroupListing::kDocument}};
    return window;
}

QList<WindowDescriptor> UserWindows::descriptors() {
    // Each call returns fresh copies of the three static descriptors.
    return {userGroup(), groupAccess(), user()};
}
