#pragma once

#include "data/window/WindowDescriptor.h"

// The four ways a stock item is classified, each a code list of its own.
enum class Classification { Brand, Category, Group, Department };

// The windows of the classifications: brands, categories, groups and departments, one design
// over four tables.
class ClassificationWindows {
public:
    static constexpr Classification kAll[] = {Classification::Brand, Classification::Category,
                                              Classification::Group, Classification::Department};

    static const WindowDescriptor &window(Classification classification);
    static QList<WindowDescriptor> descriptors();
};
