#pragma once

#include <QString>
#include <QStringList>

class Messages;

// The rule for attribute and size names, in a template and in the templates an item's matrix is
// created from: at most 10 characters each (longer ones are cut, each after a warning naming
// it), and no blank lines.
class AttributeSizeNames {
public:
    static constexpr int kMaxLength = 10;
    static const QString kTooLong; // "The Attribute & Size Items Are Restricted To 10 Chars ..."

    // The lines of a memo; a closing line break starts no further line.
    static QStringList lines(const QString &memo);
    static QString memo(const QStringList &lines);

    // Cuts over-long names, walking from the last line to the first and warning for each.
    // True when a line changed.
    static bool cutLongNames(QStringList &names, Messages &messages);
    // Removes the lines that are blank after trimming. True when a line went.
    static bool removeBlankLines(QStringList &names);
};
