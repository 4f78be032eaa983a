#include "shell/ui/MasterWindows.h"

#include "masters/pos/ui/PosWindowFactories.h"
#include "masters/pricing/ui/PricingWindowFactories.h"
#include "masters/store/ui/StoreWindowFactories.h"
#include "masters/terminal/ui/TerminalWindowFactories.h"
#include "shell/ui/WindowRegistry.h"

void registerMasterWindows() {
    // Every module's window factories; a new module adds its list here.
    const QList<FileWindowFactory> factories =
        StoreWindowFactories::factories() + PosWindowFactories::factories() +
        PricingWindowFactories::factories() + TerminalWindowFactories::factories();
    WindowRegistry &registry = WindowRegistry::instance();
    for (const FileWindowFactory &factory : factories)
        registry.addWindow(factory.windowNumber, factory.create);
    registry.addTool(WindowRegistry::Tool::TaxMasterSetup,
                     PricingWindowFactories::taxMasterSetup());
    registry.addTool(WindowRegistry::Tool::PosTaxSetup, PricingWindowFactories::posTaxSetup());
    registry.addTool(WindowRegistry::Tool::LockerSetup, TerminalWindowFactories::lockerSetup());
}
