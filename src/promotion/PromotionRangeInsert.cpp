#include "promotion/PromotionRangeInsert.h"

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

// Rows of one multi-row insert: well inside every engine's limit of bound values.
constexpr int kRowsPerInsert = 100;

// The savepoint commands: fixed text, run as they are (the server prepares no such command).
const QString kSavepoint = QStringLiteral("SAVEPOINT PROMOTION_RANGE_ITEM");
const QString kRelease = QStringLiteral("RELEASE SAVEPOINT PROMOTION_RANGE_ITEM");
const QString kRollBack = QStringLiteral("ROLLBACK TO SAVEPOINT PROMOTION_RANGE_ITEM");

double twoDecimals(double value) {
    return std::round(value * 100.0) / 100.0;
}

} // namespace

PromotionRangeInsert::PromotionRangeInsert(QSqlDatabase db, Messages &messages,
                                           const PromotionHeader &promotion)
    : m_sql(db), m_messages(messages), m_promotion(promotion),
      m_mixMatch(promotion.mixMatchOr(QStringLiteral("F"))) {}

BoundSql PromotionRangeInsert::itemQuery(const QString &level, const PromotionRange &range,
                                         const QString &after, int limit) {
    BoundSql query{QStringLiteral("SELECT s.M_PLULINKID, s.M_PLUCODE, s.M_LINKCODE, s.M_BARCODE, "
                                  "s.M_UNITCOST, s.M_BELOWCOST, p.M_PRICE FROM MAS_STOCK s JOIN "
                                  "MAS_STOCK_PRICE p ON p.M_PLULINKID = s.M_PLULINKID WHERE "
                                  "s.M_ACTIVE = 'T' AND s.M_CS_ROW >= 0 AND s.M_CS_COL >= 0 AND "
                                  "p.M_LEVEL = ?"),
                   {level}};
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
    if (!after.isNull()) {
        query.text += QStringLiteral(" AND s.M_PLULINKID > ?");
        query.values.append(after);
    }
    query.text += QStringLiteral(" ORDER BY s.M_PLULINKID, p.M_QTY, p.M_OFQTY LIMIT ?");
    query.values.append(limit);
    return query;
}

bool PromotionRangeInsert::savepoint(const QString &command) {
    QSqlQuery query(m_sql.database());
    if (query.exec(command))
        return true;
    m_messages.error(query.lastError().text());
    return false;
}

void PromotionRangeInsert::tellRunFailed(const QString &itemQueryText) {
    m_messages.error(m_sql.lastErrorText() + u'\r' + itemQueryText);
}

PromotionRangeInsert::Outcome PromotionRangeInsert::run(const PromotionRange &range, bool clear,
                                                        int lastSequence, Progress &progress,
                                                        const Status &status) {
    Outcome outcome{false, 0, lastSequence};
    const QString queryText = itemQuery(m_promotion.level, range, {}, kBatchSize).text;
    m_today = m_sql.today();
    if (!m_today.toDateTime().isValid()) {
        tellRunFailed(queryText);
        return outcome;
    }
    if (clear) {
        if (!clearAll(status)) {
            tellRunFailed(queryText);
            return outcome;
        }
        outcome.lastSequence = 0;
    }
    progress.start(QStringLiteral("Range Insert"), 0);
    QString after;
    for (;;) {
        QList<Candidate> items;
        QString last;
        if (!readPage(itemQuery(m_promotion.level, range, after, kBatchSize), items, last) ||
            !dropHeld(items)) {
            tellRunFailed(queryText);
            break;
        }
        if (last.isNull()) {
            outcome.completed = true;
            break;
        }
        after = last;
        if (items.isEmpty())
            continue;
        if (status)
            status(QStringLiteral("* Updating ") + items.last().pluCode + QStringLiteral(" *"));
        Transaction batch(m_sql.database());
        const int inserted = insertBatch(items, outcome.lastSequence);
        if (!batch.commit()) {
            m_messages.error(batch.errorText());
            break;
        }
        outcome.inserted += inserted;
        outcome.lastSequence += inserted;
        if (!progress.step(outcome.inserted))
            break;
    }
    progress.finish();
    return outcome;
}

// The promotion's lines, their free items and its stamps go together or not at all.
bool PromotionRangeInsert::clearAll(const Status &status) {
    const auto say = [&status](const QString &text) {
        if (status)
            status(text);
    };
    Transaction transaction(m_sql.database());
    say(QStringLiteral("* Deleting Mas_Promotion_Group *"));
    if (!m_sql.run(QStringLiteral("DELETE FROM MAS_PROMOTION_GROUP WHERE M_PROMTYPE = ? AND "
                                  "M_LEVEL = ? AND M_CODE = ?"),
                   {m_promotion.type, m_promotion.level, m_promotion.code}) ||
        !m_sql.run(
            QStringLiteral("DELETE FROM MAS_PROMOTION_ITEM WHERE M_PROMTYPE = ? AND M_CODE = ?"),
            {m_promotion.type, m_promotion.code}))
        return false;
    say(QStringLiteral("* Deleting Mas_Stock *"));
    say(QStringLiteral("* Deleting Mas_Stock_Price *"));
    if (!PromotionStamps(m_sql).releaseAtLevel(m_promotion.type, m_promotion.code,
                                               m_promotion.level))
        return false;
    return transaction.commit();
}

bool PromotionRangeInsert::readPage(const BoundSql &query, QList<Candidate> &items, QString &last) {
    last = QString();
    return m_sql.forEachRow(query.text, query.values, [&](const QSqlQuery &row) {
        const QString linkId = row.value(0).toString();
        // The first price row of an item at the level gives its price.
        if (linkId != last)
            items.append({linkId, row.value(1).toString(), row.value(2).toString(),
                          row.value(3).toString(), twoDecimals(row.value(4).toDouble()),
                          row.value(5).toString(), row.value(6).toDouble()});
        last = linkId;
    });
}

// An item any promotion line holds already, at any level, is left out.
bool PromotionRangeInsert::dropHeld(QList<Candidate> &items) {
    if (items.isEmpty())
        return true;
    QVariantList ids;
    for (const Candidate &item : items)
        ids.append(item.linkId);
    bool ok = false;
    const QStringList held = m_sql.column(
        QStringLiteral("SELECT DISTINCT M_PLULINKID FROM MAS_PROMOTION_GROUP WHERE M_PLULINKID "
                       "IN (") +
            PromotionStamps::placeholders(ids.size()) + u')',
        ids, &ok);
    if (!ok)
        return false;
    const QSet<QString> taken(held.cbegin(), held.cend());
    items.removeIf([&taken](const Candidate &item) { return taken.contains(item.linkId); });
    return true;
}

// The whole batch at once; when that fails, item by item, each behind its own savepoint, so an
// item that fails is told and leaves nothing behind while the others go in.
int PromotionRangeInsert::insertBatch(const QList<Candidate> &items, int sequence) {
    if (!savepoint(kSavepoint))
        return 0;
    if (writeItems(items, sequence)) {
        savepoint(kRelease);
        return items.size();
    }
    savepoint(kRollBack);
    int inserted = 0;
    for (const Candidate &item : items) {
        if (writeItems({item}, sequence + inserted)) {
            savepoint(kRelease);
            savepoint(kSavepoint);
            ++inserted;
            continue;
        }
        m_messages.information(m_sql.lastErrorText() + QStringLiteral("\n\r") + m_failedStatement);
        savepoint(kRollBack);
    }
    savepoint(kRelease);
    return inserted;
}

// The items' lines, then their stamps and periods in the price rows at the level.
bool PromotionRangeInsert::writeItems(const QList<Candidate> &items, int sequence) {
    const QVariantList constants = [this] {
        QVariantList values{m_promotion.type, m_promotion.level, m_promotion.code,
                            m_promotion.description, m_promotion.otherDescription};
        for (const auto &period : m_promotion.periods)
            values.append(period.second);
        return values;
    }();
    const QString rowMarks = u'(' + PromotionStamps::placeholders(kLineColumns.size()) + u')';
    const QString insert = QStringLiteral("INSERT INTO MAS_PROMOTION_GROUP (") +
                           kLineColumns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES ");
    for (qsizetype start = 0; start < items.size(); start += kRowsPerInsert) {
        const QList<Candidate> chunk = items.mid(start, kRowsPerInsert);
        QStringList rows;
        QVariantList values;
        for (const Candidate &item : chunk) {
            rows.append(rowMarks);
            values += constants;
            values << item.pluCode << item.linkCode << item.linkId << item.barcode << 1.0
                   << m_mixMatch << 0.0 << 0.0 << QString() << ++sequence << item.price << item.cost
                   << item.belowCost << m_today << 0.0 << 0.0 << 0.0 << 0.0;
        }
        m_failedStatement = insert + rows.join(QStringLiteral(", "));
        if (!m_sql.run(m_failedStatement, values))
            return false;
    }
    QStringList ids;
    for (const Candidate &item : items)
        ids.append(item.linkId);
    PromotionStamps stamps(m_sql);
    if (stamps.take(m_promotion, ids, {{}, true}))
        return true;
    m_failedStatement = stamps.lastStatement();
    return false;
}
