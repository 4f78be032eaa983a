/*
 * Reads the tax boxes, the tax choices and the commission kind from the item table's current row,
 * by column name. With no table set, each field reads as empty text.
 */
#include "stock/RecordWindowState.h"

#include "data/table/Table.h"
#include "stock/ItemStatus.h"

QString RecordWindowState::text(const QString &field) const {
    return m_items ? m_items->text(field) : QString();
}

std::array<bool, 4> RecordWindowState::posTaxBoxes() const {
    std::array<bool, 4> boxes{};
    for (size_t n = 0; n < boxes.size(); ++n)
        boxes[n] = text(QStringLiteral("M_TAX%1").arg(n + 1)) == u"T";
    return boxes;
}

QString RecordWindowState::salesTaxChoice() const {
    return text(QStringLiteral("M_SALES_TAX"));
}

QString RecordWindowState::purchaseTaxChoice() const {
    return text(QStringLiteral("M_PURCHASE_TAX"));
}

int RecordWindowState::commissionKind() const {
    return ItemStatus::commissionKind(text(QStringLiteral("M_STATUS")));
}
