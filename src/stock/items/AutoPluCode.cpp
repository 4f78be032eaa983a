/*
 * Finds the next free PLU code for a prefix. next() checks the prefix length against the settings
 * and asks the database for the highest stored code that matches pattern(). It adds one to that
 * code's running number and pads it back with withRunningNumber(), and fitting() refuses a result
 * longer than the M_PLUCODE column. Each refusal shows an error through Messages and yields
 * nothing; a failed query also yields nothing.
 */
#include "stock/items/AutoPluCode.h"

#include "columns/MAS_STOCK.h"
#include "core/Messages.h"
#include "data/SqlRunner.h"
#include "data/TableCatalogue.h"
#include "stock/StockSettings.h"

namespace {

// These are digit counts before the check digit: seven plus the check digit makes an EAN-8, twelve
// plus it an EAN-13.
constexpr int kEan8Length = 7;
constexpr int kEan13Length = 12;

bool allDigits(const QString &text) {
    return !text.isEmpty() &&
           std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

int pluCodeLength() {
    return TableCatalogue::instance()
        .table(QStringLiteral("MAS_STOCK"))
        ->column(MAS_STOCK::M_PLUCODE)
        ->length;
}

} // namespace

AutoPluCode::AutoPluCode(SqlRunner &sql, const StockSettings &settings, Messages &messages)
    : m_sql(sql), m_settings(settings), m_messages(messages) {}

QString AutoPluCode::pattern(const QString &prefix) const {
    QString escaped;
    for (QChar c : prefix) {
        // The prefix is matched literally, so its own LIKE wildcards and the escape character are
        // prefixed with a backslash, the escape the query names.
        if (c == u'%' || c == u'_' || c == u'\\')
            escaped += u'\\';
        escaped += c;
    }
    // Example: a 2-digit prefix and a 5-digit code make 7 digits. With EAN-8 on, the pattern is
    // the prefix plus six "_", the last for the check digit.
    const int digits = m_settings.autoPluCodePrefix + m_settings.autoPluCodeCode;
    const bool checkDigit = (digits == kEan8Length && m_settings.ean.pluEan8) ||
                            (digits == kEan13Length && m_settings.ean.pluEan13);
    return escaped + QString(m_settings.autoPluCodeCode + (checkDigit ? 1 : 0), u'_');
}

QString AutoPluCode::withRunningNumber(const QString &prefix, qint64 number) const {
    return prefix + QString::number(number).rightJustified(m_settings.autoPluCodeCode, u'0');
}

std::optional<QString> AutoPluCode::next(const QString &prefix) {
    if (prefix.size() != m_settings.autoPluCodePrefix) {
        m_messages.error(QStringLiteral("Invalid Prefix !\r\nPrefix must be %1 digits.")
                             .arg(m_settings.autoPluCodePrefix));
        return std::nullopt;
    }
    const SqlRow highest = m_sql.firstRow(QStringLiteral("SELECT DISTINCT M_PLUCODE FROM MAS_STOCK "
                                                         "WHERE M_PLUCODE LIKE ? ESCAPE '\\' "
                                                         "ORDER BY M_PLUCODE DESC LIMIT 1"),
                                          {pattern(prefix)});
    if (!highest.ok)
        return std::nullopt;
    if (!highest.found)
        return fitting(withRunningNumber(prefix, 1));

    const QString lastCode = highest.value(0).toString();
    // The running number sits right after the prefix, so a trailing check digit is not part of it.
    const QString running = lastCode.mid(prefix.size(), m_settings.autoPluCodeCode);
    if (!allDigits(running)) {
        m_messages.error(QStringLiteral("Not A Nemeric Value !\r\nLast Plu Code : ") + lastCode);
        return std::nullopt;
    }
    // An all-nines number, e.g. "999" for three code digits, has no next value of the same width.
    if (running == QString(running.size(), u'9')) {
        m_messages.error(QStringLiteral("Plu Code Full !\r\nLast Plu Code : ") + lastCode);
        return std::nullopt;
    }
    // Example: prefix "20" with last code "20041" gives running "041", then 42, padded to "20042".
    return fitting(withRunningNumber(prefix, running.toLongLong() + 1));
}

// A code longer than the PLU code column could never be stored: there is no room left.
std::optional<QString> AutoPluCode::fitting(const QString &code) {
    // The limit is read from the catalogue's MAS_STOCK definition at each call.
    const int length = pluCodeLength();
    if (code.size() <= length)
        return code;
    m_messages.error(
        QStringLiteral("Plu Code Full !\r\nPrefix + Code longer than %1 digits.").arg(length));
    return std::nullopt;
}
