/*
 * Describes the three master files for users and their groups: connection name, key order,
 * sortable and grid columns, lookup columns, and the columns a copy carries. Each definition
 * starts from its UserWindows descriptor through masterFileOf. It is built on the first call of
 * its UserMasters accessor, which then returns that same object. The group file and the rights
 * editor's group list both use the MAS_USERGROUP window table, but with separate connection names
 * and different grids.
 */
#include "masters/users/UserMasters.h"

#include "columns/MAS_USER.h"
#include "columns/MAS_USERGROUP.h"
#include "masters/users/UserWindows.h"

namespace {

// Both the group file and the group-access list use this, so both look groups up by the same three
// columns.
const QList<LookupColumn> &groupLookUp() {
    static const QList<LookupColumn> columns{
        {MAS_USERGROUP::M_CODE, QStringLiteral("Code")},
        {MAS_USERGROUP::M_DESC, QStringLiteral("Description")},
        {MAS_USERGROUP::M_ODESC, QStringLiteral("Other Description")}};
    return columns;
}

MasterFileDefinition userGroupFile() {
    MasterFileDefinition file = masterFileOf(UserWindows::userGroup());
    file.connectionName = QStringLiteral("CoUserGroupDB");
    // Rows are kept in code order, and only code and description may be re-sorted.
    file.order = {MAS_USERGROUP::M_CODE};
    file.sortableColumns = {MAS_USERGROUP::M_CODE, MAS_USERGROUP::M_DESC};
    file.gridColumns = {
        {MAS_USERGROUP::M_CODE, QStringLiteral("Code"), 11, {}, false},
        {MAS_USERGROUP::M_DESC, QStringLiteral("Description"), 31, {}, false},
        {MAS_USERGROUP::M_ODESC, QStringLiteral("Other Description"), 31, {}, false},
        {MAS_USERGROUP::M_DISCOUNT, QStringLiteral("Discountable %"), 13, {}, false}};
    file.lookupColumns = groupLookUp();
    // The code is not among the copied columns, so a pasted group does not take the copied group's
    // code.
    file.copySet = {MAS_USERGROUP::M_DESC, MAS_USERGROUP::M_ODESC, MAS_USERGROUP::M_DISCOUNT,
                    MAS_USERGROUP::M_SUPPLIER};
    file.writableForService = true;
    return file;
}

MasterFileDefinition userFile() {
    // The grid's flag is set for Active alone among the user columns.
    MasterFileDefinition file = masterFileOf(UserWindows::user());
    file.connectionName = QStringLiteral("CoUserDB");
    file.order = {MAS_USER::M_CODE};
    file.sortableColumns = {MAS_USER::M_CODE, MAS_USER::M_DESC, MAS_USER::M_SEX,
                            MAS_USER::M_USERGROUP};
    file.gridColumns = {{MAS_USER::M_CODE, QStringLiteral("Code"), 10, {}, false},
                        {MAS_USER::M_DESC, QStringLiteral("Description"), 25, {}, false},
                        {MAS_USER::M_ODESC, QStringLiteral("Other Description"), 25, {}, false},
                        {MAS_USER::M_SEX, QStringLiteral("Sex"), 7, {}, false},
                        {MAS_USER::M_USERGROUP, QStringLiteral("User Group"), 12, {}, false},
                        {MAS_USER::M_ACTIVE, QStringLiteral("Active"), 6, {}, true},
                        {MAS_USER::M_SCHEMA_CODE, QStringLiteral("M_SCHEMA_CODE"), 6, {}, false}};
    file.lookupColumns = {{MAS_USER::M_CODE, QStringLiteral("Code")},
                          {MAS_USER::M_DESC, QStringLiteral("Description")},
                          {MAS_USER::M_ODESC, QStringLiteral("Other Description")}};
    // Never the password: a pasted user gets a password of its own or none.
    file.copySet = {
        MAS_USER::M_ACTIVE,   MAS_USER::M_ADDR1,      MAS_USER::M_ADDR2,    MAS_USER::M_ADDR3,
        MAS_USER::M_BIRTHDAY, MAS_USER::M_COMMISSION, MAS_USER::M_COMMTYPE, MAS_USER::M_DATEFROM,
        MAS_USER::M_DATETO,   MAS_USER::M_DESC,       MAS_USER::M_DRAWER,   MAS_USER::M_EMAIL,
        MAS_USER::M_IC,       MAS_USER::M_ODESC,      MAS_USER::M_PHOTO,    MAS_USER::M_POSTCODE,
        MAS_USER::M_REMARK,   MAS_USER::M_SEX,        MAS_USER::M_TEL,      MAS_USER::M_USERGROUP,
        MAS_USER::M_WEB,      MAS_USER::M_LINK};
    file.writableForService = true;
    return file;
}

// Lists the same groups as the group file, but leaves out the discount column and widens both
// description columns.
MasterFileDefinition groupAccessFile() {
    MasterFileDefinition file = masterFileOf(UserWindows::groupAccess());
    file.connectionName = QStringLiteral("CoUserGroupAccessDB");
    file.order = {MAS_USERGROUP::M_CODE};
    file.sortableColumns = {MAS_USERGROUP::M_CODE, MAS_USERGROUP::M_DESC};
    file.gridColumns = {
        {MAS_USERGROUP::M_CODE, QStringLiteral("Code"), 11, {}, false},
        {MAS_USERGROUP::M_DESC, QStringLiteral("Description"), 38, {}, false},
        {MAS_USERGROUP::M_ODESC, QStringLiteral("Other Description"), 38, {}, false}};
    // The rights beside the grid take the room their tabs need.
    file.gridScrollsSideways = true;
    file.lookupColumns = groupLookUp();
    return file;
}

} // namespace

// A function-local static is initialised once, even when first calls happen at the same time, and
// the same reference is returned afterwards.
const MasterFileDefinition &UserMasters::userGroup() {
    static const MasterFileDefinition file = userGroupFile();
    return file;
}

const MasterFileDefinition &UserMasters::user() {
    static const MasterFileDefinition file = userFile();
    return file;
}

const MasterFileDefinition &UserMasters::groupAccess() {
    static const MasterFileDefinition file = groupAccessFile();
    return file;
}
