#pragma once

#include <QString>

class Messages;
class SqlRunner;
class Table;

// An item picked from a list rather than typed: the row takes the item's keys as they are, with no
// look-up of a typed code (an attribute-and-size child is picked as itself).
namespace PickedItem {

// The component row of the package being edited. Refused, with the message, when the package
// would hold itself; a new row starts at quantity 1.
bool intoComponent(Table &components, const Table &package, const QString &pickedLinkId,
                   SqlRunner &sql, Messages &messages);
// An item of a purchase-with-purchase offer; a new row (or any row when restart is set, as for a
// typed code) starts at quantity 1 and price 0 on the level given.
bool intoOfferItem(Table &offerItems, const QString &pickedLinkId, const QString &level,
                   SqlRunner &sql, bool restart = false);

} // namespace PickedItem
