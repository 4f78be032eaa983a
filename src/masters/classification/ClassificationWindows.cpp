#include "masters/classification/ClassificationWindows.h"

QList<WindowDescriptor> ClassificationWindows::descriptors() {
    return {{.number = 22,
             .accessCode = QStringLiteral("BRANDX"),
             .caption = QStringLiteral("Brand"),
             .section = MenuSection::kDataEntry,
             .position = 3},
            {.number = 23,
             .accessCode = QStringLiteral("CATEGO"),
             .caption = QStringLiteral("Category"),
             .section = MenuSection::kDataEntry,
             .position = 4},
            {.number = 24,
             .accessCode = QStringLiteral("GROUPX"),
             .caption = QStringLiteral("Group"),
             .section = MenuSection::kDataEntry,
             .position = 5},
            {.number = 25,
             .accessCode = QStringLiteral("DEPART"),
             .caption = QStringLiteral("Department"),
             .section = MenuSection::kDataEntry,
             .position = 6}};
}
