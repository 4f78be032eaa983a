#pragma once

#include "data/ui/FileWindowFactory.h"

#include <QHash>

// The windows the main window can open, filled at start-up from each module's window factories
// (registerMasterWindows). A number or tool without a factory opens nothing.
class WindowRegistry {
public:
    using Factory = FileWindowCreator;
    enum class Tool { ConfigureTools, TaxMasterSetup, PosTaxSetup, LockerSetup };

    static WindowRegistry &instance();

    // Window numbers of the menu tree (WindowCatalogue).
    void addWindow(int windowNumber, Factory factory);
    void addTool(Tool tool, Factory factory);

    Factory window(int windowNumber) const { return m_windows.value(windowNumber); }
    Factory tool(Tool tool) const { return m_tools.value(tool); }
    QList<int> windowNumbers() const { return m_windows.keys(); }

private:
    QHash<int, Factory> m_windows;
    QHash<Tool, Factory> m_tools;
};
