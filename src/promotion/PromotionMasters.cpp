/*
 * Describes the five master files of the promotion menu. The header file comes from the menu's
 * window descriptor, and each of the four detail files uses its own named connection. Every
 * definition sets the table, the key and sort order, the grid columns with widths and number
 * pictures, and the texts shown when a post fails for a duplicate or a missing field. Each
 * function builds a fresh definition on every call.
 */
#include "promotion/PromotionMasters.h"

#include "columns/MAS_PROMOTION.h"
#include "columns/MAS_PROMOTION_GROUP.h"
#include "columns/MAS_PROMOTION_ITEM.h"
#include "columns/MAS_PROMOTION_QTY_PRICE.h"
#include "columns/MAS_PROMOTION_STORE.h"
#include "core/NumberPicture.h"
#include "data/table/Table.h"
#include "promotion/PromotionWindows.h"

namespace {

// Shared by the header file and every detail file.
const QString kMissingField = QStringLiteral("Unable To Post : Missing Field");

// A detail file of the menu: named after it, with its own post messages.
MasterFileDefinition detailFile(const QString &part, const QString &table,
                                const QString &connection, const QString &duplicateText) {
    MasterFileDefinition file;
    // For example, the part "Free Item" gives the menu caption followed by "->Free Item".
    file.caption = PromotionWindows::promotionMenu().caption + QStringLiteral("->") + part;
    file.tableName = table;
    file.connectionName = connection;
    file.duplicateText = duplicateText;
    file.missingFieldText = kMissingField;
    return file;
}

} // namespace

MasterFileDefinition PromotionMasters::headers() {
    using namespace MAS_PROMOTION;
    // Starts from the descriptor's defaults, then overrides the connection, order, focus, grid and
    // texts.
    MasterFileDefinition file = masterFileOf(PromotionWindows::promotionMenu());
    file.connectionName = QStringLiteral("coProMenuApp");
    file.order = {M_PROMTYPE, M_CODE};
    // New records start on the type, the first key column. Edits start on the description, since
    // type and code identify the record, as `logKey` shows.
    file.insertFocus = M_PROMTYPE;
    file.editFocus = M_DESC;
    // Log entries name the header as type and code separated by a space, for example "PW 100".
    file.logKey = [](const Table &header) {
        return header.text(M_PROMTYPE) + u' ' + header.text(M_CODE);
    };
    file.sortableColumns = {M_PROMTYPE, M_CODE, M_DESC};
    file.gridColumns = {{M_PROMTYPE, QStringLiteral("Type"), 6, {}},
                        {M_CODE, QStringLiteral("Code"), 10, {}},
                        {M_DESC, QStringLiteral("Description"), 24, {}},
                        {M_ODESC, QStringLiteral("Other Description"), 24, {}},
                        {M_LEVEL, QStringLiteral("Price Level"), 10, {}}};
    file.lookupColumns = {{M_CODE, QStringLiteral("Code")},
                          {M_DESC, QStringLiteral("Description")},
                          {M_ODESC, QStringLiteral("Other Description")}};
    file.duplicateText = QStringLiteral("Unable To Post : Promotion Duplicate Found");
    file.missingFieldText = kMissingField;
    return file;
}

MasterFileDefinition PromotionMasters::lines(const NumberPictures &pictures) {
    using namespace MAS_PROMOTION_GROUP;
    MasterFileDefinition file =
        detailFile(QStringLiteral("Promotion Item"), QStringLiteral("MAS_PROMOTION_GROUP"),
                   QStringLiteral("coProMenuLine"),
                   QStringLiteral("Unable To Post : Promotion Group Duplicate Found"));
    // Lines are keyed on the PLU code, in an order that starts with type and code so a promotion's
    // lines stay together.
    file.keyField = M_PLUCODE;
    file.order = {M_PROMTYPE, M_CODE, M_DESC, M_SEQ, M_PLUCODE, M_LINKCODE, M_PLULINKID, M_LEVEL};
    // Amount, quantity and rate columns take the pictures passed in; text columns get none.
    const QString amount = pictures.amount.picture;
    file.gridColumns = {{M_SEQ, QStringLiteral("#"), 5, {}},
                        {M_PLUCODE, QStringLiteral("Plu Code"), 14, {}},
                        {M_DESC, QStringLiteral("Description"), 18, {}},
                        {M_PRICE, QStringLiteral("Price"), 9, amount},
                        {M_QTY, QStringLiteral("Qty"), 6, pictures.quantity.picture},
                        {M_PROMDISCAMT, QStringLiteral("Disc. Amt 1"), 9, amount},
                        {M_DISCPCT, QStringLiteral("Disc % 1"), 8, pictures.rate.picture},
                        {M_DISCPRICE, QStringLiteral("Offer Price 1"), 9, amount},
                        {M_PROMDISCAMT2, QStringLiteral("Disc Amt 2"), 9, amount},
                        {M_DISCPCT2, QStringLiteral("Disc % 2"), 8, pictures.rate.picture},
                        {M_DISCPRICE2, QStringLiteral("Offer Price 2"), 9, amount},
                        {M_BARCODE, QStringLiteral("Barcode"), 17, {}},
                        {M_REMARK, QStringLiteral("Remark"), 40, {}}};
    return file;
}

MasterFileDefinition PromotionMasters::freeItems(const NumberPictures &pictures) {
    using namespace MAS_PROMOTION_ITEM;
    MasterFileDefinition file =
        detailFile(QStringLiteral("Free Item"), QStringLiteral("MAS_PROMOTION_ITEM"),
                   QStringLiteral("coProMenuFree"),
                   QStringLiteral("Unable To Post : Promotion Buy X Free Y Duplicate Found"));
    file.keyField = M_PLUCODE;
    // Free items sort by the line keys they copy from their line: type, code and seq.
    file.order = {M_PROMTYPE, M_CODE, M_SEQ};
    file.gridColumns = {{M_PLUCODE, QStringLiteral("Plu Code"), 14, {}},
                        {M_DESC, QStringLiteral("Description"), 18, {}},
                        {M_QTY, QStringLiteral("Qty"), 6, pictures.quantity.picture},
                        {M_BARCODE, QStringLiteral("Barcode"), 17, {}}};
    return file;
}

MasterFileDefinition PromotionMasters::quantityPrices(const NumberPictures &pictures) {
    using namespace MAS_PROMOTION_QTY_PRICE;
    MasterFileDefinition file =
        detailFile(QStringLiteral("Quantity Price"), QStringLiteral("MAS_PROMOTION_QTY_PRICE"),
                   QStringLiteral("coProMenuQty"),
                   QStringLiteral("Unable To Post : Quantity Duplicate Found"));
    // Each quantity appears once per code; the grid shows only the first price, while M_PRICE2
    // appears in the quantity-pricing listing.
    file.keyField = M_QTY;
    file.order = {M_CODE, M_QTY};
    file.gridColumns = {{M_QTY, QStringLiteral("Quantity"), 10, pictures.quantity.picture},
                        {M_PRICE, QStringLiteral("Price (1)"), 10, pictures.amount.picture}};
    return file;
}

MasterFileDefinition PromotionMasters::stores() {
    using namespace MAS_PROMOTION_STORE;
    MasterFileDefinition file =
        detailFile(QStringLiteral("Promotion Store"), QStringLiteral("MAS_PROMOTION_STORE"),
                   QStringLiteral("coProMenuStore"), {});
    file.keyField = M_STORE;
    // Store rows sort by type, code and store, and are keyed on the store.
    file.order = {M_PROMTYPE, M_CODE, M_STORE};
    file.gridColumns = {{M_STORE, QStringLiteral("Store"), 8, {}},
                        {kStoreName, QStringLiteral("Store Name"), 24, {}}};
    return file;
}
