/*
 * Adds a validate hook to each named field that refuses any value for as long as locked() returns
 * true, checked at every write.
 */
#include "stock/FieldLock.h"

#include "data/table/Table.h"

void lockFields(Table &table, const QStringList &fields, const std::function<bool()> &locked) {
    for (const QString &field : fields)
        table.onFieldValidate(
            field, [locked](Table &, const QString &, const QVariant &) { return !locked(); });
}
