#include "shell/ui/MasterWindows.h"

#include "masters/pos/ui/PosWindowFactories.h"
#include "masters/store/ui/StoreWindowFactories.h"
#include "shell/ui/WindowRegistry.h"

void registerMasterWindows() {
    // Every module's window factories; a new module adds its list here.
    const QList<FileWindowFactory> factories =
        StoreWindowFactories::factories() + PosWindowFactories::factories();
    for (const FileWindowFactory &factory : factories)
        WindowRegistry::instance().addWindow(factory.windowNumber, factory.create);
}
