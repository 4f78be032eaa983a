/*
 * Builds the master-file definition of each of the four classification code lists from its window
 * descriptor, all with the same code, description and other-description columns. file() builds all
 * four on its first call into a function-local static array and returns a reference into it,
 * indexed by the enum's value.
 */
#include "masters/classification/ClassificationMasters.h"

namespace {

MasterFileDefinition classificationFile(Classification classification) {
    const QString &code = CodeListColumns::M_CODE;
    const QString &description = CodeListColumns::M_DESC;
    const QString &otherDescription = CodeListColumns::M_ODESC;
    const WindowDescriptor &window = ClassificationWindows::window(classification);
    MasterFileDefinition file = masterFileOf(window);
    // A window caption X gives the connection name "CoXDB", so each list has its own connection.
    file.connectionName = QStringLiteral("Co") + window.caption + QStringLiteral("DB");
    file.order = {code};
    file.sortableColumns = {code, description};
    file.gridColumns = {{code, QStringLiteral("Code"), 11, {}, false},
                        {description, QStringLiteral("Description"), 38, {}, false},
                        {otherDescription, QStringLiteral("Other Description"), 38, {}, false}};
    file.lookupColumns = {{code, QStringLiteral("Code")},
                          {description, QStringLiteral("Description")},
                          {otherDescription, QStringLiteral("Other Description")}};
    file.copySet = {description, otherDescription};
    return file;
}

} // namespace

const MasterFileDefinition &ClassificationMasters::file(Classification classification) {
    static const MasterFileDefinition files[] = {
        classificationFile(Classification::Brand), classificationFile(Classification::Category),
        classificationFile(Classification::Group), classificationFile(Classification::Department)};
    // The array's order, Brand, Category, Group, Department, must match the enum's values, since
    // the enum is cast straight to an index.
    return files[static_cast<int>(classification)];
}
