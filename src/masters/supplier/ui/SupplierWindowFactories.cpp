/*
 * Registers the supplier window's creator under the number its descriptor gives it.
 */
#include "masters/supplier/ui/SupplierWindowFactories.h"

#include "masters/supplier/SupplierWindows.h"
#include "masters/supplier/ui/TfrmSupplier.h"

QList<FileWindowFactory> SupplierWindowFactories::factories() {
    // The number comes from the descriptor, so the menu and the factory cannot disagree on it.
    return {{SupplierWindows::supplier().number, fileWindowCreator<TfrmSupplier>()}};
}
