#pragma once

#include "core/RunningConfig.h"

class IniFile;

// The running values the configuration window's Apply changes, taken from the files it has just
// written: the keys it changes at once and every Setup.ini [GENERAL] value the windows read when
// they next open; everything else keeps its start-up value until the next start.
RunningConfig appliedRunningConfig(const RunningConfig &running, const IniFile &registerIni,
                                   const IniFile &setupIni);
