#pragma once

#include <QString>

#include <optional>

// A number as a supplier's file writes it: "." notation first, then the workstation's own
// notation as a second try. Blanks around it are allowed; an empty text, "nan" and "inf" are
// not numbers.
std::optional<double> importNumber(const QString &text);

// The text of a row error about a field that is not a number; place names the line or row and
// the field or column.
QString notANumberText(const QString &place, const QString &value);
