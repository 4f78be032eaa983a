/*
 * Text helpers for the attribute and size name lists kept as memo text. They split a memo into
 * lines, join lines back with a closing CRLF, cut names over 10 characters with a warning each,
 * and drop blank lines.
 */
#include "masters/size/AttributeSizeNames.h"

#include "core/Messages.h"

#include <QRegularExpression>

const QString AttributeSizeNames::kTooLong =
    QStringLiteral("The Attribute & Size Items Are Restricted To 10 Chars Per Item.\r\nExtra "
                   "Chars Are Truncated.");

bool AttributeSizeNames::cutLongNames(QStringList &names, Messages &messages) {
    bool changed = false;
    for (qsizetype line = names.size() - 1; line >= 0; --line) {
        const QString name = names.at(line);
        if (name.size() <= kMaxLength)
            continue;
        const QString cut = name.left(kMaxLength);
        messages.warning(kTooLong + QStringLiteral("\r\n\r\n") + name + QStringLiteral(" To ") +
                         cut);
        names[line] = cut;
        changed = true;
    }
    return changed;
}

bool AttributeSizeNames::removeBlankLines(QStringList &names) {
    const qsizetype before = names.size();
    // From the end, so removing a line does not shift the lines still to be visited.
    for (qsizetype line = names.size() - 1; line >= 0; --line) {
        if (names.at(line).trimmed().isEmpty())
            names.removeAt(line);
    }
    return names.size() != before;
}

QStringList AttributeSizeNames::lines(const QString &memo) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList result = memo.split(lineBreak);
    // For "S\r\nM\r\n" the split gives S, M and an empty last entry, which is dropped, so memo()
    // gives back the same text; an empty memo gives an empty list.
    if (!result.isEmpty() && result.last().isEmpty())
        result.removeLast();
    return result;
}

QString AttributeSizeNames::memo(const QStringList &lines) {
    return lines.isEmpty() ? QString()
                           : lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}
