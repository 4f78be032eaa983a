/*
 * Wires the record behaviour of price levels and measurements. A new price level is marked as not
 * auto-added. MeasurementRules owns the link file and binds it as the detail of the measurement
 * table. It also rounds link quantities and deletes a measurement's links inside that
 * measurement's delete.
 */
#include "masters/pricing/PricingRules.h"

#include "columns/MAS_MEASUREMENT.h"
#include "columns/MAS_MEASUREMENT_LINK.h"
#include "columns/MAS_PRICELEVEL.h"
#include "core/RunningConfig.h"
#include "data/DatabaseConnection.h"
#include "data/SqlRunner.h"
#include "data/master/EntryRounding.h"
#include "masters/pricing/PricingMasters.h"

void priceLevelRules(MasterFile &file) {
    file.table().onAfterInsert(
        [](Table &level) { level.setValue(MAS_PRICELEVEL::M_AUTO_ADD, QStringLiteral("F")); });
}

MeasurementRules::MeasurementRules(MasterFile &measurements, const RunningConfig &config,
                                   const IniFile &languageFile)
    : m_measurements(measurements),
      m_links(std::make_unique<MasterFile>(
          PricingMasters::measurementLink(config.pictures.quantity, languageFile),
          measurements.environment())) {
    Table &links = m_links->table();
    // Each link's M_CODE follows the current measurement's M_CODE, so the link table shows and
    // fills in only that measurement's rows.
    links.setMaster(&measurements.table(), {MAS_MEASUREMENT::M_CODE},
                    {MAS_MEASUREMENT_LINK::M_CODE});
    roundOnEntry(links, {MAS_MEASUREMENT_LINK::M_QTY}, config.pictures.quantity, config.general);
    // The result of the check decides whether the measurement delete goes ahead.
    measurements.addDeleteCheck([this](Table &) { return deleteLinks(); });
    // After a delete the current measurement changes, so the links are read again.
    measurements.table().onAfterDelete([this](Table &) { m_links->table().refresh(); });
}

MeasurementRules::~MeasurementRules() = default;

bool MeasurementRules::open() {
    return m_links->open();
}

// Inside the measurement's delete: a refused or failed delete keeps its links.
bool MeasurementRules::deleteLinks() {
    SqlRunner sql(m_measurements.connection().database(), m_measurements.messages());
    return sql.run(QStringLiteral("DELETE FROM MAS_MEASUREMENT_LINK WHERE M_CODE = ?"),
                   {m_measurements.table().value(MAS_MEASUREMENT::M_CODE)});
}
