#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>

class MenuCaptions;

// One node of the main window's tree: a family, a section or an entry.
struct MenuNode {
    QString code;        // the row's M_CODE
    QString description; // the row's M_DESC, before translation
    QString caption;
    int icon = 0;
    int windowNumber = 0; // the row's M_IMAGE; opening a number without a window does nothing
    QList<MenuNode> children;
};

// Builds the tree of one family from MAS_FILETYPE1, MAS_FILETYPE2 and MAS_FILETYPE3.
class MenuTree {
public:
    static constexpr int kEntryIcon = 61;

    struct Rules {
        // Whether the group may see the entry of this access code.
        std::function<bool(const QString &accessCode)> showsEntry;
        // Setup.ini ATTRIBUTE_SIZE is "T": the attribute-and-size entry (SIZEXX) is offered.
        bool attributeSize = false;
    };

    // The family's root nodes with their sections (always shown) and the entries the rules let
    // through; false with the engine's text when the rows cannot be read.
    static bool build(QSqlDatabase db, const QString &family, const Rules &rules,
                      const MenuCaptions &captions, QList<MenuNode> *roots, QString *errorText);
};
