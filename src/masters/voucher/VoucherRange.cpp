/*
 * Runs the two steps of adding vouchers by range against MAS_VOUCHER. generate() takes a
 * VoucherNumbering, builds every ID and marks each PASS or not by looking the IDs up in chunks.
 * add() then inserts only the PASS ones inside one transaction, looking each chunk up again just
 * before writing it. Both report progress through Progress and give an empty result or false when
 * the user stops them; errors they find are shown through Messages.
 */
#include "masters/voucher/VoucherRange.h"

#include "columns/MAS_VOUCHER.h"
#include "core/Messages.h"
#include "core/Progress.h"
#include "data/MultiRowSql.h"
#include "data/SelectWhereIn.h"
#include "data/SqlRunner.h"
#include "data/table/Transaction.h"

#include <QSet>
#include <QSqlQuery>

#include <algorithm>

const QString VoucherRange::kGenerating = QStringLiteral("Generating ...");
const QString VoucherRange::kAdding = QStringLiteral("Adding ...");
const QString VoucherRange::kQuestion = QStringLiteral("Are you sure want to continue?");
const QString VoucherRange::kAddComplete = QStringLiteral("Add Complete!");
const QString VoucherRange::kAddCancelled =
    QStringLiteral("Add Cancelled!\n\r\n\rNo voucher was added.");

QString GeneratedVoucher::validation() const {
    // The text that step 2 lists beside each number.
    return pass ? QStringLiteral("PASS") : QStringLiteral("INVALID ID");
}

namespace {

// Numbers looked up, and vouchers added, a chunk at a time.
constexpr qsizetype kChunk = 5000;

// The shared values of every voucher of the range: each row gives only its number.
MultiRowSql::Shape insertShape(QSqlDatabase db, const VoucherRangeValues &values,
                               const QDateTime &today) {
    // The total count sets both M_TOTAL_COUNT and the starting balance, with nothing used yet.
    const int total = values.total.toInt();
    return MultiRowSql::insertShape(
        db, QStringLiteral("MAS_VOUCHER"), {MAS_VOUCHER::M_ID},
        {{MAS_VOUCHER::M_STORE, values.store},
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
         {MAS_VOUCHER::M_LINKING, QStringLiteral("F")}},
        {});
}

// Which of the numbers a voucher has already; false when the look-up failed (the user was told).
bool takenNumbers(SqlRunner &sql, const QVariantList &ids, QSet<QString> *taken) {
    // Each ID the query returns goes into the set, so a number absent from the set is free.
    return selectWhereIn(sql, QStringLiteral("SELECT M_ID FROM MAS_VOUCHER WHERE M_ID %1"), {}, ids,
                         [taken](const QSqlQuery &row) { taken->insert(row.value(0).toString()); });
}

} // namespace

QString VoucherRange::takenMeanwhile(const QString &id) {
    return QStringLiteral("Voucher ID Found!\n\r\n\r%1 was added by another user; nothing was "
                          "added. Generate the range again.")
        .arg(id);
}

QList<GeneratedVoucher> VoucherRange::generate(const VoucherNumbering &numbering,
                                               Progress &progress) {
    // A refused numbering is reported, and nothing is looked up.
    if (const QString refusal = numbering.refusal(); !refusal.isEmpty()) {
        m_messages.error(refusal);
        return {};
    }
    SqlRunner sql(m_db, m_messages);
    QList<GeneratedVoucher> vouchers;
    progress.start(kGenerating, numbering.quantity());
    // IDs are built and looked up kChunk at a time. A quantity of 12000 runs chunks 1–5000,
    // 5001–10000 and 10001–12000, one query each.
    for (qint64 first = 1; first <= numbering.quantity(); first += kChunk) {
        const qint64 last = std::min(numbering.quantity(), first + kChunk - 1);
        QVariantList ids;
        for (qint64 k = first; k <= last; ++k)
            ids.append(numbering.number(k));
        QSet<QString> taken;
        if (!takenNumbers(sql, ids, &taken)) {
            progress.finish();
            return {};
        }
        for (qint64 k = first; k <= last; ++k) {
            // ids holds this chunk only, so k - first is the position of voucher k in it.
            const QString id = ids.at(k - first).toString();
            vouchers.append({k, id, !taken.contains(id)});
            // Progress advances once per voucher. A false step means the user stopped, and
            // everything generated so far is discarded.
            if (!progress.step(k)) {
                progress.finish();
                return {};
            }
        }
    }
    progress.finish();
    return vouchers;
}

bool VoucherRange::add(const QList<GeneratedVoucher> &vouchers, const VoucherRangeValues &values,
                       Progress &progress) {
    SqlRunner sql(m_db, m_messages);
    // The creation and change dates come from the database's clock, cut to midnight.
    const QDateTime now = sql.currentTime();
    if (!now.isValid())
        return false;
    const QDateTime today(now.date(), QTime(0, 0));
    const std::unique_ptr<MultiRowSql> insert =
        MultiRowSql::open(m_db, insertShape(m_db, values, today));
    Transaction transaction(m_db);
    progress.start(kAdding, vouchers.size());
    // Every failure path goes through stop. It ends the progress, rolls back the whole range and
    // shows the error when there is one; its false is passed on.
    const auto stop = [&](const QString &error) {
        progress.finish();
        transaction.rollback();
        if (!error.isEmpty())
            m_messages.error(error);
        return false;
    };
    // The table holds no key that would refuse a number someone added since it was listed: each
    // chunk is looked up again before it is written.
    QVariantList chunk;
    const auto writeChunk = [&] {
        QSet<QString> taken;
        if (!takenNumbers(sql, chunk, &taken))
            return stop(QString());
        for (const QVariant &id : std::as_const(chunk)) {
            if (taken.contains(id.toString()))
                return stop(takenMeanwhile(id.toString()));
            if (!insert->add({id}, true))
                return stop(insert->errorText());
        }
        chunk.clear();
        // Once every ID of the chunk is queued, flush writes them. A failed flush also rolls
        // everything back.
        return insert->flush() || stop(insert->errorText());
    };
    qint64 done = 0;
    for (const GeneratedVoucher &voucher : vouchers) {
        // The range is one transaction: a Cancel leaves nothing of it behind.
        if (!progress.step(++done)) {
            stop(QString());
            m_messages.information(kAddCancelled);
            return false;
        }
        // Vouchers that were not PASS when generated still count for progress but are never
        // written.
        if (!voucher.pass)
            continue;
        chunk.append(voucher.id);
        // A full chunk is written at once; the vouchers left over are written after the loop.
        if (chunk.size() == kChunk && !writeChunk())
            return false;
    }
    if (!chunk.isEmpty() && !writeChunk())
        return false;
    progress.finish();
    // Nothing is kept until this commit; a failed commit shows the transaction's error.
    if (!transaction.commit()) {
        m_messages.error(transaction.errorText());
        return false;
    }
    m_messages.information(kAddComplete);
    return true;
}
