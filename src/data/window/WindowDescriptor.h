#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// A right the group-access editor offers: a six-character code a user group holds or not.
struct AccessRight {
    QString code;
    QString caption;
    bool restricting = false; // holding it takes something away; the administrator goes without
};

// Where a right shows in the group-access editor: its top page, its inner page and its place
// there. Rights on one inner page show by position; a window's own right and the rights of its
// inner pages come before other rights of the same position, which keep their declared order.
struct RightPlace {
    QString page;
    QString subPage;  // empty on a page without inner pages
    int position = 0; // on a page of the menu tree: the position of the window it follows
};

// A right that guards no window of the tree, with its place.
struct PlacedRight {
    RightPlace place;
    AccessRight right;
};

// Everything about a window of the main window's tree that is not a widget: the menu entry that
// opens it, the right that guards it, and what it maintains and prints. Declared once, by the
// module that owns the window; the menu rows, the installed rights, the listing documents and
// the window factories are all built from it.
struct WindowDescriptor {
    int number = 0;                 // the tree entry's M_IMAGE; opening the entry opens this window
    QString accessCode;             // the entry's M_NCODE and the right that guards the window
    QString caption;                // the entry's and the window's caption
    QString section;                // the menu section it is listed in, also its page of rights
    int position = 0;               // its place in the section, from 1
    QString rightCaption;           // the rights editor's caption when it differs from the caption
    QList<AccessRight> innerRights; // rights inside the window, listed right after its own

    // Empty while the window is not built.
    QString table;           // the table it maintains
    QString fileCode;        // MAS_DATE_UPDATE.M_FILE stamped after every post
    QString listingDocument; // the document its print button lists, also its layout's base name
    QStringList otherListingDocuments; // further documents its print offers, of the same table
    // The statement whose rows the listing prints, when they are not the table's rows as the
    // window shows them (a listing grouped under another table's rows). Fixed text, no values.
    QString listingRows;
    // Coded columns its listings print by name, as its grid shows them: column, code, name.
    QHash<QString, QHash<QString, QString>> listingNames;

    AccessRight right() const {
        return {accessCode, rightCaption.isEmpty() ? caption : rightCaption};
    }
};

// The main window's tree: one family whose code is also the rights page of its windows, and its
// sections, whose codes are also the inner pages of that rights page.
namespace MenuSection {
inline const QString kFamily = QStringLiteral("FM");
inline const QString kStoreSetup = QStringLiteral("SS");
inline const QString kTerminalSetting = QStringLiteral("TS");
inline const QString kSecurityLevel = QStringLiteral("SL");
inline const QString kPosMaintenance = QStringLiteral("PM");
inline const QString kDataEntry = QStringLiteral("DE");
} // namespace MenuSection
