/*
 * Declares the window factories of the attribute and size masters.
 */
#pragma once

#include "data/ui/FileWindowFactory.h"

class SizeWindowFactories {
public:
    static QList<FileWindowFactory> factories();
};
