/*
 * Defines the caption activeWindow() reports when the stock window itself is active.
 */
#include "stock/StockWindowState.h"

const QString StockWindowState::kStockWindow = QStringLiteral("Stock");
