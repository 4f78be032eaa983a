/*
 * Reads an attribute-and-size parent's matrix and writes one row per filled cell. layout() reads
 * the attribute and size lists first, and its Layout is passed to every other call, which sizes
 * the loops and names cells in messages. Cells are indexed from 0, while the stored child
 * positions M_CS_ROW and M_CS_COL count from 1. Each write deletes the parent's earlier rows and
 * inserts the new ones inside one transaction, committed only when every step succeeds.
 */
#include "stock/packages/AttrSizeInput.h"

#include "columns/MAS_STOCK.h"
#include "columns/MAS_STOCK_HM.h"
#include "columns/MAS_STOCK_PURC_AMT.h"
#include "core/Messages.h"
#include "data/SqlRunner.h"
#include "data/table/Table.h"
#include "data/table/Transaction.h"
#include "stock/details/PackageComponentRules.h"

#include <QRegularExpression>

const QString AttrSizeInput::kNoPriceLevel =
    QStringLiteral("No Price Level !\r\nPlease define the price level.");

namespace {

// Splits on LF or CRLF and drops only trailing empty lines: "Red\r\nBlue\r\n" gives Red and Blue,
// while a blank line inside still takes a row or column.
QStringList lines(const QVariant &memo) {
    QStringList entries = memo.toString().split(QRegularExpression(QStringLiteral("\r?\n")));
    while (!entries.isEmpty() && entries.last().isEmpty())
        entries.removeLast();
    return entries;
}

} // namespace

AttrSizeInput::AttrSizeInput(SqlRunner &sql, Messages &messages, const QString &parentPluCode)
    : m_sql(sql), m_messages(messages), m_parent(parentPluCode) {}

std::optional<AttrSizeInput::Layout> AttrSizeInput::layout() {
    const SqlRow layout = m_sql.firstRow(
        QStringLiteral("SELECT M_ROW, M_COLUMN FROM MAS_STOCK_CS WHERE M_PLUCODE = ?"), {m_parent});
    // A parent with no layout row and a failed read both give nothing.
    if (!layout.found)
        return std::nullopt;
    // M_ROW holds the attributes, one per line, and M_COLUMN the sizes.
    return Layout{lines(layout.value(0)), lines(layout.value(1))};
}

std::optional<AttrSizeInput::Child> AttrSizeInput::childAt(const Layout &layout, int row,
                                                           int column) {
    // Cell (0, 0) is stored as row 1, column 1.
    const SqlRow child = m_sql.firstRow(
        QStringLiteral("SELECT M_LINKCODE, M_PLULINKID FROM MAS_STOCK WHERE M_PLUCODE = ? "
                       "AND M_CS_ROW = ? AND M_CS_COL = ?"),
        {m_parent, row + 1, column + 1});
    if (child.found)
        return Child{child.value(0).toString(), child.value(1).toString()};
    // Only a read that succeeded but found no child names the cell; a failed read returns nothing
    // without this message, and value() gives an empty name for a cell outside the lists.
    if (child.ok)
        m_messages.error(PackageComponentRules::kPluCodeNotFound +
                         QStringLiteral("\r\nAttribute : ") + layout.attributes.value(row) +
                         QStringLiteral("\r\nSize : ") + layout.sizes.value(column));
    return std::nullopt;
}

AttrSizeInput::Cells<std::optional<double>> AttrSizeInput::ordinaryPrices(const Layout &layout,
                                                                          const QString &level) {
    Cells<std::optional<double>> prices;
    // One query per cell: 3 attributes by 4 sizes run 12.
    for (int row = 0; row < layout.attributes.size(); ++row) {
        QList<std::optional<double>> line;
        for (int column = 0; column < layout.sizes.size(); ++column) {
            const SqlRow price = m_sql.firstRow(
                QStringLiteral("SELECT p.M_PRICE FROM MAS_STOCK s JOIN MAS_STOCK_PRICE p "
                               "ON p.M_PLULINKID = s.M_PLULINKID WHERE s.M_PLUCODE = ? "
                               "AND s.M_CS_ROW = ? AND s.M_CS_COL = ? AND p.M_LEVEL = ? "
                               "AND p.M_QTY = 1 AND p.M_OFQTY = 1"),
                {m_parent, row + 1, column + 1, level});
            // Only a price row for a quantity of 1 of 1 on the level counts; no such row, or no
            // child at the cell, leaves the cell empty.
            line.append(price.found ? std::optional(price.value(0).toDouble()) : std::nullopt);
        }
        prices.append(line);
    }
    return prices;
}

bool AttrSizeInput::writeComponents(const Table &package, const Layout &layout,
                                    const Cells<double> &qty) {
    const QString packageLinkId = package.text(MAS_STOCK::M_PLULINKID);
    Transaction transaction(m_sql.database());
    // Removes only this parent's children from the package, so components from other parents stay.
    if (!m_sql.run(QStringLiteral("DELETE FROM MAS_STOCK_HM WHERE M_PLULINKID = ? "
                                  "AND M_HMPLUCODE = ?"),
                   {packageLinkId, m_parent}))
        return false;
    // Sizes are the outer loop, so rows are inserted size by size, attributes within each.
    for (int column = 0; column < layout.sizes.size(); ++column) {
        for (int row = 0; row < layout.attributes.size(); ++row) {
            // value() gives an empty row or 0 past the matrix's end, so a short matrix leaves the
            // missing cells out like zeros.
            const double quantity = qty.value(row).value(column);
            if (quantity <= 0.0)
                continue;
            // A cell with no child, or a failed insert, returns false before commit(), ending the
            // whole write.
            const std::optional<Child> child = childAt(layout, row, column);
            if (!child ||
                !m_sql.insert(QStringLiteral("MAS_STOCK_HM"),
                              {{MAS_STOCK_HM::M_PLUCODE, package.value(MAS_STOCK::M_PLUCODE)},
                               {MAS_STOCK_HM::M_LINKCODE, package.value(MAS_STOCK::M_LINKCODE)},
                               {MAS_STOCK_HM::M_PLULINKID, packageLinkId},
                               {MAS_STOCK_HM::M_HMPLUCODE, m_parent},
                               {MAS_STOCK_HM::M_HMLINKCODE, child->linkCode},
                               {MAS_STOCK_HM::M_HMPLULINKID, child->linkId},
                               {MAS_STOCK_HM::M_QTY, quantity}}))
                return false;
        }
    }
    // The package is marked changed inside the same transaction, and the commit runs only if that
    // succeeds.
    return PackageComponentRules::markPackageChanged(m_sql, packageLinkId).has_value() &&
           transaction.commit();
}

bool AttrSizeInput::writeOfferItems(const QString &offerCode, const QString &level, double maxQty,
                                    const Layout &layout,
                                    const Cells<std::optional<double>> &prices) {
    // An empty level is refused before anything is deleted.
    if (level.isEmpty()) {
        m_messages.error(kNoPriceLevel);
        return false;
    }
    Transaction transaction(m_sql.database());
    // Replaces only this parent's items of the offer on this level; other levels keep theirs.
    if (!m_sql.run(QStringLiteral("DELETE FROM MAS_STOCK_PURC_AMT WHERE M_CODE = ? "
                                  "AND M_PLUCODE = ? AND M_LEVEL = ?"),
                   {offerCode, m_parent, level}))
        return false;
    for (int column = 0; column < layout.sizes.size(); ++column) {
        for (int row = 0; row < layout.attributes.size(); ++row) {
            const std::optional<double> price = prices.value(row).value(column);
            // Empty cells are skipped, but a price of 0 is written; every item gets the same
            // maxQty.
            if (!price)
                continue;
            const std::optional<Child> child = childAt(layout, row, column);
            if (!child || !m_sql.insert(QStringLiteral("MAS_STOCK_PURC_AMT"),
                                        {{MAS_STOCK_PURC_AMT::M_CODE, offerCode},
                                         {MAS_STOCK_PURC_AMT::M_PLUCODE, m_parent},
                                         {MAS_STOCK_PURC_AMT::M_LINKCODE, child->linkCode},
                                         {MAS_STOCK_PURC_AMT::M_PLULINKID, child->linkId},
                                         {MAS_STOCK_PURC_AMT::M_LEVEL, level},
                                         {MAS_STOCK_PURC_AMT::M_QTY, maxQty},
                                         {MAS_STOCK_PURC_AMT::M_PRICE, *price}}))
                return false;
        }
    }
    return transaction.commit();
}
