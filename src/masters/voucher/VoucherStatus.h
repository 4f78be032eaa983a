#pragma once

#include <QHash>
#include <QList>
#include <QString>

// A voucher's status: stored "T", "F" or "C", shown "Active", "Non-Active" or "Complete".
struct VoucherStatus {
    QString code;
    QString text;

    static const QList<VoucherStatus> &all();
    // The text of each code, as the grid shows and the listing prints it.
    static QHash<QString, QString> names();
    // The text of a stored code; empty for a code that is none of the three.
    static QString textOf(const QString &code);
    // The code of a shown text; empty for a text that is none of the three.
    static QString codeOf(const QString &text);
};
