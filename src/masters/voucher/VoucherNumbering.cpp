/*
 * Validates the five inputs of a voucher range, then builds the ID of each voucher in it. The
 * constructor trims the inputs, runs check() once and keeps the result, so refusal() only returns
 * the stored message. check() also fills the prefix, quantity and cents that number() uses, so
 * number() means something only when the refusal is empty. The checks run in a fixed order, and
 * the first failure wins.
 */
#include "masters/voucher/VoucherNumbering.h"

#include "core/Ean.h"

#include <QRegularExpression>

#include <limits>

const QString VoucherNumbering::kNoPrefix = QStringLiteral("Prefix No. Not found!");
const QString VoucherNumbering::kNoReference = QStringLiteral("Reference Not found!");
const QString VoucherNumbering::kNoAmount = QStringLiteral("Amount Not found!");
const QString VoucherNumbering::kNoTotal = QStringLiteral("Total Count Not found!");
const QString VoucherNumbering::kNoQuantity = QStringLiteral("Voucher Quantity Not found!");
const QString VoucherNumbering::kZeroQuantity = QStringLiteral("Voucher Quantity 0 found!");
const QString VoucherNumbering::kBadPrefix =
    QStringLiteral("Invalid Prefix No.!\n\r\n\rThe prefix must be a whole number.");
const QString VoucherNumbering::kBadAmount =
    QStringLiteral("Invalid Amount!\n\r\n\rThe amount must be a number with at most 2 decimals.");
const QString VoucherNumbering::kBadTotal =
    QStringLiteral("Invalid Total Count!\n\r\n\rThe total count must be a whole number.");
const QString VoucherNumbering::kBadQuantity =
    QStringLiteral("Invalid Voucher Quantity!\n\r\n\rThe quantity must be a whole number.");

namespace {

// Only a non-empty run of ASCII digits passes. Signs, spaces and decimal points fail.
bool isWholeNumber(const QString &text) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(text).hasMatch();
}

// A whole number of digits as a 64-bit number; none when it has no digits or does not fit.
std::optional<qint64> wholeNumber(const QString &text) {
    if (!isWholeNumber(text))
        return std::nullopt;
    bool ok = false;
    // toLongLong fails on digit runs above the 64-bit maximum, which makes wholeNumber give none.
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

QString tooLong(const QString &id) {
    return QStringLiteral(
               "Voucher ID Too Long!\n\r\n\rVoucher ID %1 has %2 characters; a voucher ID "
               "holds at most %3.")
        .arg(id)
        .arg(id.size())
        .arg(VoucherNumbering::kMaxIdLength);
}

} // namespace

VoucherNumbering::VoucherNumbering(const VoucherSettings &settings, const VoucherRangeInput &input)
    : m_settings(settings), m_input(input) {
    // Reference is not trimmed here; check() trims it only to test whether it is empty.
    m_input.prefix = m_input.prefix.trimmed();
    m_input.amount = m_input.amount.trimmed();
    m_input.total = m_input.total.trimmed();
    m_input.quantity = m_input.quantity.trimmed();
    m_refusal = check();
}

QString VoucherNumbering::refusal() const {
    return m_refusal;
}

std::optional<qint64> VoucherNumbering::cents(const QString &amount) {
    static const QRegularExpression decimal(QStringLiteral("^([0-9]*)(?:\\.([0-9]{0,2}))?$"));
    const QRegularExpressionMatch match = decimal.match(amount.trimmed());
    // Both parts empty means input such as "" or ".". An input such as "10.299" fails the match
    // because of its third decimal.
    if (!match.hasMatch() || (match.captured(1).isEmpty() && match.captured(2).isEmpty()))
        return std::nullopt;
    // A leading point is allowed, so ".5" is read with 0 whole units.
    const QString whole = match.captured(1).isEmpty() ? QStringLiteral("0") : match.captured(1);
    const std::optional<qint64> units = wholeNumber(whole);
    // The bound keeps units * 100 + 99 within 64 bits.
    if (!units || *units > std::numeric_limits<qint64>::max() / 100 - 1)
        return std::nullopt;
    // The fraction is padded on the right: "10.5" gives 50 and so 1050 cents, and "10.29" gives
    // 1029.
    const qint64 fraction = match.captured(2).leftJustified(2, QLatin1Char('0')).toLongLong();
    return *units * 100 + fraction;
}

QString VoucherNumbering::check() {
    if (m_input.prefix.isEmpty())
        return kNoPrefix;
    if (m_input.reference.trimmed().isEmpty())
        return kNoReference;
    if (m_input.amount.isEmpty())
        return kNoAmount;
    if (m_input.total.isEmpty())
        return kNoTotal;
    if (m_input.quantity.isEmpty())
        return kNoQuantity;
    // The literal "0" gets its own message. "00" passes this test, but once read as 0 below it is
    // refused as kBadQuantity.
    if (m_input.quantity == QLatin1String("0"))
        return kZeroQuantity;
    const std::optional<qint64> prefix = wholeNumber(m_input.prefix);
    if (!prefix)
        return kBadPrefix;
    const std::optional<qint64> amount = cents(m_input.amount);
    if (!amount)
        return kBadAmount;
    const std::optional<qint64> total = wholeNumber(m_input.total);
    // The total must fit a 32-bit count, because insertShape reads it with toInt.
    if (!total || *total > std::numeric_limits<qint32>::max())
        return kBadTotal;
    const std::optional<qint64> quantity = wholeNumber(m_input.quantity);
    if (!quantity || *quantity == 0)
        return kBadQuantity;
    m_prefix = *prefix;
    m_quantity = *quantity;
    m_cents = *amount;
    return widthRefusal();
}

// A running number or amount longer than its digits is written whole; only a number the voucher
// ID column cannot hold is refused. The last number of the range is the widest: when it fits,
// they all do.
QString VoucherNumbering::widthRefusal() const {
    qint64 last = 0;
    // The last running number is prefix + quantity - 1. If that passes the 64-bit range, the
    // quantity is refused.
    if (__builtin_add_overflow(m_prefix, m_quantity - 1, &last))
        return kBadQuantity;
    // The widest ID is the last one. For example, prefix 1000, quantity 3, headDigits 6 and an
    // amount of 10.29 with priceDigits 5 give "001002" + "01029", which is 11 characters.
    const QString longest = number(m_quantity);
    if (longest.size() > kMaxIdLength)
        return tooLong(longest);
    return {};
}

QString VoucherNumbering::number(qint64 k) const {
    QString id =
        QString::number(m_prefix + k - 1).rightJustified(m_settings.headDigits, QLatin1Char('0'));
    if (m_settings.showsAmount())
        id += QString::number(m_cents).rightJustified(m_settings.priceDigits, QLatin1Char('0'));
    if (!isWholeNumber(id))
        return id;
    // A check digit is added only when the digits so far are exactly 7 (EAN-8) or 12 (EAN-13) long
    // and the matching setting is on, making 8 or 13 digits.
    if (id.size() == 7 && m_settings.ean8CheckDigit)
        id += ean8CheckDigit(id);
    else if (id.size() == 12 && m_settings.ean13CheckDigit)
        id += ean13CheckDigit(id);
    return id;
}
