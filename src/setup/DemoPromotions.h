#pragma once

#include <QString>

class DatabaseConnection;

// A few running promotions of the demo chain at the RETAIL level, so the promotion menu and its
// listings have something to show: a multi-buy, a buy-two-get-one-free with its free items and a
// quantity-pricing promotion with its price breaks, each over a short range of demo items that
// it stamps as its own. Left out when the store holds promotions already or too few items.
class DemoPromotions {
public:
    static bool install(const DatabaseConnection &connection, QString *errorText);
};
