#pragma once

#include <QString>

// The flag strings the side-setting dialogs keep: 20 characters, the used positions first and
// "0" after them.
namespace SideSettings {

// MAS_STOCK_PRICE.M_STATUS: position 1 "1" while the row's periodical offers are active.
QString offerStatus(bool active);
bool offersActive(const QString &status);

// MAS_STOCK.M_STATUS as the more-setting dialog writes it: "Open Price" and "Open Price With
// Negative Value", then eighteen "0".
struct OpenPrice {
    bool openPrice = false;
    bool negativeValue = false;
};
QString itemStatus(const OpenPrice &flags);
OpenPrice openPriceOf(const QString &status);

// MAS_STOCK_WEIGHT.M_STATUS: sales mode ("0" weight, "1" fixed price), shelf life in days as
// three digits, date flag ("0" refer .. "4" pack + expire).
struct Scale {
    int salesMode = 0;
    int shelfLifeDays = 0;
    int dateFlag = 0;
};
QString scaleStatus(const Scale &scale);
Scale scaleOf(const QString &status);

} // namespace SideSettings
