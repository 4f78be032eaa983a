#include "masters/voucher/VoucherCounter.h"

#include "columns/POS_PAYMENT.h"
#include "core/Messages.h"
#include "core/Progress.h"
#include "data/MultiRowSql.h"
#include "data/SqlRunner.h"
#include "data/table/Transaction.h"

#include <QHash>
#include <QSqlQuery>

const QString VoucherCounter::kDone = QStringLiteral("Voucher Update Done!");

namespace {

// Normal sale lines paid by voucher.
const QString kVoucherLines = QStringLiteral("PYMT_STATUS = 'NS' AND PYMT_VCTYPE = 'VC'");

// Store and counter as read: the terminals may leave them NULL.
QString sameText(const QString &column) {
    return QStringLiteral("COALESCE(%1, '') = ?").arg(column);
}

} // namespace

QString VoucherCounter::caption(qsizetype lineCount) {
    return QStringLiteral("Voucher Update - %1 record found").arg(lineCount);
}

bool VoucherCounter::readLines(const QDate &from, const QDate &to, QList<PaymentLine> *lines) {
    lines->clear();
    // Whole days: a line closed in the afternoon of the last day is listed too.
    return SqlRunner(m_db, m_messages)
        .forEachRow(
            QStringLiteral("SELECT PYMT_STORE, PYMT_CTRNO, PYMT_TRANSNO, PYMT_SEQNO, "
                           "PYMT_CLOSEDATE, PYMT_PAYAMT, PYMT_VCID, PYMT_VCREFNO, PYMT_VCUPDATE "
                           "FROM POS_PAYMENT WHERE ") +
                kVoucherLines +
                QStringLiteral(" AND PYMT_CLOSEDATE >= ? AND PYMT_CLOSEDATE < ? "
                               "ORDER BY PYMT_CLOSEDATE, PYMT_STORE, PYMT_CTRNO, PYMT_TRANSNO, "
                               "PYMT_SEQNO"),
            {QDateTime(from, QTime(0, 0)), QDateTime(to.addDays(1), QTime(0, 0))},
            [lines](const QSqlQuery &row) {
                lines->append(
                    {row.value(0).toString(), row.value(1).toString(), row.value(2).toLongLong(),
                     row.value(3).toInt(), row.value(4).toDateTime(), row.value(5).toDouble(),
                     row.value(6).toString(), row.value(7).toString(), row.value(8).toString()});
            });
}

qsizetype VoucherCounter::count(const QList<PaymentLine> &lines, Progress &progress) {
    SqlRunner sql(m_db, m_messages);
    const QDateTime now = sql.currentTime();
    if (!now.isValid())
        return -1;
    const QDateTime today(now.date(), QTime(0, 0));
    qsizetype counted = 0;
    progress.start(QString(), lines.size());
    QList<PaymentLine> batch;
    const auto countBatch = [&] {
        int claimed = countBatchOfLines(batch, today);
        if (claimed < 0 && claimed != kVoucherChanged)
            return false;
        if (claimed == kVoucherChanged) { // a voucher went meanwhile: line by line tells which
            claimed = 0;
            for (const PaymentLine &line : std::as_const(batch)) {
                const int one = countLine(line, today);
                if (one < 0)
                    return false;
                claimed += one;
            }
        }
        counted += claimed;
        batch.clear();
        return true;
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i).isCounted() || lines.at(i).voucherId.isEmpty())
            continue;
        batch.append(lines.at(i));
        if (batch.size() == kBatchLines) {
            if (!countBatch()) {
                progress.finish();
                return -1;
            }
            progress.step(i + 1);
        }
    }
    if (!batch.isEmpty() && !countBatch()) {
        progress.finish();
        return -1;
    }
    progress.step(lines.size());
    progress.finish();
    return makeDurable() ? counted : -1;
}

// On the server each line's commit need not wait for the disk: a line whose commit a crash
// took is simply still uncounted, claim and use together. One waiting commit at the end makes
// every one before it lasting before the user is told the update is done.
bool VoucherCounter::isServer() const {
    return m_db.driverName() == QLatin1String("QPSQL");
}

bool VoucherCounter::makeDurable() {
    if (!isServer())
        return true;
    SqlRunner sql(m_db, m_messages);
    Transaction transaction(m_db);
    // A transaction with an id commits by writing, so its commit waits for the disk.
    if (!sql.run(QStringLiteral("SELECT txid_current()")))
        return false;
    if (transaction.commit())
        return true;
    m_messages.error(transaction.errorText());
    return false;
}

int VoucherCounter::countLine(const PaymentLine &line, const QDateTime &today) {
    SqlRunner sql(m_db, m_messages);
    Transaction transaction(m_db);
    if (isServer() &&
        !sql.run(QStringLiteral("SELECT set_config('synchronous_commit', 'off', true)")))
        return -1;
    // The claim: only a line nobody has counted yet is marked. Lines the terminals wrote twice
    // alike are claimed together and each counts.
    if (!sql.run(QStringLiteral("UPDATE POS_PAYMENT SET PYMT_VCUPDATE = 'T' WHERE ") +
                     sameText(POS_PAYMENT::PYMT_STORE) + QStringLiteral(" AND ") +
                     sameText(POS_PAYMENT::PYMT_CTRNO) +
                     QStringLiteral(" AND PYMT_TRANSNO = ? AND PYMT_SEQNO = ? AND PYMT_VCID = ? "
                                    "AND ") +
                     kVoucherLines +
                     QStringLiteral(" AND (PYMT_VCUPDATE IS NULL OR PYMT_VCUPDATE <> 'T')"),
                 {line.store, line.counter, line.transaction, line.number, line.voucherId}))
        return -1;
    const int claimed = sql.rowsAffected();
    if (claimed == 0)
        return 0; // counted meanwhile by someone else
    // The use is added to what is stored now, never to a value read earlier.
    if (!sql.run(
            QStringLiteral("UPDATE MAS_VOUCHER SET M_USED_COUNT = COALESCE(M_USED_COUNT, 0) + ?, "
                           "M_BALANCE_COUNT = COALESCE(M_BALANCE_COUNT, 0) - ?, M_DATE_CHANGE = ?, "
                           "M_STATUS = CASE WHEN COALESCE(M_BALANCE_COUNT, 0) > 0 "
                           "AND COALESCE(M_BALANCE_COUNT, 0) <= ? THEN 'C' ELSE M_STATUS END "
                           "WHERE M_ID = ?"),
            {claimed, claimed, today, claimed, line.voucherId}))
        return -1;
    if (sql.rowsAffected() != 1) {
        transaction.rollback(); // no such voucher, or several share the number: not counted
        return 0;
    }
    if (!transaction.commit()) {
        m_messages.error(transaction.errorText());
        return -1;
    }
    return claimed;
}

int VoucherCounter::countBatchOfLines(const QList<PaymentLine> &batch, const QDateTime &today) {
    SqlRunner sql(m_db, m_messages);
    Transaction transaction(m_db);
    if (isServer() &&
        !sql.run(QStringLiteral("SELECT set_config('synchronous_commit', 'off', true)")))
        return -1;
    // The claim: of the listed lines, only those nobody has counted yet and whose voucher is
    // there once are marked; lines the terminals wrote twice alike are claimed together. The
    // vouchers of the lines it marked come back. The voucher is looked up by the listed line's
    // number, so whatever way the server joins, it does so once a listed line.
    const QString table = QStringLiteral("POS_PAYMENT");
    const std::unique_ptr<MultiRowSql> claim = MultiRowSql::open(
        m_db,
        {QStringLiteral("UPDATE POS_PAYMENT SET PYMT_VCUPDATE = 'T' FROM "),
         {QStringLiteral("?"), QStringLiteral("?"),
          MultiRowSql::placeholder(m_db, table, POS_PAYMENT::PYMT_TRANSNO),
          MultiRowSql::placeholder(m_db, table, POS_PAYMENT::PYMT_SEQNO), QStringLiteral("?")},
         QStringLiteral(" AS V WHERE COALESCE(PYMT_STORE, '') = V.column1 AND "
                        "COALESCE(PYMT_CTRNO, '') = V.column2 AND PYMT_TRANSNO = V.column3 "
                        "AND PYMT_SEQNO = V.column4 AND PYMT_VCID = V.column5 AND ") +
             kVoucherLines +
             QStringLiteral(" AND (PYMT_VCUPDATE IS NULL OR PYMT_VCUPDATE <> 'T') AND "
                            "(SELECT COUNT(*) FROM MAS_VOUCHER WHERE M_ID = V.column5) = 1 "
                            "RETURNING PYMT_VCID"),
         {},
         {}});
    for (const PaymentLine &line : batch) {
        if (!claim->add({line.store, line.counter, line.transaction, line.number, line.voucherId},
                        true)) {
            m_messages.error(claim->errorText());
            return -1;
        }
    }
    if (!claim->flush()) {
        m_messages.error(claim->errorText());
        return -1;
    }
    QHash<QString, int> uses; // voucher → lines claimed
    for (const QString &voucher : claim->returned())
        ++uses[voucher];
    if (uses.isEmpty())
        return 0; // counted meanwhile by someone else
    // The uses are added to what is stored now, never to a value read earlier.
    const std::unique_ptr<MultiRowSql> addUses = MultiRowSql::open(
        m_db,
        {QStringLiteral("UPDATE MAS_VOUCHER SET M_USED_COUNT = COALESCE(M_USED_COUNT, 0) + "
                        "V.column2, M_BALANCE_COUNT = COALESCE(M_BALANCE_COUNT, 0) - V.column2, "
                        "M_DATE_CHANGE = ?, M_STATUS = CASE WHEN COALESCE(M_BALANCE_COUNT, 0) > 0 "
                        "AND COALESCE(M_BALANCE_COUNT, 0) <= V.column2 THEN 'C' ELSE M_STATUS END "
                        "FROM "),
         {QStringLiteral("?"), QStringLiteral("CAST(? AS INTEGER)")},
         QStringLiteral(" AS V WHERE MAS_VOUCHER.M_ID = V.column1"),
         {today},
         {}});
    int claimed = 0;
    for (auto use = uses.cbegin(); use != uses.cend(); ++use) {
        claimed += use.value();
        if (!addUses->add({use.key(), use.value()}, true)) {
            m_messages.error(addUses->errorText());
            return -1;
        }
    }
    if (!addUses->flush()) {
        m_messages.error(addUses->errorText());
        return -1;
    }
    if (addUses->rowsAffected() != uses.size()) {
        transaction.rollback();
        return kVoucherChanged;
    }
    if (!transaction.commit()) {
        m_messages.error(transaction.errorText());
        return -1;
    }
    return claimed;
}
