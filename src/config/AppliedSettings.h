#pragma once

#include "core/RunningConfig.h"

class IniFile;

// The running values the configuration window's Apply changes at once, taken from the files it
// has just written; everything else keeps its start-up value until the next start.
RunningConfig appliedRunningConfig(const RunningConfig &running, const IniFile &registerIni,
                                   const IniFile &setupIni);
