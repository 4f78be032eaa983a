/*
 * Copies one reference price row to a list of price levels of the same item. For each level, in a
 * transaction of its own, it looks for the row with the reference's link id, quantity and
 * of-quantity. When none exists it inserts the key columns first, then updates every copied
 * column, the user and the price-update stamp from the reference. The Result counts the levels
 * committed and says whether all of them finished.
 */
#include "stock/variants/PriceRangeCopy.h"

#include "columns/MAS_STOCK_PRICE.h"
#include "data/SqlRunner.h"
#include "data/table/Transaction.h"

#include <cmath>

const QString PriceRangeCopy::kQuestion = QStringLiteral("Are You Sure Want to Copy Price Range?");

namespace {

using namespace MAS_STOCK_PRICE;

// These amount and percentage columns are rounded to two decimals as they are copied.
const QStringList kTwoDecimals = {M_PRICE,    M_DISCPRICE, M_PROFIT,   M_MARKUP,     M_MARKDOWN,
                                  M_DISCPERC, M_DISCAMT,   M_DISCAMT2, M_DISCPRICE2, M_DISCPERC2};

QVariant copiedValue(const QVariantMap &reference, const QString &column) {
    const QVariant value = reference.value(column);
    if (kTwoDecimals.contains(column) && !value.isNull())
        return std::round(value.toDouble() * 100.0) / 100.0;
    return value;
}

} // namespace

const QStringList &PriceRangeCopy::copiedColumns() {
    static const QStringList columns = {
        M_PRICE,     M_DATEFROM,    M_DATETO,      M_TIMEFROM,   M_TIMETO,
        M_DISCPRICE, M_DATEACTIVE,  M_TIMEACTIVE,  M_QTY,        M_OFQTY,
        M_PROFIT,    M_MARKUP,      M_MARKDOWN,    M_DISCPERC,   M_DISCAMT,
        M_MIX_MATCH, M_DATEACTIVE2, M_TIMEACTIVE2, M_DATEFROM2,  M_DATETO2,
        M_TIMEFROM2, M_TIMETO2,     M_DISCAMT2,    M_DISCPRICE2, M_DISCPERC2};
    return columns;
}

PriceRangeCopy::PriceRangeCopy(SqlRunner &sql, const QString &userCode)
    : m_sql(sql), m_userCode(userCode) {}

QString PriceRangeCopy::doneMessage(int processed) {
    return QStringLiteral("Range Copy Price Level Done !\n\r\n\rRecord process : ") +
           QString::number(processed);
}

QString PriceRangeCopy::stoppedMessage(int processed) {
    return QStringLiteral("Range Copy Price Level stopped !\n\r\n\rRecord process : ") +
           QString::number(processed);
}

QString PriceRangeCopy::referenceCaption(const QVariantMap &reference) {
    return QStringLiteral("Price Level Reference : ") + reference.value(M_LEVEL).toString() +
           QStringLiteral(" (") + QString::number(reference.value(M_PRICE).toDouble(), 'f', 2) +
           QStringLiteral(")");
}

PriceRangeCopy::Result PriceRangeCopy::copy(const QVariantMap &reference,
                                            const QStringList &levels) {
    // The keys come from the reference, so every level is matched on the same link id, quantity
    // and of-quantity.
    const QString linkId = reference.value(M_PLULINKID).toString();
    const QVariant qty = reference.value(M_QTY);
    const QVariant ofQty = reference.value(M_OFQTY);
    Result result;
    for (const QString &level : levels) {
        // A level's row is inserted and written whole, or not at all.
        Transaction transaction(m_sql.database());
        const SqlRow found = m_sql.firstRow(
            QStringLiteral("SELECT M_PLUCODE FROM MAS_STOCK_PRICE WHERE M_PLULINKID = ? "
                           "AND M_LEVEL = ? AND M_QTY = ? AND M_OFQTY = ?"),
            {linkId, level, qty, ofQty});
        // A failed lookup ends the copy: processed counts only the levels already committed, and
        // completed stays false.
        if (!found.ok)
            return result;
        QStringList assignments;
        QVariantList values;
        for (const QString &column : copiedColumns()) {
            assignments.append(column + QStringLiteral(" = ?"));
            values.append(copiedValue(reference, column));
        }
        assignments.append(QStringLiteral("M_USER = ?"));
        values.append(m_userCode);
        // The stamp is the runner's now() text placed straight into the SQL, so it needs no bound
        // value.
        assignments.append(QStringLiteral("M_UPDATE_PRICE = ") + m_sql.now());
        // A level without the row gets it with the item's keys first; then the reference's
        // values and the stamps are written alike.
        const bool inserted =
            found.found || m_sql.insert(QStringLiteral("MAS_STOCK_PRICE"),
                                        {{M_PLUCODE, reference.value(M_PLUCODE)},
                                         {M_LINKCODE, reference.value(M_LINKCODE)},
                                         {M_PLULINKID, linkId},
                                         {M_LEVEL, level},
                                         {M_QTY, qty},
                                         {M_OFQTY, ofQty}});
        // The key values are appended after the assignment values, in the order of the WHERE
        // clause's placeholders.
        values << linkId << level << qty << ofQty;
        const bool written =
            inserted && m_sql.run(QStringLiteral("UPDATE MAS_STOCK_PRICE SET %1 WHERE "
                                                 "M_PLULINKID = ? AND M_LEVEL = ? AND M_QTY = ? "
                                                 "AND M_OFQTY = ?")
                                      .arg(assignments.join(QStringLiteral(", "))),
                                  values);
        if (!written)
            return result;
        // A failed commit returns its error text for the caller to show; a failed statement has
        // already been reported by the runner.
        if (!transaction.commit()) {
            result.commitError = transaction.errorText();
            return result;
        }
        // A level is counted only once its commit has succeeded.
        ++result.processed;
    }
    // Reached only when every level has committed. An empty level list completes with 0 processed.
    result.completed = true;
    return result;
}
