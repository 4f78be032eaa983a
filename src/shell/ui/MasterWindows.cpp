#include "shell/ui/MasterWindows.h"

#include "config/ui/TfrmConfigTools.h"
#include "masters/classification/ui/ClassificationWindowFactories.h"
#include "masters/store/ui/StoreWindowFactories.h"
#include "masters/supplier/ui/SupplierWindowFactories.h"
#include "masters/users/ui/UserWindowFactories.h"
#include "masters/voucher/ui/VoucherWindowFactories.h"
#include "shell/ui/WindowRegistry.h"
#include "stock/ui/StockWindowFactories.h"

void registerMasterWindows() {
    // Every module's window factories; a new module adds its list here.
    const QList<FileWindowFactory> factories =
        StoreWindowFactories::factories() + SupplierWindowFactories::factories() +
        ClassificationWindowFactories::factories() + UserWindowFactories::factories() +
        VoucherWindowFactories::factories() + StockWindowFactories::factories();
    for (const FileWindowFactory &factory : factories)
        WindowRegistry::instance().addWindow(factory.windowNumber, factory.create);
    WindowRegistry::instance().addTool(WindowRegistry::Tool::ConfigureTools,
                                       fileWindowCreator<TfrmConfigTools>());
}
