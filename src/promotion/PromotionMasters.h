#pragma once

#include "data/master/MasterFileDefinition.h"

struct NumberPictures;

// The promotion menu's files: the headers, and the lines, free items, quantity prices and stores
// that follow the current header, all on their own connections to the application database.
namespace PromotionMasters {
MasterFileDefinition headers();
MasterFileDefinition lines(const NumberPictures &pictures);
MasterFileDefinition freeItems(const NumberPictures &pictures);
MasterFileDefinition quantityPrices(const NumberPictures &pictures);
MasterFileDefinition stores();
// The store rows' calculated "Store Name" (M_DESC of MAS_STORE).
inline const QString kStoreName = QStringLiteral("STORE_NAME");
} // namespace PromotionMasters
