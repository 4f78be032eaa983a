/*
 * Copies the chosen fields of one voucher onto every voucher whose M_ID lies between two values,
 * in one UPDATE inside a transaction. It also gives the dialog its field list and captions. Each
 * copy stamps M_DATE_CHANGE with the server's current day at midnight.
 */
#include "masters/voucher/VoucherCopy.h"

#include "columns/MAS_VOUCHER.h"
#include "core/Messages.h"
#include "data/SqlRunner.h"
#include "data/table/Transaction.h"

const QString VoucherCopy::kNoField = QStringLiteral("Select field not found!");
const QString VoucherCopy::kCopyDone = QStringLiteral("Range Copy Done!");

namespace {

// Both the amount and the total count are listed, so either variant offered by fields() is
// accepted. A chosen name missing from this list is dropped.
const QStringList &copyable() {
    static const QStringList fields{MAS_VOUCHER::M_REFERENCE,   MAS_VOUCHER::M_AMOUNT,
                                    MAS_VOUCHER::M_TOTAL_COUNT, MAS_VOUCHER::M_CHECK_EXPIRY,
                                    MAS_VOUCHER::M_DATE_EXPIRY, MAS_VOUCHER::M_STATUS};
    return fields;
}

} // namespace

QStringList VoucherCopy::fields(bool showsAmount) {
    return {MAS_VOUCHER::M_REFERENCE,
            showsAmount ? MAS_VOUCHER::M_AMOUNT : MAS_VOUCHER::M_TOTAL_COUNT,
            MAS_VOUCHER::M_CHECK_EXPIRY, MAS_VOUCHER::M_DATE_EXPIRY, MAS_VOUCHER::M_STATUS};
}

QString VoucherCopy::caption(const QString &field) {
    static const QHash<QString, QString> captions{
        {MAS_VOUCHER::M_REFERENCE, QStringLiteral("Reference")},
        {MAS_VOUCHER::M_AMOUNT, QStringLiteral("Amount")},
        {MAS_VOUCHER::M_TOTAL_COUNT, QStringLiteral("Total Count")},
        {MAS_VOUCHER::M_CHECK_EXPIRY, QStringLiteral("Check Expiry")},
        {MAS_VOUCHER::M_DATE_EXPIRY, QStringLiteral("Expiry Date")},
        {MAS_VOUCHER::M_STATUS, QStringLiteral("Status")}};
    // An unknown field gets an empty caption.
    return captions.value(field);
}

bool VoucherCopy::copy(const QString &from, const QString &to, const QStringList &chosen,
                       const QVariantMap &source) {
    if (chosen.isEmpty()) {
        m_messages.error(kNoField);
        return false;
    }
    SqlRunner sql(m_db, m_messages);
    const QDateTime now = sql.currentTime();
    // Without a valid server time nothing is updated.
    if (!now.isValid())
        return false;
    QStringList assignments;
    QVariantList values;
    // Column names come from the fixed list, never from the caller.
    for (const QString &field : copyable()) {
        if (!chosen.contains(field))
            continue;
        // Assignments and values are appended in step, so each "?" meets its own value, in the
        // order of the fixed list.
        assignments.append(field + QStringLiteral(" = ?"));
        values.append(source.value(field));
        // The balance becomes the copied total less each voucher's own used count, with NULL read
        // as 0: a total of 10 with 3 used gives a balance of 7.
        if (field == MAS_VOUCHER::M_TOTAL_COUNT) {
            assignments.append(MAS_VOUCHER::M_BALANCE_COUNT + QStringLiteral(" = ? - COALESCE(") +
                               MAS_VOUCHER::M_USED_COUNT + QStringLiteral(", 0)"));
            values.append(source.value(field));
        }
    }
    assignments.append(MAS_VOUCHER::M_DATE_CHANGE + QStringLiteral(" = ?"));
    // After the SET values come the change date, then from and to, which fill the two WHERE
    // placeholders in that order.
    values << QDateTime(now.date(), QTime(0, 0)) << from << to;
    Transaction transaction(m_db);
    if (!sql.run(QStringLiteral("UPDATE MAS_VOUCHER SET ") + assignments.join(QLatin1String(", ")) +
                     QStringLiteral(" WHERE M_ID >= ? AND M_ID <= ?"),
                 values))
        return false;
    // A failed commit is reported with its error text.
    if (!transaction.commit()) {
        m_messages.error(transaction.errorText());
        return false;
    }
    m_messages.information(kCopyDone);
    return true;
}
