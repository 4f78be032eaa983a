/*
 * Describes the supplier master file for the generic file window: its connection, its order, its
 * grid and lookup columns, and the fields copied to a new record. Everything is built once from
 * the supplier window's descriptor and then shared as a static definition.
 */
#include "masters/supplier/SupplierMasters.h"

#include "columns/MAS_SUPPLIER.h"
#include "masters/supplier/SupplierWindows.h"

namespace {

MasterFileDefinition supplierFile() {
    using namespace MAS_SUPPLIER;
    // The table and the captions come from the window descriptor; the lines below add only the
    // supplier-specific parts.
    MasterFileDefinition file = masterFileOf(SupplierWindows::supplier());
    file.connectionName = QStringLiteral("CoSupplierDB");
    file.order = {M_CODE};
    file.sortableColumns = {M_CODE, M_DESC};
    // The numbers are column widths in characters; the eight columns together are wider than a
    // normal window.
    file.gridColumns = {{M_CODE, QStringLiteral("Code"), 11, {}, false},
                        {M_DESC, QStringLiteral("Description"), 38, {}, false},
                        {M_ODESC, QStringLiteral("Other Description"), 38, {}, false},
                        {M_REGNO, QStringLiteral("Reg. No"), 20, {}, false},
                        {M_GST_NO, QStringLiteral("GST No"), 20, {}, false},
                        {M_TEL, QStringLiteral("Telephone"), 16, {}, false},
                        {M_FAX, QStringLiteral("Fax"), 16, {}, false},
                        {M_HPHONE, QStringLiteral("Mobile Phone"), 16, {}, false}};
    // Because the grid is that wide, it scrolls sideways instead of squeezing the columns.
    file.gridScrollsSideways = true;
    // These three columns are what a supplier picker elsewhere shows.
    file.lookupColumns = {{M_CODE, QStringLiteral("Code")},
                          {M_DESC, QStringLiteral("Description")},
                          {M_ODESC, QStringLiteral("Other Description")}};
    // The contact details and the terms; never the registration numbers, the currency, the
    // ordering rhythm, the consignment rate or the forecast.
    file.copySet = {M_ADDR1,    M_ADDR2, M_ADDR3,  M_DAY,       M_DESC, M_EMAIL, M_FAX,    M_ODESC,
                    M_POSTCODE, M_PTC,   M_REMARK, M_SHORTDESC, M_TEL,  M_WEB,   M_HPHONE, M_TERMS};
    return file;
}

} // namespace

const MasterFileDefinition &SupplierMasters::supplier() {
    // A function-local static is built on the first call, and that first-call initialisation is
    // thread-safe; every later call returns the same object.
    static const MasterFileDefinition file = supplierFile();
    return file;
}
