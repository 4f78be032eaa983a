/*
 * Holds one process-wide pair of factory tables, keyed by window number or by tool. Adding a key
 * again replaces its factory.
 */
#include "shell/ui/WindowRegistry.h"

WindowRegistry &WindowRegistry::instance() {
    static WindowRegistry registry;
    return registry;
}

void WindowRegistry::addWindow(int windowNumber, Factory factory) {
    m_windows.insert(windowNumber, std::move(factory));
}

void WindowRegistry::addTool(Tool tool, Factory factory) {
    m_tools.insert(tool, std::move(factory));
}
