#pragma once

#include "masters/voucher/VoucherNumbering.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>

class Messages;
class Progress;

// One number of a generated range as step 2 of "Add by Range" lists it.
struct GeneratedVoucher {
    qint64 number = 0; // k, from 1
    QString id;
    bool pass = false; // "PASS": free when generated; else "INVALID ID"

    QString validation() const;
};

// The rest of step 1: what every voucher of the range gets.
struct VoucherRangeValues {
    QString reference;
    QString amount; // as typed
    QString total;  // as typed
    bool checkExpiry = false;
    QDate expiryDate;
    QString status; // "T", "F" or "C"
    QString store;  // this installation's store code
};

// "Add by Range": the numbers of a range, each looked up, and the free ones added as vouchers.
class VoucherRange {
public:
    static const QString kGenerating;   // "Generating ..."
    static const QString kAdding;       // "Adding ..."
    static const QString kQuestion;     // "Are you sure want to continue?"
    static const QString kAddComplete;  // "Add Complete!"
    static const QString kAddCancelled; // "Add Cancelled!": stopped, nothing added

    VoucherRange(QSqlDatabase db, Messages &messages) : m_db(db), m_messages(messages) {}

    // The numbers of the range, each "PASS" when no voucher has it yet. Empty when the input was
    // refused (the user was told), a look-up failed or the user stopped it.
    QList<GeneratedVoucher> generate(const VoucherNumbering &numbering, Progress &progress);
    // Adds every "PASS" voucher in one transaction. A number someone else took since it was
    // generated refuses the whole range with a message, and nothing is added; so does a Cancel.
    bool add(const QList<GeneratedVoucher> &vouchers, const VoucherRangeValues &values,
             Progress &progress);

    static QString takenMeanwhile(const QString &id);

private:
    QSqlDatabase m_db;
    Messages &m_messages;
};
