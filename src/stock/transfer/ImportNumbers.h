#pragma once

#include <QString>

#include <optional>

// A number as a supplier's file writes it: a plain decimal number, a sign and digits with at most
// one decimal separator, "." or the workstation's own. Blanks around it are allowed. Grouped
// thousands ("1,000"), exponents, "nan" and "inf" are not numbers, and neither is a "." followed
// by exactly three digits where the workstation groups thousands with "." ("1.000" could be a
// thousand or one): a number is never read as another.
std::optional<double> importNumber(const QString &text);

// The text of a row error about a field that is not a number; place names the line or row and
// the field or column.
QString notANumberText(const QString &place, const QString &value);
