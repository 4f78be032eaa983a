#include "stock/items/ItemStatus.h"

namespace {

constexpr int kStatusLength = 20;
constexpr int kCommissionPosition = 2;

} // namespace

namespace ItemStatus {

int commissionKind(const QString &status) {
    if (status.size() <= kCommissionPosition || !status.at(kCommissionPosition).isDigit())
        return -1;
    return status.at(kCommissionPosition).digitValue();
}

QString withCommissionKind(const QString &status, int kind) {
    // Without a choice, keep what is stored rather than writing "-1" into a row of digits.
    const int stored = commissionKind(status);
    const int digit = kind >= 0 ? kind : qMax(stored, 0);
    // A blank status still keeps the kind in its own place.
    const QString head = status.left(kCommissionPosition).leftJustified(kCommissionPosition, u'0');
    return (head + QString::number(digit)).leftJustified(kStatusLength, u'0', true);
}

} // namespace ItemStatus
