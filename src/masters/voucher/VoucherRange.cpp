#include "masters/voucher/VoucherRange.h"

#include "columns/MAS_VOUCHER.h"
#include "core/Messages.h"
#include "core/Progress.h"
#include "data/SqlRunner.h"
#include "data/table/Transaction.h"

const QString VoucherRange::kGenerating = QStringLiteral("Generating ...");
const QString VoucherRange::kAdding = QStringLiteral("Adding ...");
const QString VoucherRange::kQuestion = QStringLiteral("Are you sure want to continue?");
const QString VoucherRange::kAddComplete = QStringLiteral("Add Complete!");
const QString VoucherRange::kAddCancelled =
    QStringLiteral("Add Cancelled!\n\r\n\rNo voucher was added.");

QString GeneratedVoucher::validation() const {
    return pass ? QStringLiteral("PASS") : QStringLiteral("INVALID ID");
}

namespace {

ColumnValues row(const QString &id, const VoucherRangeValues &values, const QDateTime &today) {
    const int total = values.total.toInt();
    return {{MAS_VOUCHER::M_ID, id},
            {MAS_VOUCHER::M_STORE, values.store},
            {MAS_VOUCHER::M_REFERENCE, values.reference},
            {MAS_VOUCHER::M_AMOUNT, values.amount.toDouble()},
            {MAS_VOUCHER::M_TOTAL_COUNT, total},
            {MAS_VOUCHER::M_USED_COUNT, 0},
            {MAS_VOUCHER::M_BALANCE_COUNT, total},
            {MAS_VOUCHER::M_CHECK_EXPIRY,
             values.checkExpiry ? QStringLiteral("T") : QStringLiteral("F")},
            {MAS_VOUCHER::M_DATE_EXPIRY, QDateTime(values.expiryDate, QTime(0, 0))},
            {MAS_VOUCHER::M_STATUS, values.status},
            {MAS_VOUCHER::M_DATE_CREATE, today},
            {MAS_VOUCHER::M_DATE_CHANGE, today},
            {MAS_VOUCHER::M_LINKING, QStringLiteral("F")}};
}

SqlRow findVoucher(SqlRunner &sql, const QString &id) {
    return sql.firstRow(QStringLiteral("SELECT M_ID FROM MAS_VOUCHER WHERE M_ID = ?"), {id});
}

} // namespace

QString VoucherRange::takenMeanwhile(const QString &id) {
    return QStringLiteral("Voucher ID Found!\n\r\n\r%1 was added by another user; nothing was "
                          "added. Generate the range again.")
        .arg(id);
}

QList<GeneratedVoucher> VoucherRange::generate(const VoucherNumbering &numbering,
                                               Progress &progress) {
    if (const QString refusal = numbering.refusal(); !refusal.isEmpty()) {
        m_messages.error(refusal);
        return {};
    }
    SqlRunner sql(m_db, m_messages);
    QList<GeneratedVoucher> vouchers;
    progress.start(kGenerating, numbering.quantity());
    for (qint64 k = 1; k <= numbering.quantity(); ++k) {
        const QString id = numbering.number(k);
        const SqlRow found = findVoucher(sql, id);
        if (!found.ok) {
            progress.finish();
            return {};
        }
        vouchers.append({k, id, !found.found});
        if (!progress.step(k)) {
            progress.finish();
            return {};
        }
    }
    progress.finish();
    return vouchers;
}

bool VoucherRange::add(const QList<GeneratedVoucher> &vouchers, const VoucherRangeValues &values,
                       Progress &progress) {
    SqlRunner sql(m_db, m_messages);
    const QDateTime now = sql.currentTime();
    if (!now.isValid())
        return false;
    const QDateTime today(now.date(), QTime(0, 0));
    Transaction transaction(m_db);
    progress.start(kAdding, vouchers.size());
    qint64 done = 0;
    for (const GeneratedVoucher &voucher : vouchers) {
        // The range is one transaction: a Cancel leaves nothing of it behind.
        if (!progress.step(++done)) {
            progress.finish();
            transaction.rollback();
            m_messages.information(kAddCancelled);
            return false;
        }
        if (!voucher.pass)
            continue;
        // The table holds no key that would refuse a number someone added since it was listed.
        const SqlRow taken = findVoucher(sql, voucher.id);
        if (taken.ok && taken.found) {
            progress.finish();
            transaction.rollback();
            m_messages.error(takenMeanwhile(voucher.id));
            return false;
        }
        if (!taken.ok ||
            !sql.insert(QStringLiteral("MAS_VOUCHER"), row(voucher.id, values, today))) {
            progress.finish();
            return false;
        }
    }
    progress.finish();
    if (!transaction.commit()) {
        m_messages.error(transaction.errorText());
        return false;
    }
    m_messages.information(kAddComplete);
    return true;
}
