#include "promotion/PromotionWindows.h"

QList<WindowDescriptor> PromotionWindows::descriptors() {
    return {{.number = 52,
             .accessCode = QStringLiteral("PROMON"),
             .caption = QStringLiteral("Promotion Menu"),
             .section = MenuSection::kDataEntry,
             .position = 10,
             .rightCaption = QStringLiteral("Promotion")}};
}
