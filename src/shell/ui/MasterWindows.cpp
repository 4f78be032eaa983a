/*
 * Fills the window registry at start-up. Each module's list of numbered window factories is
 * registered under its window numbers, a few tools are added by enum value, and the stock tool
 * groups add their own entries. ProgramLaunch calls it once after start-up succeeds and before the
 * main window is built.
 */
#include "shell/ui/MasterWindows.h"

#include "config/ui/TfrmConfigTools.h"
#include "masters/classification/ui/ClassificationWindowFactories.h"
#include "masters/pos/ui/PosWindowFactories.h"
#include "masters/pricing/ui/PricingWindowFactories.h"
#include "masters/size/ui/SizeWindowFactories.h"
#include "masters/store/ui/StoreWindowFactories.h"
#include "masters/supplier/ui/SupplierWindowFactories.h"
#include "masters/terminal/ui/TerminalWindowFactories.h"
#include "masters/users/ui/UserWindowFactories.h"
#include "masters/voucher/ui/VoucherWindowFactories.h"
#include "promotion/ui/PromotionWindowFactories.h"
#include "shell/ui/WindowRegistry.h"
#include "stock/codes/ui/CodesStockTools.h"
#include "stock/listing/ui/StockListingTools.h"
#include "stock/packages/ui/PackagesStockTools.h"
#include "stock/transfer/ui/TransferStockTools.h"
#include "stock/ui/StockWindowFactories.h"
#include "stock/variants/ui/VariantStockTools.h"

void registerMasterWindows() {
    // Every module's window factories; a new module adds its list here.
    const QList<FileWindowFactory> factories =
        StoreWindowFactories::factories() + SupplierWindowFactories::factories() +
        ClassificationWindowFactories::factories() + UserWindowFactories::factories() +
        VoucherWindowFactories::factories() + PosWindowFactories::factories() +
        PricingWindowFactories::factories() + TerminalWindowFactories::factories() +
        StockWindowFactories::factories() + SizeWindowFactories::factories() +
        PromotionWindowFactories::factories();
    WindowRegistry &registry = WindowRegistry::instance();
    // Only the number and the creator of each factory are handed to the registry, in the order the
    // lists were joined above.
    for (const FileWindowFactory &factory : factories)
        registry.addWindow(factory.windowNumber, factory.create);
    // These tools are keyed by the Tool enum rather than by a window number. Their creators come
    // from the pricing and terminal modules, and the configuration tool is made from its class
    // through fileWindowCreator.
    registry.addTool(WindowRegistry::Tool::TaxMasterSetup,
                     PricingWindowFactories::taxMasterSetup());
    registry.addTool(WindowRegistry::Tool::PosTaxSetup, PricingWindowFactories::posTaxSetup());
    registry.addTool(WindowRegistry::Tool::LockerSetup, TerminalWindowFactories::lockerSetup());
    registry.addTool(WindowRegistry::Tool::ConfigureTools, fileWindowCreator<TfrmConfigTools>());
    // Each stock tool group adds its entries through its own registerAll call.
    StockListingTools::registerAll();
    TransferStockTools::registerAll();
    VariantStockTools::registerAll();
    CodesStockTools::registerAll();
    PackagesStockTools::registerAll();
}
