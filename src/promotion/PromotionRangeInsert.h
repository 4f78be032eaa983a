#pragma once

#include "data/SqlRunner.h"
#include "data/table/BoundSql.h"
#include "promotion/PromotionHeader.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

class Messages;
class Progress;

// The ranges the range dialog ticked, each from and to compared as text.
struct PromotionRange {
    struct Bounds {
        QString from;
        QString to;
    };
    std::optional<Bounds> pluCode;
    std::optional<Bounds> brand;
    std::optional<Bounds> category;
    std::optional<Bounds> group;
    std::optional<Bounds> department;
};

// Adds every active sellable item of the ranges that has a price row at the promotion's level
// and that no promotion line holds yet, numbered on from the last line, and stamps it. The
// items' link ids are read first; the items then go in batches, each committed as one
// transaction. An item the store refuses is told and skipped, nothing of it kept (a savepoint per
// item), and the rest go on; any other failure (the connection lost, the store busy) stops the
// run at once and is told once, with the count of items inserted before it. "Clear All" first
// removes the promotion's lines and releases its items, in one transaction of its own.
class PromotionRangeInsert {
public:
    using Status = std::function<void(const QString &)>;
    static constexpr int kBatchSize = 500;

    PromotionRangeInsert(QSqlDatabase db, Messages &messages, const PromotionHeader &promotion);

    // The link ids and PLU codes of the items of the ranges that have a price row at the level,
    // in link id order.
    static BoundSql itemQuery(const QString &level, const PromotionRange &range);

    struct Outcome {
        bool completed = false; // false: a failure other than an item's own, or stopped
        int inserted = 0;
        int lastSequence = 0;
    };
    // What the failure that stopped a run adds: the items inserted before it.
    static QString stoppedText(int inserted);
    // lastSequence: the number of the promotion's last line before the run.
    Outcome run(const PromotionRange &range, bool clearAll, int lastSequence, Progress &progress,
                const Status &status = {});

private:
    struct Candidate {
        QString linkId;
        QString pluCode;
    };

    enum class Clearing { Done, Stopped, Failed };
    // Stopped through the progress, nothing of it is kept.
    Clearing clearAll(Progress &progress, const Status &status);
    bool dropHeld(QList<Candidate> &items);
    // The items as lines numbered on from sequence; how many went in, none when the run stops.
    std::optional<int> insertBatch(const QList<Candidate> &items, int sequence);
    bool writeItems(const QList<Candidate> &items, int sequence);

    // A failure that ends the run: told once, with the item query and what was inserted.
    void tellRunFailed(const QString &failure, const QString &itemQueryText,
                       const Outcome &outcome);

    SqlRunner m_sql; // quiet: the run words its own failures
    Messages &m_messages;
    PromotionHeader m_promotion;
    QString m_mixMatch;
    QVariant m_today;
    QString m_failedStatement; // the statement an item's failure names
    QString m_stopText;        // the failure that stopped the run
};
