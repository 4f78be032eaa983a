#pragma once

#include "data/ui/FileNavigator.h"

#include <QIcon>

// The glyphs of the navigator's buttons, drawn rather than shipped so they stay sharp at any
// size and need no image files.
class NavigatorIcons {
public:
    static QIcon icon(FileNavigator::Command command);
};
