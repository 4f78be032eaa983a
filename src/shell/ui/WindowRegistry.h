#pragma once

#include <QHash>

#include <functional>

class QWidget;
class TfrmSystem;

// The windows the main window can open, filled at start-up by each window's own registration
// (see registerWindows in the program's main). A number or tool without a factory opens nothing.
//
// A factory returns the new window, parented by nobody; the main window puts a QDialog up
// modally and any other widget into its multi-document area, as a single instance per number.
class WindowRegistry {
public:
    using Factory = std::function<QWidget *(TfrmSystem &frame)>;
    enum class Tool { ConfigureTools, TaxMasterSetup, PosTaxSetup, LockerSetup };

    static WindowRegistry &instance();

    // Window numbers of the menu tree (WindowCatalogue).
    void addWindow(int windowNumber, Factory factory);
    void addTool(Tool tool, Factory factory);

    Factory window(int windowNumber) const { return m_windows.value(windowNumber); }
    Factory tool(Tool tool) const { return m_tools.value(tool); }

private:
    QHash<int, Factory> m_windows;
    QHash<Tool, Factory> m_tools;
};
