#pragma once

#include <QList>
#include <QString>

// A window the menu tree opens by number, with the access code that guards it.
struct WindowEntry {
    int number = 0;
    QString accessCode;
    QString caption;
};

// The numbered windows of the main window's tree. Every one is a single instance.
class WindowCatalogue {
public:
    static const QList<WindowEntry> &entries();
    // Null for a number without a window (a family or section node).
    static const WindowEntry *find(int windowNumber);
};
