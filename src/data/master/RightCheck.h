#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class Messages;

// A tool that writes many rows at once needs every right a single edit of those rows needs.
// Without one it is refused before it asks anything: a missing delete right with the delete
// refusal, any other right with the section refusal.
class RightCheck {
public:
    static const QString kLevelDenied; // "Access Denied !\r\n...(LEVEL)."
    using HasRight = std::function<bool(const QString &accessCode)>;

    // The first of the rights the group lacks; empty when it holds them all.
    static QString missing(const HasRight &hasRight, const QStringList &rights);
    // True when the group holds them all; otherwise the refusal of the first missing one is
    // shown and false returned.
    static bool holds(const HasRight &hasRight, Messages &messages, const QStringList &rights);
};
