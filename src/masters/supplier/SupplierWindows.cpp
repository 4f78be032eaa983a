/*
 * Declares the descriptor of the supplier window: its menu number, access code, caption, menu
 * place, table and listing document.
 */
#include "masters/supplier/SupplierWindows.h"

// The descriptor is a function-local static, built on first use; the factories find the window by
// its number.
const WindowDescriptor &SupplierWindows::supplier() {
    // The terminals do not fetch suppliers: no change-stamp code.
    static const WindowDescriptor window{.number = 21,
                                         .accessCode = QStringLiteral("SUPPLI"),
                                         .caption = QStringLiteral("Supplier"),
                                         .section = MenuSection::kDataEntry,
                                         .position = 2,
                                         .table = QStringLiteral("MAS_SUPPLIER"),
                                         .listingDocument = QStringLiteral("Supplier")};
    return window;
}

QList<WindowDescriptor> SupplierWindows::descriptors() {
    // The descriptor list holds this one window, because the terms are kept inside it.
    return {supplier()};
}
