#pragma once

#include "data/SqlRunner.h"

#include <QString>

class Table;

// What lines, free items and stamps take from a promotion's header: its key, names, level and the
// two periods, whose twelve columns bear the same names in the header, its lines and price rows.
struct PromotionHeader {
    QString type;
    QString code;
    QString level;
    QString description;
    QString otherDescription;
    QString status;
    ColumnValues periods;

    static PromotionHeader of(const Table &header);
    static const QStringList &periodColumns();

    bool isQuantityPricingRequired() const;
    // "R" for lines of a QP promotion with status R; otherwise the given code.
    QString mixMatchOr(const QString &code) const;
};
