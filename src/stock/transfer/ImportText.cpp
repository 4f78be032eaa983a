/*
 * Looks up a column's declared width in the table catalogue and builds the errors for values that
 * hold control characters or run wider than their column.
 */
#include "stock/transfer/ImportText.h"

#include "data/TableCatalogue.h"

namespace ImportText {

int width(const QString &table, const QString &column) {
    const TableDef *definition = TableCatalogue::instance().table(table);
    const ColumnDef *def = definition ? definition->column(column) : nullptr;
    // An unknown table or column gives 0.
    return def ? def->length : 0;
}

std::optional<QString> controlCharacterError(const std::function<QString()> &place,
                                             const QString &value) {
    for (const QChar c : value) {
        const QChar::Category category = c.category();
        // Tab passes; any other control character, or a line or paragraph separator, ends the scan
        // with an error.
        if (c == u'\t' || (category != QChar::Other_Control && category != QChar::Separator_Line &&
                           category != QChar::Separator_Paragraph))
            continue;
        // Four upper-case, zero-padded hex digits: a line feed shows as U+000A.
        const QString code = QStringLiteral("%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        return QStringLiteral("%1 holds a control character (U+%2).").arg(place(), code.toUpper());
    }
    return std::nullopt;
}

QString tooLongText(const QString &place, const QString &value, int width) {
    return QStringLiteral("%1: \"%2...\" is longer than %3 characters.")
        .arg(place, value.left(width))
        .arg(width);
}

} // namespace ImportText
