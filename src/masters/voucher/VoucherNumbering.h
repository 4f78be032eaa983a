#pragma once

#include "masters/voucher/VoucherSettings.h"

#include <QString>

#include <optional>

// What step 1 of "Add by Range" was given, as typed.
struct VoucherRangeInput {
    QString prefix;
    QString reference;
    QString amount; // "0" when the amount input is hidden
    QString total;  // "0" when the total input is hidden
    QString quantity;
};

// The voucher numbers of a range: the running number (prefix + k - 1) padded to HEAD_FLAG_DIGIT
// when shorter, followed by the amount in cents padded to PRICE_FLAG_DIGIT when shorter (when
// vouchers have a face value), and an EAN-8 or EAN-13 check digit where the settings ask for one.
// Numbers are 64-bit and the amount is read as a decimal, so 10.29 gives 01029; a range whose
// longest number the voucher ID column cannot hold is refused before anything is made.
class VoucherNumbering {
public:
    static const QString kNoPrefix;         // "Prefix No. Not found!"
    static const QString kNoReference;      // "Reference Not found!"
    static const QString kNoAmount;         // "Amount Not found!"
    static const QString kNoTotal;          // "Total Count Not found!"
    static const QString kNoQuantity;       // "Voucher Quantity Not found!"
    static const QString kZeroQuantity;     // "Voucher Quantity 0 found!"
    static const QString kBadPrefix;        // the prefix is not a whole number
    static const QString kBadAmount;        // the amount is not a positive number of cents
    static const QString kBadTotal;         // the total is not a whole number a count can hold
    static const QString kBadQuantity;      // the quantity is not a whole number, or runs the
                                            // numbers past 64 bits
    static constexpr int kMaxIdLength = 40; // MAS_VOUCHER.M_ID

    VoucherNumbering(const VoucherSettings &settings, const VoucherRangeInput &input);

    // The first refusal of the input, in the order the dialog checks it; empty when it will do.
    QString refusal() const;

    qint64 quantity() const { return m_quantity; }
    // The number of the k-th voucher, k from 1 to quantity(); only after refusal() was empty.
    QString number(qint64 k) const;

    // An amount typed with at most two decimals as exact cents; none when it is not a
    // non-negative decimal number.
    static std::optional<qint64> cents(const QString &amount);

private:
    QString check();
    QString widthRefusal() const;

    VoucherSettings m_settings;
    VoucherRangeInput m_input;
    qint64 m_prefix = 0;
    qint64 m_quantity = 0;
    qint64 m_cents = 0;
    QString m_refusal;
};
