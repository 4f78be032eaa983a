/*
 * Defines the attribute and size template master file from its window descriptor: its connection
 * name, ordering by code, grid and lookup columns, and the fields a copy carries. The definition
 * is built once and shared.
 */
#include "masters/size/SizeMasters.h"

#include "columns/MAS_COLORSIZE.h"
#include "masters/size/SizeWindows.h"

namespace {

MasterFileDefinition colorSizeFile() {
    using namespace MAS_COLORSIZE;
    MasterFileDefinition file = masterFileOf(SizeWindows::colorSize());
    file.connectionName = QStringLiteral("CoColorSizeDB");
    file.order = {M_CODE};
    file.sortableColumns = {M_CODE, M_DESC};
    file.gridColumns = {{M_CODE, QStringLiteral("Code"), 11, {}, false},
                        {M_DESC, QStringLiteral("Description"), 38, {}, false},
                        {M_ODESC, QStringLiteral("Other Description"), 38, {}, false}};
    file.lookupColumns = {{M_CODE, QStringLiteral("Code")},
                          {M_DESC, QStringLiteral("Description")},
                          {M_ODESC, QStringLiteral("Other Description")}};
    // The names travel; the code lists do not.
    file.copySet = {M_COLUMN, M_DESC, M_ODESC, M_ROW};
    return file;
}

} // namespace

const MasterFileDefinition &SizeMasters::colorSize() {
    // A function-local static, built on the first call and returned by reference after that.
    static const MasterFileDefinition file = colorSizeFile();
    return file;
}
