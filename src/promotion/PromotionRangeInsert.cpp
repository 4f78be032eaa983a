#include "promotion/PromotionRangeInsert.h"
#include "data/ConnectionRecovery.h"

#include "core/Messages.h"
#include "core/Progress.h"
#include "data/SqlRunner.h"
#include "data/table/Transaction.h"
#include "promotion/PromotionStamps.h"

#include <QSqlError>
#include <QSqlQuery>

#include <cmath>

namespace {

// The line columns a range writes, in the order of each row's values.
const QStringList kLineColumns = [] {
    QStringList columns{QStringLiteral("M_PROMTYPE"), QStringLiteral("M_LEVEL"),
                        QStringLiteral("M_CODE"), QStringLiteral("M_DESC"),
                        QStringLiteral("M_ODESC")};
    columns += PromotionHeader::periodColumns();
    columns += QStringList{QStringLiteral("M_PLUCODE"),     QStringLiteral("M_LINKCODE"),
                           QStringLiteral("M_PLULINKID"),   QStringLiteral("M_BARCODE"),
                           QStringLiteral("M_QTY"),         QStringLiteral("M_MIX_MATCH"),
                           QStringLiteral("M_PROMDISCAMT"), QStringLiteral("M_PROMDISCAMT2"),
                           QStringLiteral("M_REMARK"),      QStringLiteral("M_SEQ"),
                           QStringLiteral("M_PRICE"),       QStringLiteral("M_COST"),
                           QStringLiteral("M_BELOWCOST"),   QStringLiteral("M_UPDATE"),
                           QStringLiteral("M_DISCPRICE"),   QStringLiteral("M_DISCPRICE2"),
                           QStringLiteral("M_DISCPCT"),     QStringLiteral("M_DISCPCT2")};
    return columns;
}();

} // namespace

PromotionRangeInsert::PromotionRangeInsert(QSqlDatabase db, Messages &messages,
                                           const PromotionHeader &promotion)
    : m_sql(db), m_messages(messages), m_promotion(promotion),
      m_mixMatch(promotion.mixMatchOr(QStringLiteral("F"))) {}

BoundSql PromotionRangeInsert::itemQuery(const QString &level, const PromotionRange &range) {
    BoundSql query{QStringLiteral("SELECT s.M_PLULINKID, s.M_PLUCODE FROM MAS_STOCK s WHERE "
                                  "s.M_ACTIVE = 'T' "
                                  "AND s.M_CS_ROW >= 0 AND s.M_CS_COL >= 0"),
                   {}};
    const QList<std::pair<QString, const std::optional<PromotionRange::Bounds> *>> bounds{
        {QStringLiteral("s.M_PLUCODE"), &range.pluCode},
        {QStringLiteral("s.M_BRAND"), &range.brand},
        {QStringLiteral("s.M_CATEGORY"), &range.category},
        {QStringLiteral("s.M_GROUP"), &range.group},
        {QStringLiteral("s.M_DEPARTMENT"), &range.department}};
    for (const auto &[column, bound] : bounds) {
        if (!*bound)
            continue;
        query.text += QStringLiteral(" AND ") + column + QStringLiteral(" >= ? AND ") + column +
                      QStringLiteral(" <= ?");
        query.values << (*bound)->from << (*bound)->to;
    }
    query.text += QStringLiteral(" AND EXISTS (SELECT 1 FROM MAS_STOCK_PRICE p WHERE "
                                 "p.M_PLULINKID = s.M_PLULINKID AND p.M_LEVEL = ?) ORDER BY "
                                 "s.M_PLULINKID");
    query.values.append(level);
    return query;
}

QString PromotionRangeInsert::stoppedText(int inserted) {
    return QStringLiteral("Range Insert stopped: %1 item(s) were inserted before it.")
        .arg(inserted);
}

void PromotionRangeInsert::tellRunFailed(const QString &failure, const QString &itemQueryText,
                                         const Outcome &outcome) {
    m_messages.error(failure + u'\r' + itemQueryText + QStringLiteral("\r\n\r\n") +
                     stoppedText(outcome.inserted));
}

PromotionRangeInsert::Outcome PromotionRangeInsert::run(const PromotionRange &range, bool clear,
                                                        int lastSequence, Progress &progress,
                                                        const Status &status) {
    Outcome outcome{false, 0, lastSequence};
    const QString queryText = itemQuery(m_promotion.level, range).text;
    m_today = m_sql.today();
    if (!m_today.toDateTime().isValid()) {
        tellRunFailed(m_sql.lastErrorText(), queryText, outcome);
        return outcome;
    }
    if (clear) {
        const Clearing cleared = clearAll(progress, status);
        if (cleared == Clearing::Failed)
            tellRunFailed(m_sql.lastErrorText(), queryText, outcome);
        if (cleared != Clearing::Done) {
            progress.finish();
            return outcome;
        }
        outcome.lastSequence = 0;
    }
    // The items first, in one read; then a batch at a time.
    const BoundSql query = itemQuery(m_promotion.level, range);
    QList<Candidate> candidates;
    const bool read =
        m_sql.forEachRow(query.text, query.values, [&candidates](const QSqlQuery &row) {
            candidates.append({row.value(0).toString(), row.value(1).toString()});
        });
    if (!read) {
        tellRunFailed(m_sql.lastErrorText(), queryText, outcome);
        return outcome;
    }
    progress.start(QStringLiteral("Range Insert"), candidates.size());
    for (qsizetype start = 0;; start += kBatchSize) {
        if (start >= candidates.size()) {
            outcome.completed = true;
            break;
        }
        QList<Candidate> items = candidates.mid(start, kBatchSize);
        if (!dropHeld(items)) {
            tellRunFailed(m_sql.lastErrorText(), queryText, outcome);
            break;
        }
        if (!items.isEmpty()) {
            if (status)
                status(QStringLiteral("* Updating ") + items.last().pluCode + QStringLiteral(" *"));
            // A failure that is not an item's own (the connection lost, the store busy) would
            // meet every item after it: the run stops there and says so once.
            Transaction batch(m_sql.database());
            const std::optional<int> inserted =
                batch.isOpen() ? insertBatch(items, outcome.lastSequence) : std::nullopt;
            if (!inserted || !batch.commit()) {
                batch.rollback();
                tellRunFailed(batch.errorText().isEmpty() ? m_stopText : batch.errorText(),
                              queryText, outcome);
                break;
            }
            outcome.inserted += *inserted;
            outcome.lastSequence += *inserted;
        }
        if (!progress.step(qMin(start + kBatchSize, candidates.size())))
            break;
    }
    progress.finish();
    return outcome;
}

// The promotion's lines, their free items and its stamps go together or not at all; the progress
// moves after each of the three steps, and a stop between them rolls all of it back.
PromotionRangeInsert::Clearing PromotionRangeInsert::clearAll(Progress &progress,
                                                              const Status &status) {
    const auto say = [&status](const QString &text) {
        if (status)
            status(text);
    };
    progress.start(QStringLiteral("Clear All"), 3);
    Transaction transaction(m_sql.database());
    // The stamps go first: the lines name the items to release.
    say(QStringLiteral("* Deleting Mas_Stock *"));
    say(QStringLiteral("* Deleting Mas_Stock_Price *"));
    if (!PromotionStamps(m_sql).releaseAtLevel(m_promotion.type, m_promotion.code,
                                               m_promotion.level))
        return Clearing::Failed;
    if (!progress.step(1))
        return Clearing::Stopped;
    say(QStringLiteral("* Deleting Mas_Promotion_Group *"));
    if (!m_sql.run(QStringLiteral("DELETE FROM MAS_PROMOTION_GROUP WHERE M_PROMTYPE = ? AND "
                                  "M_LEVEL = ? AND M_CODE = ?"),
                   {m_promotion.type, m_promotion.level, m_promotion.code}))
        return Clearing::Failed;
    if (!progress.step(2))
        return Clearing::Stopped;
    if (!m_sql.run(
            QStringLiteral("DELETE FROM MAS_PROMOTION_ITEM WHERE M_PROMTYPE = ? AND M_CODE = ?"),
            {m_promotion.type, m_promotion.code}))
        return Clearing::Failed;
    if (!progress.step(3))
        return Clearing::Stopped;
    return transaction.commit() ? Clearing::Done : Clearing::Failed;
}

// An item any promotion line holds already, at any level, is left out.
bool PromotionRangeInsert::dropHeld(QList<Candidate> &items) {
    if (items.isEmpty())
        return true;
    QVariantList ids;
    for (const Candidate &item : items)
        ids.append(item.linkId);
    // Each id looks itself up on its own (a subquery the server does not turn into a join):
    // while a range goes in, the server's figures for the lines can be far behind, and a join
    // planned on them reads every line once for each batch.
    QStringList rows(ids.size(), QStringLiteral("(?)"));
    bool ok = false;
    const QStringList held = m_sql.column(
        QStringLiteral("SELECT v.column1 FROM (VALUES ") + rows.join(QStringLiteral(", ")) +
            QStringLiteral(") v WHERE (SELECT 1 FROM MAS_PROMOTION_GROUP g WHERE "
                           "g.M_PLULINKID = v.column1 LIMIT 1) = 1"),
        ids, &ok);
    if (!ok)
        return false;
    const QSet<QString> taken(held.cbegin(), held.cend());
    items.removeIf([&taken](const Candidate &item) { return taken.contains(item.linkId); });
    return true;
}

// The whole batch at once; when the store refuses it, item by item, each behind its own savepoint,
// so an item the store refuses is told and leaves nothing behind while the others go in. Empty
// when a failure that is not an item's own stops the run (the caller tells it).
std::optional<int> PromotionRangeInsert::insertBatch(const QList<Candidate> &items, int sequence) {
    const QSqlDatabase db = m_sql.database();
    const auto stopAt = [this](const QString &failure) {
        m_stopText = failure;
        return std::nullopt;
    };
    {
        Transaction::Savepoint whole(db);
        if (!whole.isOpen())
            return stopAt(whole.errorText());
        if (writeItems(items, sequence)) {
            if (!whole.release())
                return stopAt(whole.errorText());
            return int(items.size());
        }
    }
    if (!isItemsOwnFault(m_sql.lastErrorKind()))
        return stopAt(m_sql.lastErrorText());
    int inserted = 0;
    for (const Candidate &item : items) {
        Transaction::Savepoint part(db);
        if (!part.isOpen())
            return stopAt(part.errorText());
        if (writeItems({item}, sequence + inserted)) {
            if (!part.release())
                return stopAt(part.errorText());
            ++inserted;
            continue;
        }
        if (!isItemsOwnFault(m_sql.lastErrorKind()))
            return stopAt(m_sql.lastErrorText());
        m_messages.information(m_sql.lastErrorText() + QStringLiteral("\n\r") + m_failedStatement);
    }
    return inserted;
}

// The items' stamps, and periods in their price rows at the level (an offer nobody gave becoming
// the row's price); then their lines, made from the items in one statement and numbered on from
// sequence in link id order. A line takes the price and offers of the item's first price row at
// the level, as the item dialog shows them when no offer is typed.
bool PromotionRangeInsert::writeItems(const QList<Candidate> &items, int sequence) {
    const bool postgres = m_sql.database().driverName() == QLatin1String("QPSQL");
    QStringList ids;
    QVariantList idValues;
    for (const Candidate &item : items) {
        ids.append(item.linkId);
        idValues.append(item.linkId);
    }
    // The batch's items stay until it commits (PostgreSQL), as a single line's item does: one
    // deleted meanwhile at another workstation gets no line, a later delete finds the lines.
    m_failedStatement = QStringLiteral("SELECT 1 FROM MAS_STOCK WHERE M_PLULINKID IN (") +
                        PromotionStamps::placeholders(ids.size()) +
                        QStringLiteral(") FOR KEY SHARE");
    if (postgres && !m_sql.run(m_failedStatement, idValues))
        return false;
    PromotionStamps stamps(m_sql);
    if (!stamps.take(m_promotion, ids, {{}, true})) {
        m_failedStatement = stamps.lastStatement();
        return false;
    }
    // The server takes a date-time value only where its type is known.
    const QString dateTime =
        postgres ? QStringLiteral("CAST(? AS TIMESTAMP)") : QStringLiteral("?");
    QStringList selected;
    QVariantList values;
    const ColumnValues constants =
        ColumnValues{{QStringLiteral("M_PROMTYPE"), m_promotion.type},
                     {QStringLiteral("M_LEVEL"), m_promotion.level},
                     {QStringLiteral("M_CODE"), m_promotion.code},
                     {QStringLiteral("M_DESC"), m_promotion.description},
                     {QStringLiteral("M_ODESC"), m_promotion.otherDescription}} +
        m_promotion.periods;
    for (const auto &constant : constants) {
        selected.append(constant.second.typeId() == QMetaType::QDateTime ? dateTime
                                                                         : QStringLiteral("?"));
        values.append(constant.second);
    }
    selected << QStringLiteral("s.M_PLUCODE") << QStringLiteral("s.M_LINKCODE")
             << QStringLiteral("s.M_PLULINKID") << QStringLiteral("s.M_BARCODE")
             << QStringLiteral("1") << QStringLiteral("?")
             << QStringLiteral("COALESCE(p.M_DISCAMT, 0)")
             << QStringLiteral("COALESCE(p.M_DISCAMT2, 0)") << QStringLiteral("''")
             << QStringLiteral("? + ROW_NUMBER() OVER (ORDER BY s.M_PLULINKID)")
             << QStringLiteral("p.M_PRICE")
             << QStringLiteral("ROUND(CAST(s.M_UNITCOST AS NUMERIC), 2)")
             << QStringLiteral("s.M_BELOWCOST") << dateTime
             << QStringLiteral("COALESCE(p.M_DISCPRICE, 0)")
             << QStringLiteral("COALESCE(p.M_DISCPRICE2, 0)")
             << QStringLiteral("COALESCE(p.M_DISCPERC, 0)")
             << QStringLiteral("COALESCE(p.M_DISCPERC2, 0)");
    values << m_mixMatch << sequence << m_today << m_promotion.level;
    values.append(idValues);
    // The first price row at the level: no row there comes before it by quantity, then by
    // quantity break.
    m_failedStatement =
        QStringLiteral("INSERT INTO MAS_PROMOTION_GROUP (") +
        kLineColumns.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ") +
        selected.join(QStringLiteral(", ")) +
        QStringLiteral(" FROM MAS_STOCK s LEFT JOIN MAS_STOCK_PRICE p ON p.M_PLULINKID = "
                       "s.M_PLULINKID AND p.M_LEVEL = ? AND NOT EXISTS (SELECT 1 FROM "
                       "MAS_STOCK_PRICE q WHERE q.M_PLULINKID = p.M_PLULINKID AND q.M_LEVEL = "
                       "p.M_LEVEL AND (q.M_QTY < p.M_QTY OR (q.M_QTY = p.M_QTY AND q.M_OFQTY < "
                       "p.M_OFQTY))) WHERE s.M_PLULINKID IN (") +
        PromotionStamps::placeholders(ids.size()) + u')';
    return m_sql.run(m_failedStatement, values);
}
