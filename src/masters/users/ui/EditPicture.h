#pragma once

#include "core/RunningConfig.h"

// The edit form of a configured display picture; two decimals where none is configured.
inline QString editPicture(const NumberPicture &picture) {
    return picture.standardPicture.isEmpty() ? QStringLiteral("##0.00") : picture.standardPicture;
}
