#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The access codes the stock rules check.
namespace StockRight {
inline const QString kChangeMasters = QStringLiteral("CHGMAS");
inline const QString kChangePrices = QStringLiteral("CHGPRI");
inline const QString kChangeCosts = QStringLiteral("CHGCST");
inline const QString kDelete = QStringLiteral("DELMAS");
inline const QString kPricePage = QStringLiteral("STKPRI");
inline const QString kOpeningBalance = QStringLiteral("STKBAL");
inline const QString kPurchaseWithPurchase = QStringLiteral("STKPWP");
// The imports create items with their price rows, as the item and price pages would.
inline const QStringList kImport{kChangeMasters, kPricePage};
} // namespace StockRight

// Who is logged on, as far as the stock rules care: the user code they stamp and log, the
// classification the user is linked to, and what the user's group may do.
struct StockUser {
    QString code;
    int linkKind = 0; // MAS_USER.M_LINK: 1 brand, 2 category, 3 group, 4 department, 0 none
    std::function<bool(const QString &accessCode)> hasRight;

    bool may(const QString &accessCode) const { return hasRight && hasRight(accessCode); }
};
