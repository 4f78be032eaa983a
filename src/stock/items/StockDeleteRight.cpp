/*
 * Allows a delete only to a user holding the delete right; anyone else sees the denial with a
 * Cancel button.
 */
#include "stock/items/StockDeleteRight.h"

#include "core/Messages.h"
#include "data/master/MasterFile.h"
#include "stock/StockRuleContext.h"
#include "stock/StockUser.h"

bool checkDeleteRight(const StockRuleContext &context) {
    if (context.user.may(StockRight::kDelete))
        return true;
    context.messages.error(MasterFile::kDeleteDenied, Messages::Button::Cancel);
    return false;
}
