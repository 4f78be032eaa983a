#pragma once

// Puts every module's window factories into the window registry under their window numbers.
// Called once at start-up: a static library keeps no registration a window could make of itself.
void registerMasterWindows();
