#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

class Messages;
class Progress;

// A terminal's payment line as "Voucher Update" lists it.
struct PaymentLine {
    QString store;
    QString counter;
    qint64 transaction = 0;
    int number = 0;
    QDateTime closeDate;
    double amount = 0;
    QString voucherId;
    QString voucherReference;
    QString update; // "T" once its use was counted

    bool isCounted() const { return update == QLatin1String("T"); }
};

// "Voucher Update": counts the uses of vouchers from the terminals' voucher payment lines. The
// lines are counted a batch at a time, each batch in a transaction of its own that first claims
// its lines (marks them "T" only where nobody has yet, and learns which it marked) and only then
// adds their uses to their vouchers arithmetically, so two workstations counting at once, and
// terminals writing meanwhile, never count a line twice or lose a use.
class VoucherCounter {
public:
    static const QString kDone; // "Voucher Update Done!"
    // "Voucher Update - " n " record found"
    static QString caption(qsizetype lineCount);

    VoucherCounter(QSqlDatabase db, Messages &messages) : m_db(db), m_messages(messages) {}

    // The voucher payment lines of normal sales closed on the days from..to; false when the
    // query failed (the user was told).
    bool readLines(const QDate &from, const QDate &to, QList<PaymentLine> *lines);
    // Counts every listed line not yet counted; a line whose voucher is missing (or whose
    // number several vouchers share) stays uncounted. The number of lines counted here, or -1
    // when the store refused a statement (the user was told; lines counted so far stay so).
    qsizetype count(const QList<PaymentLine> &lines, Progress &progress);

private:
    bool isServer() const;
    // Waits until every line counted so far is on the server's disk.
    bool makeDurable();
    // The lines claimed and counted (more than one only for lines written twice alike), 0 when
    // none was, -1 when a statement failed.
    int countLine(const PaymentLine &line, const QDateTime &today);
    // The same for a batch of lines, with two set-based statements; kVoucherChanged when a
    // voucher was removed or doubled since its lines were claimed (nothing of the batch stays).
    int countBatchOfLines(const QList<PaymentLine> &batch, const QDateTime &today);

    static constexpr int kBatchLines = 2000;
    static constexpr int kVoucherChanged = -2;

    QSqlDatabase m_db;
    Messages &m_messages;
};
