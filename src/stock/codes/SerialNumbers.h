#pragma once

#include <QStringList>

// The serial numbers typed for the units of one store's opening balance.
namespace SerialNumbers {

inline const QString kDuplicate = QStringLiteral("Duplicate S/N Found");

// The remark of each row: kDuplicate for an empty number and for every row whose number another
// row has too, empty otherwise.
QStringList remarks(const QStringList &serials);
// Whether the list may be confirmed: no row has a remark.
bool acceptable(const QStringList &serials);

} // namespace SerialNumbers
