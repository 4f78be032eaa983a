/*
 * Installs the demo chain in three steps, masters, then stock items, then promotions, each
 * committing its own work, and stops at the first failure with the counts gathered so far and an
 * error text.
 */
#include "setup/DemoData.h"

#include "data/DatabaseConnection.h"
#include "setup/DemoMasters.h"
#include "setup/DemoPromotions.h"

namespace {

// Only ok and errorText change, so the counts already filled in still show how far the run got.
DemoDataResult failed(DemoDataResult result, const QString &errorText) {
    result.ok = false;
    result.errorText = errorText;
    return result;
}

} // namespace

DemoDataResult DemoData::install(const DatabaseConnection &connection, qint64 itemCount,
                                 Progress &progress) {
    DemoDataResult result;
    if (itemCount < 0 || itemCount > kMaxItems)
        return failed(result,
                      QStringLiteral("The demo chain takes 0 to %1 stock items.").arg(kMaxItems));

    const DemoMastersResult masters = DemoMasters::install(connection.database());
    if (!masters.ok)
        return failed(result, masters.errorText);
    result.masterRowsAdded = masters.rowsAdded;

    // With no items asked for, the promotions are skipped as well.
    if (itemCount == 0)
        return result;
    const DemoStockResult items = DemoStockItems::add(connection, itemCount, progress);
    result.itemsBefore = items.itemsBefore;
    result.itemsAdded = items.itemsAdded;
    // A stop leaves the items' errorText empty, so the message for it is worded here.
    if (items.cancelled)
        return failed(result,
                      QStringLiteral("Stopped: no demo stock items were added; the store holds %1 "
                                     "of the %2 asked for.")
                          .arg(items.itemsBefore)
                          .arg(itemCount));
    if (!items.ok)
        return failed(result, items.errorText);
    QString errorText;
    if (!DemoPromotions::install(connection, &errorText))
        return failed(result, errorText);
    return result;
}
