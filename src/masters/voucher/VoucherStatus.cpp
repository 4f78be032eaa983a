/*
 * Keeps the fixed table of the three voucher statuses and converts between a stored code and its
 * shown text by scanning that table in order.
 */
#include "masters/voucher/VoucherStatus.h"

const QList<VoucherStatus> &VoucherStatus::all() {
    // Built once, on first call, as a function-local static and returned by reference. This order
    // is the order the status combo boxes list the statuses in.
    static const QList<VoucherStatus> statuses{{QStringLiteral("T"), QStringLiteral("Active")},
                                               {QStringLiteral("F"), QStringLiteral("Non-Active")},
                                               {QStringLiteral("C"), QStringLiteral("Complete")}};
    return statuses;
}

// Rebuilt on every call, so each caller gets its own hash.
QHash<QString, QString> VoucherStatus::names() {
    QHash<QString, QString> names;
    for (const VoucherStatus &status : all())
        names.insert(status.code, status.text);
    return names;
}

QString VoucherStatus::textOf(const QString &code) {
    for (const VoucherStatus &status : all()) {
        if (status.code == code)
            return status.text;
    }
    return {};
}

QString VoucherStatus::codeOf(const QString &text) {
    for (const VoucherStatus &status : all()) {
        if (status.text == text)
            return status.code;
    }
    return {};
}
