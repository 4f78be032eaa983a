/*
 * Holds the four classification window descriptors. All four are built from one pattern that
 * places them in the data-entry menu section and reuses the access code as the file code and the
 * caption as the listing document.
 */
#include "masters/classification/ClassificationWindows.h"

namespace {

WindowDescriptor classificationWindow(int number, const QString &accessCode, const QString &caption,
                                      int position, const QString &table) {
    const WindowDescriptor window{.number = number,
                                  .accessCode = accessCode,
                                  .caption = caption,
                                  .section = MenuSection::kDataEntry,
                                  .position = position,
                                  .table = table,
                                  .fileCode = accessCode,
                                  .listingDocument = caption};
    return window;
}

} // namespace

const WindowDescriptor &ClassificationWindows::window(Classification classification) {
    // The array is built on the first call. Its entries follow the enum order because window()
    // indexes it by the enum's value: Category (1) gives number 23 and table MAS_CATEGORY.
    static const WindowDescriptor windows[] = {
        classificationWindow(22, QStringLiteral("BRANDX"), QStringLiteral("Brand"), 3,
                             QStringLiteral("MAS_BRAND")),
        classificationWindow(23, QStringLiteral("CATEGO"), QStringLiteral("Category"), 4,
                             QStringLiteral("MAS_CATEGORY")),
        classificationWindow(24, QStringLiteral("GROUPX"), QStringLiteral("Group"), 5,
                             QStringLiteral("MAS_GROUP")),
        classificationWindow(25, QStringLiteral("DEPART"), QStringLiteral("Department"), 6,
                             QStringLiteral("MAS_DEPARTMENT"))};
    return windows[static_cast<int>(classification)];
}

QList<WindowDescriptor> ClassificationWindows::descriptors() {
    QList<WindowDescriptor> all;
    // Walks kAll, so the list comes out as Brand, Category, Group, Department.
    for (Classification classification : kAll)
        all.append(window(classification));
    return all;
}
