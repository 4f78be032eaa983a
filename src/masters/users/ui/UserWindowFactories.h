#pragma once

#include "data/ui/FileWindowFactory.h"

// The windows of user groups, group rights and users.
class UserWindowFactories {
public:
    static QList<FileWindowFactory> factories();
};
