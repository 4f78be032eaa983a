/*
 * Settles a record left in insert or edit when its window closes, and returns whether the window
 * may close.
 */
#include "data/master/UnsavedRecord.h"

#include "core/Messages.h"
#include "data/table/Table.h"

bool settleUnsavedRecord(Table &table, Messages &messages) {
    // A table that is not inserting or editing has nothing unsaved, so it closes without asking.
    if (!table.isEditing())
        return true;
    switch (messages.ask(QStringLiteral("Save changes?"))) {
    case Messages::Answer::Yes:
        return table.post();
    case Messages::Answer::No:
        return table.cancel();
    case Messages::Answer::Cancel:
        break;
    }
    return false;
}
