#include "masters/store/StoreMasters.h"

#include "columns/MAS_STORE.h"
#include "data/master/CodeList.h"
#include "masters/store/StoreWindows.h"

namespace {

// The columns every code-list table has (regions, store types, and the pickers of codes).
const QString &kCode = CodeListColumns::M_CODE;
const QString &kDesc = CodeListColumns::M_DESC;
const QString &kOdesc = CodeListColumns::M_ODESC;

const QList<LookupColumn> &codeLookUp() {
    static const QList<LookupColumn> columns{{kCode, QStringLiteral("Code")},
                                             {kDesc, QStringLiteral("Description")},
                                             {kOdesc, QStringLiteral("Other Description")}};
    return columns;
}

// Store types and regions are plain code lists: code, description, other description.
MasterFileDefinition codeListFile(const WindowDescriptor &window, const QString &ownerName,
                                  const QStringList &copySet) {
    MasterFileDefinition file = masterFileOf(window);
    file.connectionName = QStringLiteral("Co") + ownerName + QStringLiteral("DB");
    file.order = {kCode};
    file.sortableColumns = {kCode, kDesc};
    file.gridColumns = {{kCode, QStringLiteral("Code"), 11, {}, false},
                        {kDesc, QStringLiteral("Description"), 38, {}, false},
                        {kOdesc, QStringLiteral("Other Description"), 38, {}, false}};
    file.editFields = {{kCode, QStringLiteral("Code")},
                       {kDesc, QStringLiteral("Description")},
                       {kOdesc, QStringLiteral("Other Description")}};
    file.lookupColumns = codeLookUp();
    file.copySet = copySet;
    return file;
}

MasterFileDefinition storeFile() {
    MasterFileDefinition file = masterFileOf(StoreWindows::store());
    file.connectionName = QStringLiteral("CoStoreDB");
    file.order = {MAS_STORE::M_CODE};
    file.sortableColumns = {MAS_STORE::M_CODE, MAS_STORE::M_DESC};
    file.gridColumns = {{MAS_STORE::M_CODE, QStringLiteral("Code"), 11, {}, false},
                        {MAS_STORE::M_DESC, QStringLiteral("Description"), 32, {}, false},
                        {MAS_STORE::M_ODESC, QStringLiteral("Other Description"), 32, {}, false},
                        {MAS_STORE::M_GST_NO, QStringLiteral("GST No."), 20, {}, false},
                        {MAS_STORE::M_DEFAULT, QStringLiteral("Sales Update"), 11, {}, true}};
    file.lookupColumns = codeLookUp();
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
        codeListFile(StoreWindows::storeType(), QStringLiteral("StoreType"), {});
    return file;
}

const MasterFileDefinition &StoreMasters::region() {
    static const MasterFileDefinition file =
        codeListFile(StoreWindows::region(), QStringLiteral("Region"), {kDesc, kOdesc});
    return file;
}

const MasterFileDefinition &StoreMasters::store() {
    static const MasterFileDefinition file = storeFile();
    return file;
}
