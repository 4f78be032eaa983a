/*
 * Checks which mixes of the four M_TAX flags a stock row may hold, and writes one tax column over
 * the listed items. The tax system comes from the first POS slot of MAS_TAX. Under four taxes the
 * row rule exists twice: in C++ as allowed and switchedOnValue, and in SQL as
 * switchedOnExpression, so a change to one must be made to the other. switchColumn runs one UPDATE
 * over successive M_PLULINKID ranges, bounds those ranges with the same filter codes, and reports
 * progress between ranges.
 */
#include "stock/variants/StockTaxableRules.h"

#include "columns/MAS_STOCK.h"
#include "core/Progress.h"
#include "data/SqlRunner.h"

namespace {

// Gives 1 when the column is 'T' and 0 otherwise, NULL included, so a sum of these counts the
// flags that are on.
QString isOn(int tax) {
    return QStringLiteral("CASE WHEN %1 = 'T' THEN 1 ELSE 0 END")
        .arg(StockTaxableRules::column(tax));
}

// The SQL form of switchedOnValue: 'T' where the row stays allowed with the column on.
QString switchedOnExpression(int tax) {
    QString refused;
    // Tax 1 may join at most one other flag, so having two of Tax 2..Tax 4 already on refuses it.
    if (tax == 0)
        refused = QStringLiteral("%1 + %2 + %3 >= 2").arg(isOn(1), isOn(2), isOn(3));
    else {
        // Any other of Tax 2..Tax 4 being on refuses the row, and Tax 1 is not counted. E.g. tax 2
        // gives M_TAX2 + M_TAX4 > 0.
        QStringList others;
        for (int other = 1; other < 4; ++other) {
            if (other != tax)
                others.append(isOn(other));
        }
        refused = others.join(QStringLiteral(" + ")) + QStringLiteral(" > 0");
    }
    return QStringLiteral("CASE WHEN %1 THEN 'F' ELSE 'T' END").arg(refused);
}

// The filter's code conditions, none when it is off or blank.
BoundSql codeConditions(const StockTaxableRules::Filter &filter) {
    BoundSql condition;
    if (!filter.active)
        return condition;
    const std::pair<QString, QString> codes[] = {{MAS_STOCK::M_BRAND, filter.brand},
                                                 {MAS_STOCK::M_CATEGORY, filter.category},
                                                 {MAS_STOCK::M_GROUP, filter.group},
                                                 {MAS_STOCK::M_DEPARTMENT, filter.department}};
    for (const auto &[field, code] : codes) {
        // A blank code adds no condition, and a non-blank code is bound untrimmed.
        if (code.trimmed().isEmpty())
            continue;
        condition.text += QStringLiteral(" AND %1 = ?").arg(field);
        condition.values.append(code);
    }
    return condition;
}

} // namespace

QString StockTaxableRules::column(int tax) {
    return QStringLiteral("M_TAX%1").arg(tax + 1);
}

TaxSystem StockTaxableRules::taxSystem(SqlRunner &sql, bool *ok) {
    // Only the first POS slot by M_CODE counts. With no row the status is empty and the result is
    // NotDefined.
    const SqlRow slot = sql.firstRow(
        QStringLiteral("SELECT M_STATUS FROM MAS_TAX WHERE M_TAX_GROUP = ? ORDER BY M_CODE"),
        {QStringLiteral("POS")});
    if (ok)
        *ok = slot.ok;
    const QString status = slot.value(0).toString();
    if (status.startsWith(u'2'))
        return TaxSystem::FourTaxes;
    if (status.startsWith(u'3'))
        return TaxSystem::ThreeTaxes;
    return TaxSystem::NotDefined;
}

QString StockTaxableRules::captionSuffix(TaxSystem system) {
    switch (system) {
    case TaxSystem::FourTaxes:
        return QStringLiteral(" - Canadian Tax System");
    case TaxSystem::ThreeTaxes:
        return QStringLiteral(" - Singapore Tax System");
    case TaxSystem::NotDefined:
        break;
    }
    return QStringLiteral(" - Tax System Not Define");
}

bool StockTaxableRules::allowed(const TaxFlags &flags) {
    // Tax 1 is not counted, so it pairs with any one other flag: {T,T,F,F} is allowed and
    // {F,T,F,T} is refused.
    const int others = int(flags[1]) + int(flags[2]) + int(flags[3]);
    return others <= 1;
}

QString StockTaxableRules::invalidMessage(const TaxFlags &flags) {
    const auto [tax1, tax2, tax3, tax4] = flags;
    const QString prefix = QStringLiteral("Invalid Canadian Tax : ");
    // A later match overwrites an earlier one. With Tax 2, 3 and 4 on and Tax 1 off, the text ends
    // as "Tax 2,TAX 3,Tax 4". Every refused row has a pair of Tax 2..Tax 4 on, so the text is
    // empty exactly when allowed() holds.
    QString message;
    if (tax2 && tax3)
        message = prefix + QStringLiteral("TAX 2,Tax 3");
    if (tax2 && tax4)
        message = prefix + QStringLiteral("TAX 2,Tax 4");
    if (tax3 && tax4)
        message = prefix + QStringLiteral("TAX 3,Tax 4");
    if (tax1 && tax2 && tax3 && tax4)
        message = prefix + QStringLiteral("TAX 1,Tax 2,TAX 3,Tax 4");
    if (tax2 && tax3 && tax4)
        message = prefix + QStringLiteral("Tax 2,TAX 3,Tax 4");
    if (tax1 && tax2 && tax3)
        message = prefix + QStringLiteral("Tax 1,TAX 2,Tax 3");
    return message;
}

bool StockTaxableRules::switchedOnValue(int tax, const TaxFlags &flags) {
    // Counts the flags of Tax 2..Tax 4 other than `tax` itself. E.g. tax 1 (M_TAX2) with {T,F,F,T}
    // gives othersOn 1, and any column but Tax 1 needs 0, so the value is false.
    int othersOn = 0;
    for (int other = 1; other < 4; ++other)
        othersOn += other != tax && flags[size_t(other)];
    return tax == 0 ? othersOn < 2 : othersOn == 0;
}

BoundSql StockTaxableRules::listCondition(const Filter &filter) {
    const BoundSql codes = codeConditions(filter);
    return {QStringLiteral("M_PLUCODE <> '0'") + codes.text, codes.values};
}

bool StockTaxableRules::switchColumn(SqlRunner &sql, int tax, bool on, TaxSystem system,
                                     const Filter &filter, Progress &progress, int batchItems) {
    const BoundSql listed = listCondition(filter);
    // Switching off writes 'F' everywhere. Switching on under four taxes gives each row 'T' or 'F'
    // according to its other columns.
    QString value = QStringLiteral("'F'");
    if (on)
        value = system == TaxSystem::FourTaxes ? switchedOnExpression(tax) : QStringLiteral("'T'");
    // Only rows whose flag changes are written and stamped: the terminals fetch no item again
    // that stays as it was. The time is read once for the statement.
    const QString update =
        QStringLiteral("UPDATE MAS_STOCK SET %1 = %2, M_UPDATE = (SELECT %3) WHERE %4 AND "
                       "COALESCE(%1, '') <> %2")
            .arg(column(tax), value, sql.now(), listed.text);
    // The batches' bounds follow the codes' index and the link id; the "0" item they may count
    // is left out by the update itself.
    const BoundSql codes = codeConditions(filter);
    // OFFSET batchItems - 1 returns the last link id of the batch. With 25000 items it is the
    // 25000th id above the previous bound.
    const QString bound = QStringLiteral("SELECT M_PLULINKID FROM MAS_STOCK WHERE 1 = 1%1%2 "
                                         "ORDER BY M_PLULINKID LIMIT 1 OFFSET ?");
    const SqlRow total = sql.firstRow(
        QStringLiteral("SELECT COUNT(*) FROM MAS_STOCK WHERE 1 = 1") + codes.text, codes.values);
    if (!total.ok)
        return false;
    progress.start(QStringLiteral("...Writing..."), total.value(0).toLongLong());
    QVariant after; // the last link id written
    qint64 done = 0;
    bool more = true;
    bool going = true;
    // Each pass updates the ids in (after, bound]. Once fewer than batchItems ids remain, no bound
    // is found, and that last pass, unbounded above, ends the loop.
    while (more && going) {
        const QString from = after.isNull() ? QString() : QStringLiteral(" AND M_PLULINKID > ?");
        QVariantList values = codes.values;
        if (!after.isNull())
            values.append(after);
        const SqlRow last =
            sql.firstRow(bound.arg(codes.text, from), values + QVariantList{batchItems - 1});
        if (!last.ok)
            break;
        more = last.found;
        const QString to = more ? QStringLiteral(" AND M_PLULINKID <= ?") : QString();
        if (more)
            values.append(last.value(0));
        // Parameters go in text order: the filter codes, then the lower bound and the upper bound
        // when each is present. mid drops the codes that values already holds.
        going = sql.run(update + from + to, listed.values + values.mid(codes.values.size()));
        after = last.value(0);
        done += batchItems;
        going = going && progress.step(done);
    }
    progress.finish();
    // True only when the unbounded last pass succeeded and no stop was asked for. A failed bound
    // query leaves `more` true, so it also gives false.
    return !more && going;
}
