#pragma once

#include "data/master/MasterFile.h"

#include <memory>

class IniFile;
struct RunningConfig;

// A new price level is not added to new items until somebody says so.
void priceLevelRules(MasterFile &file);

// The measurement file with its conversions: the links follow the current measurement, open
// writable only when the measurements do, keep their quantities to the quantity decimals, and go
// with their measurement when it is deleted (links of others into it stay).
class MeasurementRules {
public:
    MeasurementRules(MasterFile &measurements, const RunningConfig &config,
                     const IniFile &languageFile);
    ~MeasurementRules();

    // Opens the links once the measurements are open; false with the connection's text.
    bool open();
    MasterFile &links() { return *m_links; }

private:
    bool deleteLinks();

    MasterFile &m_measurements;
    std::unique_ptr<MasterFile> m_links;
};
