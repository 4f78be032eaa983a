/*
 * Keeps a classification's two default codes present and undeletable, and limits the file to the
 * codes a user is linked to. readDefaults builds the DefaultLinkage from the setup file. The
 * constructor registers a delete check on the MasterFile and, when linked codes are given, scopes
 * the file with a bound IN condition. createDefaultRows is called later and inserts any missing
 * default row through the file's own table, so the usual post path applies.
 */
#include "masters/classification/ClassificationRules.h"

#include "core/IniFile.h"
#include "core/Messages.h"
#include "data/DatabaseConnection.h"
#include "data/SqlRunner.h"
#include "data/master/MasterFile.h"

const QString ClassificationRules::kDefaultLinkageDenied =
    QStringLiteral("Delete Denied !\r\nDefault Linkage Cannot Delete.");

namespace {

const QString &kCode = CodeListColumns::M_CODE;

QString defaultCodeKey(Classification classification) {
    switch (classification) {
    case Classification::Brand:
        return QStringLiteral("DEFAULT_BRAND");
    case Classification::Category:
        return QStringLiteral("DEFAULT_CATEGORY");
    case Classification::Group:
        return QStringLiteral("DEFAULT_GROUP");
    case Classification::Department:
        return QStringLiteral("DEFAULT_DEPARTMENT");
    }
    return {};
}

// Builds one placeholder per code so the values are bound rather than spliced into the text:
// {"B01", "B02"} gives "<code column> IN (?, ?)" with the values B01 and then B02.
BoundSql codeIn(const QStringList &codes) {
    BoundSql condition;
    condition.text = kCode + QStringLiteral(" IN (") +
                     QStringList(codes.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
                     QLatin1Char(')');
    for (const QString &code : codes)
        condition.values.append(code);
    return condition;
}

} // namespace

DefaultLinkage ClassificationRules::readDefaults(const IniFile &setupIni,
                                                 Classification classification) {
    const QString general = QStringLiteral("GENERAL");
    return {
        setupIni.value(general, defaultCodeKey(classification), QStringLiteral("-")),
        setupIni.value(general, QStringLiteral("DEFAULT_NPLU_LINKAGE"), QStringLiteral("-NPLU"))};
}

ClassificationRules::ClassificationRules(MasterFile &file, const DefaultLinkage &defaults,
                                         const QStringList &linkedCodes)
    : m_file(file), m_defaults(defaults) {
    file.addDeleteCheck([this](Table &table) {
        // A row whose code is not a default may be deleted; for a default row the error is shown
        // and returning false refuses the delete.
        if (!m_defaults.contains(table.text(kCode)))
            return true;
        m_file.messages().error(kDefaultLinkageDenied);
        return false;
    });
    // An empty list means no restriction, so no scope condition is set.
    if (!linkedCodes.isEmpty())
        file.setScope(codeIn(linkedCodes));
}

void ClassificationRules::createDefaultRows() {
    // A read-only file gets no inserts, and the missing defaults stay missing until this is called
    // on a writable file.
    if (m_file.isReadOnly())
        return;
    ensureRow(m_defaults.defaultCode, m_defaults.defaultCode);
    ensureRow(m_defaults.nonFoundPluCode, QStringLiteral("NPLU"));
}

// Looked for in the whole table, whatever a link filter lets the window show.
void ClassificationRules::ensureRow(const QString &code, const QString &description) {
    Table &table = m_file.table();
    SqlRunner sql(m_file.connection().database(), m_file.messages());
    const SqlRow existing = sql.firstRow(
        QStringLiteral("SELECT M_CODE FROM %1 WHERE M_CODE = ?").arg(table.definition().name),
        {code});
    // Stops on a failed lookup, on an existing row, or when the table is already in an edit, so a
    // pending change is never replaced by this insert.
    if (!existing.ok || existing.found || table.isEditing())
        return;
    if (!table.insert())
        return;
    table.setValue(kCode, code);
    table.setValue(CodeListColumns::M_DESC, description);
    table.setValue(CodeListColumns::M_ODESC, description);
    // A refused post has said why; the window is left browsing, not holding a half-made row.
    if (!table.post())
        table.cancel();
}
