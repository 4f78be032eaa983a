#pragma once

#include "data/report/ListingDocument.h"
#include "data/window/WindowDescriptor.h"

#include <QList>
#include <QString>

// A section of the main window's tree.
struct TreeSection {
    QString code;
    QString caption;
    int icon = 0; // also its window number: sections take numbers no window uses
};

// Every window of the main window's tree, gathered from the modules that own them, and what is
// built from them: the tree's rows, the rights in the group-access editor's order and the
// listing documents. Every window is a single instance.
class WindowCatalogue {
public:
    static const QString kFamilyCaption; // "File Maintenance"

    static const QList<TreeSection> &sections();
    // In tree order: by section, then by position.
    static const QList<WindowDescriptor> &windows();
    // Null for a number without a window (a family or section node).
    static const WindowDescriptor *find(int windowNumber);

    // The rights that guard no window of the tree, placed as their modules declare them.
    static const QList<PlacedRight> &otherRights();
    // Every right the installation offers, page by page in display order; a right's position is
    // its place on its inner page, counted from 1.
    static const QList<PlacedRight> &rights();

    static const QList<ListingDocument> &listingDocuments();
    static const ListingDocument *listingDocument(const QString &name);
};
