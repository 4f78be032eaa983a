/*
 * Gathers every module's window descriptors and builds from them, lazily and once each through
 * function-local statics, the tree-ordered window list, the rights in editor order and the listing
 * documents. windows() sorts by the section order of sections() and then by position. rights()
 * walks RightsPages::all() page by page and merges each page's window rights with the other rights
 * the modules declare. listingDocuments() takes each window's listing fields and adds the stock
 * and promotion documents. find and listingDocument search linearly and return pointers into these
 * static lists, which live as long as the program.
 */
#include "shell/WindowCatalogue.h"

#include "data/master/MaintenanceRights.h"
#include "data/report/ListingRights.h"
#include "masters/classification/ClassificationWindows.h"
#include "masters/pos/PosWindows.h"
#include "masters/pricing/PricingWindows.h"
#include "masters/size/SizeWindows.h"
#include "masters/store/StoreWindows.h"
#include "masters/supplier/SupplierWindows.h"
#include "masters/terminal/TerminalWindows.h"
#include "masters/users/RightsPages.h"
#include "masters/users/UserWindows.h"
#include "masters/voucher/VoucherWindows.h"
#include "promotion/PromotionListings.h"
#include "promotion/PromotionWindows.h"
#include "shell/ShellRights.h"
#include "stock/StockWindows.h"
#include "stock/listing/StockListingKind.h"

#include <algorithm>

namespace {

// Every module's windows. A new module adds its list here; a new window of a module only its
// descriptor.
QList<WindowDescriptor> moduleWindows() {
    return StoreWindows::descriptors() + TerminalWindows::descriptors() +
           UserWindows::descriptors() + PosWindows::descriptors() + PricingWindows::descriptors() +
           SupplierWindows::descriptors() + ClassificationWindows::descriptors() +
           SizeWindows::descriptors() + StockWindows::descriptors() +
           PromotionWindows::descriptors() + VoucherWindows::descriptors();
}

// Index of a section code in sections(), the primary sort key. An unknown code fails the assertion
// in debug builds; in release builds it yields sections().size(), so such a window sorts after all
// others.
int sectionIndex(const QString &code) {
    const QList<TreeSection> &sections = WindowCatalogue::sections();
    const auto found =
        std::find_if(sections.begin(), sections.end(),
                     [&](const TreeSection &section) { return section.code == code; });
    Q_ASSERT(found != sections.end()); // a window names a section of the tree
    return int(found - sections.begin());
}

// One page's rights in display order: by position; at one position a window's own right and its
// inner rights first, then the other rights as declared.
QList<PlacedRight> pageRights(const RightsPage &page) {
    // Tier 0 marks a window's own and inner rights, tier 1 the other rights: a window at position
    // 2 and an other right declared at 2 sort as (2,0) then (2,1).
    struct Candidate {
        int position;
        int tier;
        PlacedRight placed;
    };
    QList<Candidate> candidates;
    // Only pages of the File Maintenance family take window rights, matched by section code in
    // subPage; every other page gets only other rights.
    if (page.page == MenuSection::kFamily) {
        for (const WindowDescriptor &window : WindowCatalogue::windows()) {
            if (window.section != page.subPage)
                continue;
            // A window's own right and all its inner rights share the window's place.
            const RightPlace place{page.page, page.subPage, window.position};
            candidates.append({window.position, 0, {place, window.right()}});
            for (const AccessRight &inner : window.innerRights)
                candidates.append({window.position, 0, {place, inner}});
        }
    }
    for (const PlacedRight &placed : WindowCatalogue::otherRights()) {
        if (placed.place.page == page.page && placed.place.subPage == page.subPage)
            candidates.append({placed.place.position, 1, placed});
    }
    // stable_sort keeps declaration order among candidates with equal position and tier.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate &a, const Candidate &b) {
                         return std::pair(a.position, a.tier) < std::pair(b.position, b.tier);
                     });
    QList<PlacedRight> rights;
    for (Candidate &candidate : candidates) {
        // Declared positions only order the candidates; they are then renumbered from 1 on the
        // page, so declared positions 2, 2 and 5 become 1, 2 and 3.
        candidate.placed.place.position = int(rights.size()) + 1;
        rights.append(candidate.placed);
    }
    return rights;
}

} // namespace

const QString WindowCatalogue::kFamilyCaption = QStringLiteral("File Maintenance");

const QList<TreeSection> &WindowCatalogue::sections() {
    using namespace MenuSection;
    // This order is the tree's section order that windows() sorts by.
    static const QList<TreeSection> sections{
        {kStoreSetup, QStringLiteral("Store Setup"), 1},
        {kTerminalSetting, QStringLiteral("Terminal Setting"), 5},
        {kSecurityLevel, QStringLiteral("Security Level"), 8},
        {kPosMaintenance, QStringLiteral("POS Maintenance"), 12},
        {kDataEntry, QStringLiteral("Data Entry"), 19},
    };
    return sections;
}

const QList<WindowDescriptor> &WindowCatalogue::windows() {
    static const QList<WindowDescriptor> windows = [] {
        QList<WindowDescriptor> all = moduleWindows();
        // The comparator calls sectionIndex, which reads sections(), so that static is set up on
        // first need.
        std::sort(all.begin(), all.end(), [](const WindowDescriptor &a, const WindowDescriptor &b) {
            return std::pair(sectionIndex(a.section), a.position) <
                   std::pair(sectionIndex(b.section), b.position);
        });
        return all;
    }();
    return windows;
}

const WindowDescriptor *WindowCatalogue::find(int windowNumber) {
    for (const WindowDescriptor &window : windows()) {
        if (window.number == windowNumber)
            return &window;
    }
    return nullptr;
}

const QList<PlacedRight> &WindowCatalogue::otherRights() {
    // The three lists are joined in this order, which is the declared order that decides ties
    // between other rights at one position.
    static const QList<PlacedRight> rights = ListingRights::placedRights() +
                                             MaintenanceRights::placedRights() +
                                             ShellRights::placedRights();
    return rights;
}

const QList<PlacedRight> &WindowCatalogue::rights() {
    // Uses windows() and otherRights() through pageRights, building both on first use.
    static const QList<PlacedRight> rights = [] {
        QList<PlacedRight> all;
        for (const RightsPage &page : RightsPages::all())
            all += pageRights(page);
        return all;
    }();
    return rights;
}

const QList<ListingDocument> &WindowCatalogue::listingDocuments() {
    static const QList<ListingDocument> documents = [] {
        QList<ListingDocument> all;
        for (const WindowDescriptor &window : windows()) {
            // A window without its own listing document still adds its other documents; those
            // share the window's table and value names but leave rowsStatement unset.
            if (!window.listingDocument.isEmpty())
                all.append({.name = window.listingDocument,
                            .templateName = window.listingDocument,
                            .table = window.table,
                            .rowsStatement = window.listingRows,
                            .valueNames = window.listingNames});
            for (const QString &other : window.otherListingDocuments)
                all.append({.name = other,
                            .templateName = other,
                            .table = window.table,
                            .valueNames = window.listingNames});
        }
        all += StockListings::documents();         // the stock window's print offers these
        all += PromotionListings::lineDocuments(); // and the promotion menu's these
        return all;
    }();
    return documents;
}

const ListingDocument *WindowCatalogue::listingDocument(const QString &name) {
    // The first document with the name wins, so a name repeated across windows resolves to the
    // earliest in tree order.
    for (const ListingDocument &document : listingDocuments()) {
        if (document.name == name)
            return &document;
    }
    return nullptr;
}
