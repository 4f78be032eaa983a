#pragma once

#include <QString>

// Shows value by a display picture such as "0.00", "##0.000" or "#,###,##0": '0' is a forced
// digit, '#' an optional one, a ',' in the integer part groups thousands, and every digit
// after the "." is a shown decimal. The value is rounded half away from zero at the last shown
// decimal, taken on its decimal text so 2.675 shows as "2.68"; a value that rounds to zero is
// shown without a minus.
QString formatNumber(double value, const QString &picture);
