#include "masters/voucher/VoucherFilter.h"

#include "columns/MAS_VOUCHER.h"
#include "core/DateTimeFormat.h"
#include "core/TextHelpers.h"
#include "masters/voucher/VoucherStatus.h"

namespace {

// Line ending written after the header and after each criterion line of criteriaText().
const QString kLineEnd = QStringLiteral("\n\r");

} // namespace

QString VoucherFilter::column(By by) {
    switch (by) {
    case By::Id:
        return MAS_VOUCHER::M_ID;
    case By::Reference:
        return MAS_VOUCHER::M_REFERENCE;
    case By::Amount:
        return MAS_VOUCHER::M_AMOUNT;
    case By::TotalCount:
        return MAS_VOUCHER::M_TOTAL_COUNT;
    case By::UsedCount:
        return MAS_VOUCHER::M_USED_COUNT;
    case By::Balance:
        return MAS_VOUCHER::M_BALANCE_COUNT;
    case By::ExpiryDate:
        return MAS_VOUCHER::M_DATE_EXPIRY;
    case By::Status:
        return MAS_VOUCHER::M_STATUS;
    case By::Store:
        return MAS_VOUCHER::M_STORE;
    }
    // Reached only for a By value outside the enumerators, which gives an empty column name.
    return {};
}

// Captions of the ranged criteria read "... From", and some carry a trailing space, so refusal()
// and criteriaText() trim them before use.
QString VoucherFilter::caption(By by) {
    switch (by) {
    case By::Id:
        return QStringLiteral("Voucher ID From ");
    case By::Reference:
        return QStringLiteral("Reference");
    case By::Amount:
        return QStringLiteral("Amount From");
    case By::TotalCount:
        return QStringLiteral("Total Count From ");
    case By::UsedCount:
        return QStringLiteral("Used Count From");
    case By::Balance:
        return QStringLiteral("Balance From");
    case By::ExpiryDate:
        return QStringLiteral("Expiry Date From");
    case By::Status:
        return QStringLiteral("Status");
    case By::Store:
        return QStringLiteral("Store Created");
    }
    return {};
}

bool VoucherFilter::isNumeric(By by) {
    // Id is left out: IDs are compared as text in condition(), so their inputs are never tested as
    // numbers.
    return by == By::Amount || by == By::TotalCount || by == By::UsedCount || by == By::Balance;
}

bool VoucherFilter::anyTicked() const {
    for (const Criterion &criterion : m_criteria) {
        if (criterion.ticked)
            return true;
    }
    return false;
}

void VoucherFilter::clear(const QDate &today) {
    // Unticks every criterion and empties all of its inputs before the defaults below are set.
    for (By by : kAll)
        criterion(by) = {};
    criterion(By::ExpiryDate).dateFrom = today;
    criterion(By::ExpiryDate).dateTo = today;
    // Status starts at the first code VoucherStatus::all() lists, so all() must not be empty for
    // first() to be valid.
    criterion(By::Status).from = VoucherStatus::all().first().code;
}

QString VoucherFilter::refusal() const {
    for (By by : kAll) {
        const Criterion &c = criterion(by);
        // Only the four numeric criteria are tested, and both bounds must pass. The first failing
        // one in kAll order names the message: a ticked Amount with from "5" and to "x" gives
        // "Amount From needs two numbers."
        if (c.ticked && isNumeric(by) && !(::isNumeric(c.from) && ::isNumeric(c.to)))
            return QStringLiteral("Invalid Number!\n\r\n\r") + caption(by).trimmed() +
                   QStringLiteral(" needs two numbers.");
    }
    return {};
}

BoundSql VoucherFilter::condition() const {
    // Every condition first keeps only rows whose M_LINKING is 'F'. Each ticked criterion then
    // appends an AND clause and pushes its values in the same order as its placeholders.
    BoundSql condition{MAS_VOUCHER::M_LINKING + QStringLiteral(" = 'F'"), {}};
    for (By by : kAll) {
        const Criterion &c = criterion(by);
        if (!c.ticked)
            continue;
        const QString name = column(by);
        switch (by) {
        case By::Reference:
        case By::Status:
        case By::Store:
            condition.text += QStringLiteral(" AND %1 = ?").arg(name);
            condition.values << c.from.trimmed();
            break;
        case By::ExpiryDate:
            // Whole days, whatever time of day an expiry was stored with.
            condition.text += QStringLiteral(" AND %1 >= ? AND %1 < ?").arg(name);
            // A range from day D to day E binds D at 00:00 and the midnight after E, so a voucher
            // expiring at any time on E still matches.
            condition.values << QDateTime(c.dateFrom, QTime(0, 0))
                             << QDateTime(c.dateTo.addDays(1), QTime(0, 0));
            break;
        case By::Id:
            // The ID bounds stay text, so the comparison follows the database's string order, not
            // numeric order.
            condition.text += QStringLiteral(" AND %1 >= ? AND %1 <= ?").arg(name);
            condition.values << c.from.trimmed() << c.to.trimmed();
            break;
        default:
            condition.text += QStringLiteral(" AND %1 >= ? AND %1 <= ?").arg(name);
            // Amount and the three counts are bound as doubles. An input that is no number would
            // become 0 here, which refusal() reports beforehand.
            condition.values << c.from.trimmed().toDouble() << c.to.trimmed().toDouble();
            break;
        }
    }
    return condition;
}

QString VoucherFilter::criteriaText() const {
    QString text = QStringLiteral("Filter Criteria :-") + kLineEnd;
    for (By by : kAll) {
        const Criterion &c = criterion(by);
        if (!c.ticked)
            continue;
        switch (by) {
        case By::Reference:
            text += QStringLiteral("Reference = ") + c.from.trimmed();
            break;
        case By::Status:
            // Status prints the text VoucherStatus gives for the stored code, not the code itself.
            text += QStringLiteral("Status = ") + VoucherStatus::textOf(c.from);
            break;
        case By::Store:
            text += QStringLiteral("Store Created = ") + c.from.trimmed();
            break;
        case By::ExpiryDate:
            text += QStringLiteral("Expiry Date From ") + formatDate(c.dateFrom) +
                    QStringLiteral(" To ") + formatDate(c.dateTo);
            break;
        default:
            // Amount, the counts and Id print as caption, from and to, e.g. "Amount From 10 To
            // 20".
            text += caption(by).trimmed() + QLatin1Char(' ') + c.from.trimmed() +
                    QStringLiteral(" To ") + c.to.trimmed();
            break;
        }
        text += kLineEnd;
    }
    return text;
}
