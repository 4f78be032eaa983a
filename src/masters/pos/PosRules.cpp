/*
 * Installs the till lists' record rules on a MasterFile's table. After-insert hooks give new
 * records their starting values, and roundOnEntry keeps typed numbers to a picture's decimals.
 * Each PosRules function sets up one file in a single call. PaymentRules also keeps the file so it
 * can run setAsDefault, which clears every tender's default and marks the current one inside one
 * transaction.
 */
#include "masters/pos/PosRules.h"

#include "columns/MAS_DISCOUNT.h"
#include "columns/MAS_EXCHANGE.h"
#include "columns/MAS_MONEYNOTE.h"
#include "columns/MAS_PAYMENT.h"
#include "columns/MAS_PREMIUM.h"
#include "columns/MAS_SHIFT.h"
#include "core/DateTimeFormat.h"
#include "core/Messages.h"
#include "core/RunningConfig.h"
#include "data/SqlRunner.h"
#include "data/master/EntryRounding.h"
#include "data/master/MasterFile.h"
#include "data/master/TypeCheck.h"
#include "data/table/Transaction.h"

namespace {

// The stored value for a false flag; setAsDefault writes "T" for true.
const QString kFalse = QStringLiteral("F");

// A new record starts with field at zero, and typed values keep to the picture's decimals.
void zeroAndRounded(MasterFile &file, const QString &field, const NumberPicture &picture,
                    const RunningConfig &config) {
    // field is captured by value because the hook runs after this call has returned and the
    // referenced string may be gone.
    file.table().onAfterInsert([field](Table &record) { record.setValue(field, 0.0); });
    roundOnEntry(file.table(), {field}, picture, config.general);
}

} // namespace

// Discount and premium rates are rounded to the rate picture, and money-note amounts to the amount
// picture.
void PosRules::discount(MasterFile &file, const RunningConfig &config) {
    zeroAndRounded(file, MAS_DISCOUNT::M_DISCOUNT, config.pictures.rate, config);
}

void PosRules::premium(MasterFile &file, const RunningConfig &config) {
    zeroAndRounded(file, MAS_PREMIUM::M_PREMIUM, config.pictures.rate, config);
}

void PosRules::moneyNote(MasterFile &file, const RunningConfig &config) {
    zeroAndRounded(file, MAS_MONEYNOTE::M_RATE, config.pictures.amount, config);
}

// A new shift covers the whole day.
void PosRules::shift(MasterFile &file) {
    file.table().onAfterInsert([](Table &record) {
        record.setValue(MAS_SHIFT::M_STARTTIME, timeOfDay(QTime(0, 0)));
        record.setValue(MAS_SHIFT::M_ENDTIME, timeOfDay(QTime(23, 59)));
    });
}

// Exchange amounts only get rounding; unlike the other lists, no starting value is set.
void PosRules::foreignRate(MasterFile &file, const RunningConfig &config) {
    roundOnEntry(file.table(), {MAS_EXCHANGE::M_LOCAL, MAS_EXCHANGE::M_FOREIGN},
                 config.pictures.exchange, config.general);
}

PaymentRules::PaymentRules(MasterFile &file, const RunningConfig &config,
                           const std::function<void()> &whereTypeWanted)
    : m_file(file) {
    Table &table = file.table();
    // A new tender starts with all eight flags false and no GL code.
    table.onAfterInsert([](Table &tender) {
        for (const QString &flag :
             {MAS_PAYMENT::M_DRAWER, MAS_PAYMENT::M_REMARK1, MAS_PAYMENT::M_REMARK2,
              MAS_PAYMENT::M_REMARK3, MAS_PAYMENT::M_REMARK4, MAS_PAYMENT::M_REMARK5,
              MAS_PAYMENT::M_DEFAULT, MAS_PAYMENT::M_POINT})
            tender.setValue(flag, kFalse);
        tender.setValue(MAS_PAYMENT::M_GLCODE, QVariant());
    });
    TypeCheck::install(file, MAS_PAYMENT::M_PAYTYPE, whereTypeWanted);
    roundOnEntry(table, {MAS_PAYMENT::M_HIGHLIMIT, MAS_PAYMENT::M_LOWLIMIT}, config.pictures.amount,
                 config.general);
}

bool PaymentRules::setAsDefault() {
    Table &table = m_file.table();
    if (table.isReadOnly() || (table.isEmpty() && !table.isEditing()))
        return false;
    Transaction transaction(table.database());
    SqlRunner sql(table.database(), m_file.messages());
    // The UPDATE clears every row, including the current one, before that row is marked. Each step
    // runs only if the step before it succeeded.
    const bool saved = sql.run(QStringLiteral("UPDATE MAS_PAYMENT SET M_DEFAULT = ?"), {kFalse}) &&
                       (table.isEditing() || table.edit()) &&
                       table.setValue(MAS_PAYMENT::M_DEFAULT, QStringLiteral("T")) && table.post();
    if (!saved) {
        transaction.rollback();
        return false;
    }
    // A failed commit shows the transaction's error and refreshes the table before returning
    // false.
    if (!transaction.commit()) {
        m_file.messages().error(transaction.errorText());
        table.refresh();
        return false;
    }
    table.refresh();
    return true;
}
