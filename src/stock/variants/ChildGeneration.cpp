/*
 * Fills the cells of a parent's matrix with child items. First it reads the link codes of the
 * children already there, then walks the cells column by column, writing each missing child
 * through a ChildBatch. A child is its MAS_STOCK row plus its change mark, main barcode, supplier
 * rows and price rows, all copied from the ParentSnapshot. A failed write or a cancel in Progress
 * ends the walk, and the last batch is then committed.
 */
#include "stock/variants/ChildGeneration.h"

#include "columns/MAS_STOCK.h"
#include "core/Progress.h"
#include "stock/StockActivity.h"
#include "stock/items/ItemStatus.h"
#include "stock/variants/ChildBatch.h"
#include "stock/variants/ParentSnapshot.h"

#include <QSet>

ChildGeneration::ChildGeneration(SqlRunner &sql, const PricingSettings &pricing,
                                 bool barcodeWithoutDash)
    : m_sql(sql), m_rows(sql, pricing), m_barcodeWithoutDash(barcodeWithoutDash) {}

// The existing link codes are read with one query and kept in a set, so checking each cell costs
// no further query. If that query fails, the result comes back empty with finished false.
ChildGeneration::Result ChildGeneration::generate(const ParentSnapshot &parent,
                                                  const MatrixLayout &layout, Progress &progress) {
    Result result;
    bool ok = false;
    // The children there are, read once by the parent's PLU code.
    const QStringList existing =
        m_sql.column(QStringLiteral("SELECT M_LINKCODE FROM MAS_STOCK WHERE M_PLUCODE = ?"),
                     {parent.pluCode}, &ok);
    if (!ok)
        return result;
    const QSet<QString> existingLinks(existing.begin(), existing.end());
    // The product is computed as qint64, so a large layout cannot overflow int. For example, 3
    // rows by 4 columns gives 12 cells and 12 progress steps.
    const qint64 total = qint64(layout.rows()) * layout.columns();
    progress.start(QString(), total);
    ChildBatch batch(m_sql.database());
    qint64 count = 0;
    bool stopped = false;
    for (int column = 1; column <= layout.columns() && !stopped; ++column) {
        for (int row = 1; row <= layout.rows() && !stopped; ++row) {
            ++count;
            // A cell counts as done when the link code built from the parent's link code, row and
            // column is already in the set.
            if (existingLinks.contains(ChildCodes::linkCodeOf(parent.linkCode, row, column)))
                ++result.skipped;
            else
                stopped = !batch.write([&] { return createChild(parent, layout, row, column); });
            // Progress is stepped for skipped and created cells alike. A false from step is taken
            // as the user's cancel.
            if (!stopped && !progress.step(count))
                stopped = result.cancelled = true;
        }
    }
    // Commits whatever is pending. finished needs both an uninterrupted walk and a successful
    // commit.
    const bool committed = batch.commit();
    progress.finish();
    result.created = batch.committed();
    result.cells = total;
    result.finished = !stopped && committed;
    return result;
}

// The child's fields start as a copy of the parent's copied fields, and the identity, matrix and
// code fields are then appended. M_REMARK holds the parent's PLU code, and ChildUpdate finds
// children by that field. Row and column are 1-based, so the names are read at index minus one.
// The && chain stops at the first failing step, and the batch's savepoint undoes the steps before
// it.
bool ChildGeneration::createChild(const ParentSnapshot &parent, const MatrixLayout &layout, int row,
                                  int column) {
    using namespace MAS_STOCK;
    const ChildCodes codes = ChildCodes::of(parent.pluCode, parent.linkCode, parent.barcode,
                                            parent.alu, layout, row, column, m_barcodeWithoutDash);
    ColumnValues item;
    for (const QString &field : ParentSnapshot::copiedFields())
        item.append({field, parent.fields.value(field)});
    item.append({{M_PLUCODE, parent.pluCode},
                 {M_LINKCODE, codes.linkCode},
                 {M_PLULINKID, codes.linkId},
                 {M_REMARK, parent.pluCode},
                 {M_CS, parent.templateCode},
                 {M_CS_ROW, row},
                 {M_CS_COL, column},
                 {M_COLOR, layout.attributes.value(row - 1)},
                 {M_SIZE, layout.sizes.value(column - 1)},
                 {M_BARCODE, codes.barcode},
                 {M_ALU, codes.alu},
                 {M_TYPE, parent.type},
                 {M_STATUS, ItemStatus::kNewStatus}});
    const QList<CostedChild> child{
        {{parent.pluCode, codes.linkCode, codes.linkId, row, column}, parent.unitCost}};
    return m_sql.insert(QStringLiteral("MAS_STOCK"), item) &&
           markItemChanged(m_sql, codes.linkId) &&
           listMainBarcode(m_sql, codes.linkId, codes.barcode) &&
           m_rows.insertSuppliers(parent, child) &&
           m_rows.insertPrices(parent, child, ChildRows::TaxAmount::Copied);
}
