#pragma once

#include <QSqlError>

// How the engine refused a statement. The windows turn the first two into their own messages;
// everything else reaches the user as the engine's own text.
enum class DbErrorKind {
    None,
    KeyViolation,
    RequiredFieldMissing,
    RefusedValue,   // a value or row the store's rules refuse (width, check, trigger, reference)
    ConnectionLost, // the server ended the session (a restart, a terminated backend)
    Other,          // the store or the engine failed: busy, out of room, anything else
};

DbErrorKind classifyDbError(const QSqlError &error);

// Whether a failure is the written item's own doing: work that writes many items can tell it and
// go on with the next, while any other failure would meet every item after it.
bool isItemsOwnFault(DbErrorKind kind);
