/*
 * Lists the store windows as registrations with fixed numbers 2, 3 and 4, each with a caption and
 * a creator of its window class.
 */
#include "masters/store/ui/StoreWindows.h"

#include "masters/store/ui/TfrmRegion.h"
#include "masters/store/ui/TfrmStore.h"
#include "masters/store/ui/TfrmStoreType.h"

QList<FileWindowRegistration> StoreWindows::registrations() {
    return {{2, QStringLiteral("Region"), fileWindowCreator<TfrmRegion>()},
            {3, QStringLiteral("Store Type"), fileWindowCreator<TfrmStoreType>()},
            {4, QStringLiteral("Store"), fileWindowCreator<TfrmStore>()}};
}
