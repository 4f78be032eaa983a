#pragma once

#include <QString>

#include <functional>
#include <optional>

// The text values an import writes: how wide the column is that takes them, and what no value
// may hold.
namespace ImportText {

// The column's width in characters, as the catalogue declares it.
int width(const QString &table, const QString &column);

// A value holding a control character other than tab, or a line or paragraph separator, is
// refused rather than cleaned: it would break the lines of every file the items go to (the
// terminals', the shelf labels') and PostgreSQL refuses a NUL while SQLite would cut the value
// at it; a cleaned value would be stored as nobody wrote it. Empty when the value is clean, else
// the error naming the place (worked out only then) and the first such character.
std::optional<QString> controlCharacterError(const std::function<QString()> &place,
                                             const QString &value);

// The error about a value wider than its column; the value is shown as far as the column goes.
QString tooLongText(const QString &place, const QString &value, int width);

} // namespace ImportText
