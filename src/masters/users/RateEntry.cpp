/*
 * Attaches a field-changed handler to each listed field that rounds a typed rate; the digit,
 * method and switch are read from the configuration once, when the handlers are attached.
 */
#include "masters/users/RateEntry.h"

#include "core/Rounding.h"
#include "core/RunningConfig.h"
#include "data/table/Table.h"

void roundRatesOnEntry(Table &table, const QStringList &fields, const RunningConfig &config) {
    const int digit = config.pictures.rate.roundingDigit;
    const int method = config.general.generalRoundingMethod;
    const bool enabled = config.general.generalRoundingCalculation;
    for (const QString &field : fields) {
        table.onFieldChanged(field, [digit, method, enabled](Table &record, const QString &name) {
            const QVariant typed = record.value(name);
            // A cleared field stays null and is not rounded.
            if (typed.isNull())
                return;
            const double rounded = roundValue(typed.toDouble(), digit, method, enabled);
            // Writing only when rounding changed the value means a value that is already rounded
            // is never set again, so a second pass through the handler does nothing.
            if (rounded != typed.toDouble())
                record.setValue(name, rounded);
        });
    }
}
