#pragma once

#include <QString>

#include <optional>

class Messages;
class SqlRunner;
struct StockSettings;

// The "Auto Format Plu Code" number: the next free PLU code after a prefix, counting up the
// highest code that has the prefix and AUTO_PLUCODE_CODE more digits (and a check digit when
// the code will be an EAN-8 or EAN-13).
class AutoPluCode {
public:
    AutoPluCode(SqlRunner &sql, const StockSettings &settings, Messages &messages);

    // The next code, or nothing after telling the user why there is none.
    std::optional<QString> next(const QString &prefix);
    // The LIKE pattern of the codes that count: the prefix, with its own "%", "_" and "\"
    // escaped, and one "_" per digit that follows it.
    QString pattern(const QString &prefix) const;

private:
    QString withRunningNumber(const QString &prefix, qint64 number) const;
    std::optional<QString> fitting(const QString &code);

    SqlRunner &m_sql;
    const StockSettings &m_settings;
    Messages &m_messages;
};
