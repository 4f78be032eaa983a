#pragma once

// Puts every master window into the window registry under its window number. Called once at
// start-up: a static library keeps no registration a window could make of itself.
void registerMasterWindows();
