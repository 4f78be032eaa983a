#pragma once

#include <QSqlError>

// The two refusals the windows turn into their own messages; everything else reaches the user
// as the engine's own text.
enum class DbErrorKind { None, KeyViolation, RequiredFieldMissing, Other };

DbErrorKind classifyDbError(const QSqlError &error);
