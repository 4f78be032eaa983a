/*
 * Flags serial numbers that cannot be confirmed: remarks counts each number's uses, then marks
 * empty and repeated numbers; acceptable needs every mark to be empty.
 */
#include "stock/codes/SerialNumbers.h"

#include <QHash>

QStringList SerialNumbers::remarks(const QStringList &serials) {
    QHash<QString, int> uses;
    for (const QString &serial : serials)
        ++uses[serial];
    QStringList marks;
    for (const QString &serial : serials)
        marks.append(serial.isEmpty() || uses.value(serial) > 1 ? kDuplicate : QString());
    return marks;
}

bool SerialNumbers::acceptable(const QStringList &serials) {
    const QStringList marks = remarks(serials);
    return std::all_of(marks.cbegin(), marks.cend(),
                       [](const QString &mark) { return mark.isEmpty(); });
}
