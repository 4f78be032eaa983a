/*
 * Keeps the current item's additional barcodes in MAS_STOCK_BARCODE as a child table of the
 * module's item table. The hooks set in the constructor carry the rules. An empty barcode row is
 * dropped before posting, and a barcode that is another item's main barcode is refused with
 * kDuplicate. A unique-key violation is also reported as kDuplicate. Each post or delete marks the
 * item changed through markItemChanged.
 */
#include "stock/codes/AdditionalBarcodes.h"

#include "columns/MAS_STOCK.h"
#include "columns/MAS_STOCK_BARCODE.h"
#include "core/Messages.h"
#include "data/DatabaseConnection.h"
#include "data/master/MasterFile.h"
#include "data/table/Table.h"
#include "stock/StockActivity.h"

const QString AdditionalBarcodes::kCaption = QStringLiteral("Stock->Multiple Barcode ");
const QString AdditionalBarcodes::kDuplicate =
    QStringLiteral("Barcode ") + MasterFile::kCodeAlreadyExists;

AdditionalBarcodes::AdditionalBarcodes(const DatabaseConnection &connection, Table &items,
                                       Messages &messages, bool mayChange)
    : m_messages(messages), m_sql(connection.database(), messages),
      m_barcodes(std::make_unique<Table>(connection, QStringLiteral("MAS_STOCK_BARCODE"))) {
    Table &barcodes = *m_barcodes;
    // Links the rows to the item table by link id, so only the current item's barcodes are listed.
    barcodes.setMaster(&items, {MAS_STOCK::M_PLULINKID}, {MAS_STOCK_BARCODE::M_PLULINKID});
    barcodes.setReadOnly(!mayChange);
    barcodes.onBeforePost([this](Table &row) {
        // A row left empty is no barcode: it goes without a word.
        if (row.text(MAS_STOCK_BARCODE::M_BARCODE).trimmed().isEmpty()) {
            // Cancelling drops the row's edit, and returning false stops the post, so no empty
            // barcode is stored and no message is shown.
            row.cancel();
            return false;
        }
        return isNoOtherItemsMainBarcode(row);
    });
    // Another item's additional barcode is refused by the table's unique key.
    barcodes.onPostError([this](Table &, DbErrorKind kind, const QString &text) {
        m_messages.error(kind == DbErrorKind::KeyViolation ? kDuplicate : text);
        return true;
    });
    barcodes.onAfterPost([this](Table &row) {
        return markItemChanged(m_sql, row.text(MAS_STOCK_BARCODE::M_PLULINKID));
    });
    // The item is marked before the row goes, while its link id can still be read from it.
    barcodes.onBeforeDelete([this](Table &row) {
        return markItemChanged(m_sql, row.text(MAS_STOCK_BARCODE::M_PLULINKID));
    });
}

AdditionalBarcodes::~AdditionalBarcodes() = default;

bool AdditionalBarcodes::open() {
    return m_barcodes->open();
}

// A scanned code is looked up among the main barcodes too.
bool AdditionalBarcodes::isNoOtherItemsMainBarcode(const Table &row) {
    const SqlRow other = m_sql.firstRow(
        QStringLiteral("SELECT M_BARCODE FROM MAS_STOCK WHERE M_BARCODE = ? AND M_PLULINKID <> ?"),
        {row.text(MAS_STOCK_BARCODE::M_BARCODE), row.text(MAS_STOCK_BARCODE::M_PLULINKID)});
    // A failed lookup refuses the barcode instead of letting it through unchecked.
    if (!other.ok)
        return false;
    if (other.found)
        m_messages.error(kDuplicate);
    return !other.found;
}
