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
    applied.general.fullExpand = written.general.fullExpand;
    applied.general.enterToTab = written.general.enterToTab;
    applied.general.defaultTrimingSearchRecord = written.general.defaultTrimingSearchRecord;
    applied.general.generalRoundingCalculation = written.general.generalRoundingCalculation;
    applied.general.generalRoundingMethod = written.general.generalRoundingMethod;
    applied.general.priceRoundingCalculation = written.general.priceRoundingCalculation;
    applied.general.priceRoundingMethod = written.general.priceRoundingMethod;
    applied.general.attributeSize = written.general.attributeSize;
    applied.general.autoAddDefinedPriceLevel = written.general.autoAddDefinedPriceLevel;
    applied.general.enableLinkageEntry = written.general.enableLinkageEntry;
    applied.pictures = written.pictures;
    return applied;
}
