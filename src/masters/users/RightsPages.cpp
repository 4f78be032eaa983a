#include "masters/users/RightsPages.h"

#include "data/window/WindowDescriptor.h"

const QList<RightsPage> &RightsPages::all() {
    using namespace MenuSection;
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
        for (const auto &[page, subPages] : others) {
            for (const QString &subPage : subPages)
                result.append({page, subPage});
        }
        result.append({QStringLiteral("AL"), QString()});
        return result;
    }();
    return pages;
}
