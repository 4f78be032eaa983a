/*
 * Builds the window definition shared by plain code lists: it starts from the window's own
 * master-file definition and fills in the connection, the copy set, and the code, description and
 * other-description columns for the grid, the edit page, sorting and the trimming search.
 */
#include "data/master/CodeListFile.h"

namespace {

// References to the shared column names, so these definitions use the same strings that CodeList
// reads.
const QString &kCode = CodeListColumns::M_CODE;
const QString &kDesc = CodeListColumns::M_DESC;
const QString &kOdesc = CodeListColumns::M_ODESC;

} // namespace

const QList<LookupColumn> &codeListLookup() {
    static const QList<LookupColumn> columns{{kCode, QStringLiteral("Code")},
                                             {kDesc, QStringLiteral("Description")},
                                             {kOdesc, QStringLiteral("Other Description")}};
    return columns;
}

MasterFileDefinition codeListFile(const WindowDescriptor &window, const QString &connectionName,
                                  const QStringList &copySet) {
    MasterFileDefinition file = masterFileOf(window);
    file.connectionName = connectionName;
    // Rows start in code order alone, and only code and description can be chosen for sorting.
    file.order = {kCode};
    file.sortableColumns = {kCode, kDesc};
    file.gridColumns = {{kCode, QStringLiteral("Code"), 11},
                        {kDesc, QStringLiteral("Description"), 38},
                        {kOdesc, QStringLiteral("Other Description"), 38}};
    file.editFields = {{kCode, QStringLiteral("Code")},
                       {kDesc, QStringLiteral("Description")},
                       {kOdesc, QStringLiteral("Other Description")}};
    file.lookupColumns = codeListLookup();
    file.copySet = copySet;
    return file;
}
