#pragma once

#include "data/table/BoundSql.h"

#include <QDate>
#include <QString>

// The criteria panel of the voucher window: nine criteria, each a tick and its inputs. The
// condition shows the chain's own vouchers (M_LINKING "F") that meet every ticked criterion;
// the criteria text is what the listing prints of it.
class VoucherFilter {
public:
    enum class By {
        Id,
        Reference,
        Amount,
        TotalCount,
        UsedCount,
        Balance,
        ExpiryDate,
        Status,
        Store
    };
    static constexpr By kAll[] = {By::Id,         By::Reference, By::Amount,
                                  By::TotalCount, By::UsedCount, By::Balance,
                                  By::ExpiryDate, By::Status,    By::Store};

    struct Criterion {
        bool ticked = false;
        QString from = {}; // the one value of Reference, Status (a code) and Store
        QString to = {};
        QDate dateFrom = {}; // ExpiryDate only
        QDate dateTo = {};
    };

    static QString column(By by);
    // The check box caption.
    static QString caption(By by);
    static bool isNumeric(By by);

    Criterion &criterion(By by) { return m_criteria[index(by)]; }
    const Criterion &criterion(By by) const { return m_criteria[index(by)]; }
    bool anyTicked() const;
    void clear(const QDate &today);

    // A ticked number criterion whose input is no number, named for its message; empty when
    // every ticked input will do.
    QString refusal() const;
    BoundSql condition() const;
    QString criteriaText() const;

private:
    static int index(By by) { return static_cast<int>(by); }

    Criterion m_criteria[9];
};
