#include "masters/store/StoreMasters.h"

namespace {

const QString kCode = QStringLiteral("M_CODE");
const QString kDesc = QStringLiteral("M_DESC");
const QString kOdesc = QStringLiteral("M_ODESC");

const QList<LookupColumn> &codeLookUp() {
    static const QList<LookupColumn> columns{{kCode, QStringLiteral("Code")},
                                             {kDesc, QStringLiteral("Description")},
                                             {kOdesc, QStringLiteral("Other Description")}};
    return columns;
}

// Store types and regions are plain code lists: code, description, other description.
MasterFileDefinition codeListFile(const QString &caption, const QString &tableName,
                                  const QString &ownerName, const QString &fileCode,
                                  const QStringList &copySet) {
    MasterFileDefinition file;
    file.caption = caption;
    file.tableName = tableName;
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
    file.fileCode = fileCode;
    file.copySet = copySet;
    file.listingDocument = caption;
    return file;
}

MasterFileDefinition storeFile() {
    MasterFileDefinition file;
    file.caption = QStringLiteral("Store");
    file.tableName = QStringLiteral("MAS_STORE");
    file.connectionName = QStringLiteral("CoStoreDB");
    file.order = {kCode};
    file.sortableColumns = {kCode, kDesc};
    file.gridColumns = {
        {kCode, QStringLiteral("Code"), 11, {}, false},
        {kDesc, QStringLiteral("Description"), 32, {}, false},
        {kOdesc, QStringLiteral("Other Description"), 32, {}, false},
        {QStringLiteral("M_GST_NO"), QStringLiteral("GST No."), 20, {}, false},
        {QStringLiteral("M_DEFAULT"), QStringLiteral("Sales Update"), 11, {}, true}};
    file.lookupColumns = codeLookUp();
    file.fileCode = QStringLiteral("STOREX");
    // Everything but the code, the tax number and the forecast.
    file.copySet = {QStringLiteral("M_ADDR1"),
                    QStringLiteral("M_ADDR2"),
                    QStringLiteral("M_ADDR3"),
                    QStringLiteral("M_ADJUST"),
                    QStringLiteral("M_COMPREG"),
                    QStringLiteral("M_DEFAULT"),
                    QStringLiteral("M_DEFAULTPRICE"),
                    QStringLiteral("M_DELIVERY"),
                    kDesc,
                    QStringLiteral("M_EMAIL"),
                    QStringLiteral("M_FAX"),
                    QStringLiteral("M_FOOTER"),
                    QStringLiteral("M_HEADER"),
                    kOdesc,
                    QStringLiteral("M_ORDER"),
                    QStringLiteral("M_POSTCODE"),
                    QStringLiteral("M_PTC"),
                    QStringLiteral("M_PURCHASE"),
                    QStringLiteral("M_QUOTATION"),
                    QStringLiteral("M_RECEIVE"),
                    QStringLiteral("M_REGION"),
                    QStringLiteral("M_REMARK"),
                    QStringLiteral("M_RETURN"),
                    QStringLiteral("M_SHORTDESC"),
                    QStringLiteral("M_STKTAKE"),
                    QStringLiteral("M_TEL"),
                    QStringLiteral("M_TRFIN"),
                    QStringLiteral("M_TRFOUT"),
                    QStringLiteral("M_TYPE"),
                    QStringLiteral("M_WEB"),
                    QStringLiteral("M_PRODUCE")};
    file.listingDocument = QStringLiteral("Store");
    return file;
}

} // namespace

const MasterFileDefinition &StoreMasters::storeType() {
    // Copy only enables paste; a store type has nothing worth pasting.
    static const MasterFileDefinition file =
        codeListFile(QStringLiteral("Store Type"), QStringLiteral("MAS_STORETYPE"),
                     QStringLiteral("StoreType"), QStringLiteral("STORET"), {});
    return file;
}

const MasterFileDefinition &StoreMasters::region() {
    static const MasterFileDefinition file =
        codeListFile(QStringLiteral("Region"), QStringLiteral("MAS_REGION"),
                     QStringLiteral("Region"), QStringLiteral("REGION"), {kDesc, kOdesc});
    return file;
}

const MasterFileDefinition &StoreMasters::store() {
    static const MasterFileDefinition file = storeFile();
    return file;
}
