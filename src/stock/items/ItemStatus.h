#pragma once

#include <QString>

// MAS_STOCK.M_STATUS: twenty digits, whose third holds the commission kind (0 "Percent",
// 1 "Amount").
namespace ItemStatus {

inline const QString kNewStatus = QStringLiteral("00000000000000000000");

// The commission kind the status holds; -1 when it holds none (blank or too short).
int commissionKind(const QString &status);
// The status with the commission kind put in: its first two characters, the kind, padded with
// "0" to twenty. A kind of -1 (nothing chosen) keeps the kind the status held.
QString withCommissionKind(const QString &status, int kind);

} // namespace ItemStatus
