/*
 * Builds the master file definitions for store types, regions and stores, each once on first use.
 * Store types and regions come from codeListFile with their window, connection name and copy set.
 * Stores get a full definition: ordering by code, their own grid, the code list lookup columns and
 * a long copy set.
 */
#include "masters/store/StoreMasters.h"

#include "columns/MAS_STORE.h"
#include "data/master/CodeListFile.h"
#include "masters/store/StoreWindows.h"

namespace {

MasterFileDefinition storeFile() {
    MasterFileDefinition file = masterFileOf(StoreWindows::store());
    file.connectionName = QStringLiteral("CoStoreDB");
    file.order = {MAS_STORE::M_CODE};
    file.sortableColumns = {MAS_STORE::M_CODE, MAS_STORE::M_DESC};
    // Each grid entry gives the field, its heading and its width, then two further settings; only
    // Sales Update sets the last one to true.
    file.gridColumns = {{MAS_STORE::M_CODE, QStringLiteral("Code"), 11, {}, false},
                        {MAS_STORE::M_DESC, QStringLiteral("Description"), 32, {}, false},
                        {MAS_STORE::M_ODESC, QStringLiteral("Other Description"), 32, {}, false},
                        {MAS_STORE::M_GST_NO, QStringLiteral("GST No."), 20, {}, false},
                        {MAS_STORE::M_DEFAULT, QStringLiteral("Sales Update"), 11, {}, true}};
    // Store lookups reuse the code list files' lookup columns.
    file.lookupColumns = codeListLookup();
    // Everything but the code, the tax number and the forecast.
    file.copySet = {MAS_STORE::M_ADDR1,        MAS_STORE::M_ADDR2,    MAS_STORE::M_ADDR3,
                    MAS_STORE::M_ADJUST,       MAS_STORE::M_COMPREG,  MAS_STORE::M_DEFAULT,
                    MAS_STORE::M_DEFAULTPRICE, MAS_STORE::M_DELIVERY, MAS_STORE::M_DESC,
                    MAS_STORE::M_EMAIL,        MAS_STORE::M_FAX,      MAS_STORE::M_FOOTER,
                    MAS_STORE::M_HEADER,       MAS_STORE::M_ODESC,    MAS_STORE::M_ORDER,
                    MAS_STORE::M_POSTCODE,     MAS_STORE::M_PTC,      MAS_STORE::M_PURCHASE,
                    MAS_STORE::M_QUOTATION,    MAS_STORE::M_RECEIVE,  MAS_STORE::M_REGION,
                    MAS_STORE::M_REMARK,       MAS_STORE::M_RETURN,   MAS_STORE::M_SHORTDESC,
                    MAS_STORE::M_STKTAKE,      MAS_STORE::M_TEL,      MAS_STORE::M_TRFIN,
                    MAS_STORE::M_TRFOUT,       MAS_STORE::M_TYPE,     MAS_STORE::M_WEB,
                    MAS_STORE::M_PRODUCE};
    return file;
}

} // namespace

const MasterFileDefinition &StoreMasters::storeType() {
    // Copy only enables paste; a store type has nothing worth pasting.
    static const MasterFileDefinition file =
        codeListFile(StoreWindows::storeType(), QStringLiteral("CoStoreTypeDB"), {});
    return file;
}

const MasterFileDefinition &StoreMasters::region() {
    static const MasterFileDefinition file =
        codeListFile(StoreWindows::region(), QStringLiteral("CoRegionDB"),
                     {CodeListColumns::M_DESC, CodeListColumns::M_ODESC});
    return file;
}

const MasterFileDefinition &StoreMasters::store() {
    // C++ initializes the static once, on the first call, even if calls race.
    static const MasterFileDefinition file = storeFile();
    return file;
}
