#pragma once

#include "data/ui/FileWindowFactory.h"

// The windows of the store masters by their window numbers: Region 2, Store Type 3, Store 4.
class StoreWindows {
public:
    static QList<FileWindowRegistration> registrations();
};
