/*
 * Wires the shelf master rules: each posted shelf is logged under kCaption by its code. A delete
 * needs checkDeleteRight and is logged before it runs. Both lambdas keep references into context,
 * so the context must outlive the shelves table's callbacks.
 */
#include "stock/details/ShelfMasterRules.h"

#include "columns/MAS_SHELF.h"
#include "data/table/Table.h"
#include "stock/StockActivity.h"
#include "stock/StockRuleContext.h"
#include "stock/StockUser.h"
#include "stock/items/StockDeleteRight.h"

const QString ShelfMasterRules::kCaption = QStringLiteral("Stock->Shelf Maintenance");

ShelfMasterRules::ShelfMasterRules(const StockRuleContext &context, Table &shelves) {
    const QString &user = context.user.code;
    // user refers to the context's user code, so a later change to that code shows in later log
    // lines.
    shelves.onPosted([&user](Table &shelf) {
        logStockRecord(user, kCaption, shelf.text(MAS_SHELF::M_CODE), kPostAction);
    });
    shelves.onBeforeDelete([&context](Table &shelf) {
        if (!checkDeleteRight(context))
            return false;
        logStockRecord(context.user.code, kCaption, shelf.text(MAS_SHELF::M_CODE), kDeleteAction);
        return true;
    });
}
