/*
 * Pairs each store window's descriptor number with a creator of its window class, so the numbers
 * follow the descriptors: region, store type, then store.
 */
#include "masters/store/ui/StoreWindowFactories.h"

#include "masters/store/StoreWindows.h"
#include "masters/store/ui/TfrmRegion.h"
#include "masters/store/ui/TfrmStore.h"
#include "masters/store/ui/TfrmStoreType.h"

QList<FileWindowFactory> StoreWindowFactories::factories() {
    return {{StoreWindows::region().number, fileWindowCreator<TfrmRegion>()},
            {StoreWindows::storeType().number, fileWindowCreator<TfrmStoreType>()},
            {StoreWindows::store().number, fileWindowCreator<TfrmStore>()}};
}
