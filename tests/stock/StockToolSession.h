#pragma once

#include "stock/StockFixture.h"

#include "data/ui/DetailPanel.h"
#include "data/ui/FakeFileWindowHost.h"

#include <QAction>

// The stock module and the main window as the tools of the stock window see them.
struct StockToolSession {
    StockFixture fixture;
    std::unique_ptr<FakeFileWindowHost> host;

    bool start() {
        if (!fixture.start())
            return false;
        host =
            std::make_unique<FakeFileWindowHost>(fixture.store.settings(), fixture.store.folder());
        return true;
    }
    ScriptedMessages &messages() { return host->scripted; }

    // A navigator command of a tool's panel, as its button runs it.
    static void run(DetailPanel &panel, FileNavigator::Command command) {
        panel.navigator().action(command)->trigger();
    }
};
