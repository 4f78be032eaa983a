/*
 * Answers the stock-window questions from the current row of the item table given to setItems, by
 * reading the stored text of its tax, tax-choice and status columns. Before setItems, every field
 * reads as empty text.
 */
#include "stock/HeadlessStockWindow.h"

#include "columns/MAS_STOCK.h"
#include "data/table/Table.h"
#include "stock/items/ItemStatus.h"

QString HeadlessStockWindow::text(const QString &field) const {
    return m_items ? m_items->text(field) : QString();
}

std::array<bool, 4> HeadlessStockWindow::posTaxBoxes() const {
    std::array<bool, 4> boxes{};
    for (size_t n = 0; n < boxes.size(); ++n)
        boxes[n] = text(QStringLiteral("M_TAX%1").arg(n + 1)) == u"T";
    return boxes;
}

QString HeadlessStockWindow::salesTaxChoice() const {
    return text(MAS_STOCK::M_SALES_TAX);
}

QString HeadlessStockWindow::purchaseTaxChoice() const {
    return text(MAS_STOCK::M_PURCHASE_TAX);
}

int HeadlessStockWindow::commissionKind() const {
    return ItemStatus::commissionKind(text(MAS_STOCK::M_STATUS));
}
