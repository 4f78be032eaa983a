#pragma once

// Rounding methods as the configuration stores them (GENERAL_ROUNDING_METHOD and friends).
enum RoundingMode { RoundNearest = 0, RoundDown = 1, RoundUp = 2, RoundTruncate = 3 };

// Rounds value at the power of ten 10^digitPosition (-2 = two decimals, 1 = tens). The decision
// is taken on the shortest decimal text of the value, so 2.675 is a tie, not 2.67499999...
// Nearest sends ties away from zero, Down goes toward minus infinity, Up toward plus infinity,
// Truncate toward zero. Returns false (result untouched) for a non-finite value, an unknown
// mode, a digit position outside the double range, or a result that overflows.
bool RoundToMode(double value, int digitPosition, int mode, double *result);

// The program's rounding rule: unchanged when not enabled or 0; otherwise nudged by 1e-6 so a
// value a hair short of a step still reaches it, then rounded; unchanged if rounding fails.
double roundValue(double value, int digits, int mode, bool enabled);
