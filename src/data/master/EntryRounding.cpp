/*
 * Keeps numbers typed into the given fields rounded: each field gets a change handler that rounds
 * the new value with roundValue and writes it back only when the result differs.
 */
#include "data/master/EntryRounding.h"

#include "core/Rounding.h"
#include "core/RunningConfig.h"
#include "data/table/Table.h"

void roundOnEntry(Table &table, const QStringList &fields, const NumberPicture &picture,
                  const GeneralKeys &general, QObject *owner) {
    // The settings are copied into every handler now, so later changes to them do not reach fields
    // already set up.
    const int digit = picture.roundingDigit;
    const int method = general.generalRoundingMethod;
    const bool enabled = general.generalRoundingCalculation;
    for (const QString &field : fields) {
        table.onFieldChanged(
            field,
            [digit, method, enabled](Table &record, const QString &changed) {
                const QVariant value = record.value(changed);
                if (value.isNull())
                    return;
                const double rounded = roundValue(value.toDouble(), digit, method, enabled);
                if (rounded == value.toDouble())
                    return;
                // Field events are suspended during the write, so the handler does not run again
                // on its own change.
                const Table::FieldEventSuspension quiet(record, {changed});
                record.setValue(changed, rounded);
            },
            owner);
    }
}
