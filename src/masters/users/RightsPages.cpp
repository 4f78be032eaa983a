/*
 * Lists the pages of the group-access editor and looks up the captions of their tabs. all() builds
 * the page list once, on its first call, and returns that same list every time after. The caption
 * functions search a fixed table in which a null inner page stands for the top page itself. They
 * return an empty string when no entry matches.
 */
#include "masters/users/RightsPages.h"

#include "data/window/WindowDescriptor.h"

const QList<RightsPage> &RightsPages::all() {
    using namespace MenuSection;
    // The lambda runs only on the first call; the static list it fills is then shared by every
    // caller for the life of the program.
    static const QList<RightsPage> pages = [] {
        // Top pages of the chain's other programs with their inner pages.
        const QList<std::pair<QString, QStringList>> others{
            {QStringLiteral("SI"), {"AR", "AP", "PP", "SP", "OT"}},
            {QStringLiteral("OR"), {"SJ", "SA", "SE", "MI"}},
            {QStringLiteral("FP"), {"PF", "XZ", "SR", "TR", "RC", "CU", "OT"}},
            {QStringLiteral("AR"), {"EN", "MA", "PR", "RP", "OT"}},
        };
        // Rights every program shares, then this program's own: one inner page per section of
        // the menu tree and the "Others" page.
        QList<RightsPage> result{{QStringLiteral("AS"), QStringLiteral("MS")},
                                 {QStringLiteral("AS"), QStringLiteral("MR")},
                                 {kFamily, kStoreSetup},
                                 {kFamily, kTerminalSetting},
                                 {kFamily, kSecurityLevel},
                                 {kFamily, kPosMaintenance},
                                 {kFamily, kDataEntry},
                                 {kFamily, QStringLiteral("OT")}};
        // Pages are appended in the order listed, so SI's five inner pages come before OR's four,
        // then FP's seven and AR's five. That adds 21 pages after the eight above.
        for (const auto &[page, subPages] : others) {
            for (const QString &subPage : subPages)
                result.append({page, subPage});
        }
        // AL comes last, with an empty inner page. That empty value is what makes captionOf match
        // AL's entry with a null subPage.
        result.append({QStringLiteral("AL"), QString()});
        return result;
    }();
    return pages;
}

namespace {

struct Caption {
    const char *page;
    const char *subPage; // null for the top page itself
    const char *caption;
};

// Each top page has one entry with a null subPage, and each inner page has its own entry.
// captionOf returns the first match, so if a pair were listed twice, the earlier caption would
// win.
const Caption kCaptions[] = {
    {"AS", nullptr, "All Sharing"},
    {"AS", "MS", "Main Office / Stock Inventory"},
    {"AS", "MR", "Main Office / Stock Inventory / Office Reporter"},
    {"FM", nullptr, "Main Office "},
    {"FM", "OT", "Others"},
    {"SI", nullptr, "Stock Inventory"},
    {"SI", "AR", "Stock AR Entry"},
    {"SI", "AP", "Stock AP Entry"},
    {"SI", "PP", "Period Processing"},
    {"SI", "SP", "Sales Posting"},
    {"SI", "OT", "Others"},
    {"OR", nullptr, "Office Reporter"},
    {"OR", "SJ", "Stock Journals"},
    {"OR", "SA", "Stock Analysis"},
    {"OR", "SE", "Screen Enquiry"},
    {"OR", "MI", "Miscellaneous"},
    {"FP", nullptr, "Front POS"},
    {"FP", "PF", "POS Functions"},
    {"FP", "XZ", "X/Z Report"},
    {"FP", "SR", "Sales Report"},
    {"FP", "TR", "Transaction"},
    {"FP", "RC", "Receipt"},
    {"FP", "CU", "Customization"},
    {"FP", "OT", "Others"},
    {"AR", nullptr, "AR System"},
    {"AR", "EN", "A/R Entry"},
    {"AR", "MA", "Maintenance"},
    {"AR", "PR", "Processing"},
    {"AR", "RP", "Reporting"},
    {"AR", "OT", "Others"},
    {"AL", nullptr, "Accounting Link"},
};

QString captionOf(const QString &page, const QString &subPage) {
    for (const Caption &entry : kCaptions) {
        // A null subPage matches only an empty inner page. So pageCaption("SI") gives "Stock
        // Inventory", while subPageCaption("SI", "AR") gives "Stock AR Entry".
        if (page == QLatin1String(entry.page) &&
            (entry.subPage ? subPage == QLatin1String(entry.subPage) : subPage.isEmpty()))
            return QString::fromLatin1(entry.caption);
    }
    // A page and inner page with no entry yield an empty string, not an error.
    return {};
}

} // namespace

QString RightsPages::pageCaption(const QString &page) {
    return captionOf(page, {});
}

QString RightsPages::subPageCaption(const QString &page, const QString &subPage) {
    return captionOf(page, subPage);
}

// Trimming removes the caption's outer spaces, so the "FM" entry "Main Office " reads "Main
// Office" in status texts.
QString RightsPages::statusName(const QString &page) {
    return pageCaption(page).trimmed();
}
