#pragma once

class Messages;
class Table;

// A record being inserted or edited is never dropped unasked when its window closes: "Save
// changes?" Yes posts (a refused post keeps the window open with its message), No cancels,
// Cancel keeps the window open. True when the window may close.
bool settleUnsavedRecord(Table &table, Messages &messages);
