#pragma once

#include <QStringList>
#include <QVariantMap>

class SqlRunner;

// "Copy Price Range": the item's reference price row copied to other price levels. For each
// chosen level the row of the same quantity and of-quantity is updated, or inserted when the
// level has none; rows of other quantities stay as they are. Each level is written in a
// transaction of its own: an error ends the copy, the levels already copied stay, and the level
// that failed keeps no half-written row.
class PriceRangeCopy {
public:
    PriceRangeCopy(SqlRunner &sql, const QString &userCode);

    // "Are You Sure Want to Copy Price Range?"
    static const QString kQuestion;
    // "Range Copy Price Level Done !\n\r\n\rRecord process : " and the count.
    static QString doneMessage(int processed);
    // "Price Level Reference : " + level + " (" + price "#0.00" + ")"
    static QString referenceCaption(const QVariantMap &reference);

    // "Range Copy Price Level stopped !\n\r\n\rRecord process : " and the count.
    static QString stoppedMessage(int processed);

    struct Result {
        int processed = 0;
        bool completed = false; // false: a statement failed (the runner told the user) ...
        QString commitError;    // ... or the commit of a level, not told yet
    };
    Result copy(const QVariantMap &reference, const QStringList &levels);

    // The columns copied from the reference row, amounts and percentages at two decimals.
    static const QStringList &copiedColumns();

private:
    SqlRunner &m_sql;
    QString m_userCode;
};
