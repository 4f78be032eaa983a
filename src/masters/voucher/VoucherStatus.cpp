#include "masters/voucher/VoucherStatus.h"

const QList<VoucherStatus> &VoucherStatus::all() {
    static const QList<VoucherStatus> statuses{{QStringLiteral("T"), QStringLiteral("Active")},
                                               {QStringLiteral("F"), QStringLiteral("Non-Active")},
                                               {QStringLiteral("C"), QStringLiteral("Complete")}};
    return statuses;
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
