#pragma once

#include "data/ui/FileWindowFactory.h"

// The promotion windows' widgets, by their numbers.
class PromotionWindowFactories {
public:
    static QList<FileWindowFactory> factories();
};
