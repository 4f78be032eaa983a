/*
 * Reads the menu of one family as a three-level tree. The levels are the rows of MAS_FILETYPE1
 * whose M_CODE is the family, their sections in MAS_FILETYPE2 by M_TYPE1, and each section's
 * entries in MAS_FILETYPE3 by M_TYPE2. Each level is read with one query per parent in M_SEQ order
 * and turned into nodes that carry their translated caption. Only entries are filtered by the
 * rules, and any failed read stops the build.
 */
#include "shell/MenuTree.h"

#include "columns/MAS_FILETYPE1.h"
#include "columns/MAS_FILETYPE2.h"
#include "columns/MAS_FILETYPE3.h"
#include "data/SqlRunner.h"
#include "shell/MenuCaptions.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

struct Row {
    QString code;
    QString description;
    int image = 0;
    QString accessCode;
};

// The rows of one file-type table whose parent column holds `parent`, in M_SEQ order.
bool readRows(QSqlDatabase db, const QString &table, const QString &parentColumn,
              const QString &parent, QList<Row> *rows, QString *errorText) {
    // Only the section and entry tables carry M_NCODE, so family rows get an empty access code.
    const bool hasAccessCode = table != QLatin1String("MAS_FILETYPE1");
    SqlRunner sql(db);
    // Table and column names are spliced into the text, and the parent value is bound as the
    // single parameter.
    const bool ok = sql.forEachRow(
        QStringLiteral("SELECT M_CODE, M_DESC, M_IMAGE%1 FROM %2 WHERE %3 = ? "
                       "ORDER BY M_SEQ")
            .arg(hasAccessCode ? QStringLiteral(", M_NCODE") : QString(), table, parentColumn),
        {parent}, [&](const QSqlQuery &query) {
            rows->append({query.value(0).toString().trimmed(), query.value(1).toString(),
                          query.value(2).toInt(),
                          hasAccessCode ? query.value(3).toString().trimmed() : QString()});
        });
    *errorText = sql.lastErrorText();
    return ok;
}

// The caption is looked up with the untrimmed description as its fallback, and MenuCaptions trims
// the result.
MenuNode nodeFor(const Row &row, int icon, const MenuCaptions &captions) {
    MenuNode node;
    node.code = row.code;
    node.description = row.description.trimmed();
    node.caption = captions.caption(row.code, row.description);
    node.icon = icon;
    // M_IMAGE becomes the window number at every level. The icon is passed in separately because
    // entries use kEntryIcon instead of their image.
    node.windowNumber = row.image;
    return node;
}

bool shows(const Row &entry, const MenuTree::Rules &rules) {
    // SIZEXX needs the ATTRIBUTE_SIZE switch as well as the group's right. It stays hidden while
    // the switch is off, whatever the rights say.
    if (entry.accessCode == QLatin1String("SIZEXX") && !rules.attributeSize)
        return false;
    return rules.showsEntry(entry.accessCode);
}

} // namespace

bool MenuTree::build(QSqlDatabase db, const QString &family, const Rules &rules,
                     const MenuCaptions &captions, QList<MenuNode> *roots, QString *errorText) {
    // On a failed read, roots keeps the families completed before it, and errorText holds the
    // engine's text.
    roots->clear();
    QList<Row> families;
    if (!readRows(db, QStringLiteral("MAS_FILETYPE1"), MAS_FILETYPE1::M_CODE, family, &families,
                  errorText))
        return false;
    for (const Row &familyRow : families) {
        MenuNode root = nodeFor(familyRow, familyRow.image, captions);
        QList<Row> sections;
        if (!readRows(db, QStringLiteral("MAS_FILETYPE2"), MAS_FILETYPE2::M_TYPE1, familyRow.code,
                      &sections, errorText))
            return false;
        for (const Row &sectionRow : sections) {
            MenuNode section = nodeFor(sectionRow, sectionRow.image, captions);
            QList<Row> entries;
            if (!readRows(db, QStringLiteral("MAS_FILETYPE3"), MAS_FILETYPE3::M_TYPE2,
                          sectionRow.code, &entries, errorText))
                return false;
            for (const Row &entryRow : entries) {
                if (shows(entryRow, rules))
                    section.children.append(nodeFor(entryRow, kEntryIcon, captions));
            }
            // A section is added even when the rules hide every one of its entries.
            root.children.append(section);
        }
        roots->append(root);
    }
    return true;
}
