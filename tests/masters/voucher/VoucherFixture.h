/*
 * Inserts the starting rows the voucher tests need. addVoucher writes one MAS_VOUCHER row,
 * paymentLine builds the column values of a POS_PAYMENT line, and addLine inserts such a line
 * dated the given day at 15:30. Each insert runs through SqlRunner with its own ScriptedMessages,
 * whose texts become the failure message if the insert returns false.
 */
#pragma once

#include "core/ScriptedMessages.h"
#include "data/SqlRunner.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QTest>

// Rows the voucher tests start from, written as another program would write them.
namespace VoucherFixture {

// The balance is stored as total minus used, so a voucher added with total 20 and used 0 starts
// with a balance of 20. QVERIFY2 returns only from this helper, so a failed insert marks the test
// failed but the caller goes on.
inline void addVoucher(QSqlDatabase db, const QString &id, int total, int used,
                       const QString &status = QStringLiteral("T")) {
    ScriptedMessages messages;
    QVERIFY2(SqlRunner(db, messages)
                 .insert(QStringLiteral("MAS_VOUCHER"), {{"M_ID", id},
                                                         {"M_REFERENCE", QStringLiteral("R-") + id},
                                                         {"M_AMOUNT", 0.0},
                                                         {"M_TOTAL_COUNT", total},
                                                         {"M_USED_COUNT", used},
                                                         {"M_BALANCE_COUNT", total - used},
                                                         {"M_CHECK_EXPIRY", "F"},
                                                         {"M_STATUS", status},
                                                         {"M_STORE", "HQ"},
                                                         {"M_LINKING", "F"}}),
             qPrintable(messages.texts().join('\n')));
}

// A terminal's voucher payment line of a normal sale.
inline ColumnValues paymentLine(int transaction, const QString &voucherId, const QDateTime &closed,
                                const QString &counter = "C1",
                                const QString &update = QStringLiteral("F")) {
    // Only the counter, transaction, voucher, close time and update flag vary between calls; store
    // S1, sequence 1, amount 10.0, status NS and type VC are fixed. An update flag of "F" leaves
    // the line uncounted, while the counting test treats 'T' as counted.
    return {{"PYMT_STORE", "S1"},     {"PYMT_CTRNO", counter},    {"PYMT_TRANSNO", transaction},
            {"PYMT_SEQNO", 1},        {"PYMT_CLOSEDATE", closed}, {"PYMT_PAYAMT", 10.0},
            {"PYMT_VCID", voucherId}, {"PYMT_VCUPDATE", update},  {"PYMT_STATUS", "NS"},
            {"PYMT_VCTYPE", "VC"}};
}

// The same line closed in the afternoon of the given day.
inline void addLine(QSqlDatabase db, int transaction, const QString &voucherId, const QDate &closed,
                    const QString &update = QStringLiteral("F")) {
    ScriptedMessages messages;
    QVERIFY2(SqlRunner(db, messages)
                 .insert(QStringLiteral("POS_PAYMENT"),
                         paymentLine(transaction, voucherId, QDateTime(closed, QTime(15, 30)), "C1",
                                     update)),
             qPrintable(messages.texts().join('\n')));
}

} // namespace VoucherFixture
