#include "config/AppliedSettings.h"

RunningConfig appliedRunningConfig(const RunningConfig &running, const IniFile &registerIni,
                                   const IniFile &setupIni) {
    const RunningConfig written = RunningConfig::read(registerIni, setupIni);
    RunningConfig applied = running;
    applied.store.defaultStore = written.store.defaultStore;
    applied.store.mainStore = written.store.mainStore;
    applied.defaultPrinter = written.defaultPrinter;
    applied.licensee.translate = written.licensee.translate;
    applied.licensee.translateName = written.licensee.translateName;
    applied.licensee.picture = written.licensee.picture;
    applied.report.title = written.report.title;
    applied.report.cachePage = written.report.cachePage;
    applied.report.reportWithFilterCriteria = written.report.reportWithFilterCriteria;
    applied.database.autoRefresh = written.database.autoRefresh;
    // Windows read Setup.ini's [GENERAL] values from here when they open, and none is open while
    // the settings change: all of them take effect with the next window.
    applied.general = written.general;
    applied.pictures = written.pictures;
    return applied;
}
