/*
 * Wires the re-order level rules into the levels table. A level cannot be added while its item is
 * being edited, and a new level takes the item's link id. Every post stamps the update date, and
 * only a new level also gets its create date. A calculated column shows each level's store
 * description.
 */
#include "stock/details/ReorderLevelRules.h"

#include "columns/MAS_STOCK.h"
#include "columns/MAS_STOCK_REORD.h"
#include "data/SqlRunner.h"
#include "data/table/Table.h"
#include "stock/StockRuleContext.h"

#include <QDateTime>

const QString ReorderLevelRules::kStoreDescription = QStringLiteral("STORE_DESC");

ReorderLevelRules::ReorderLevelRules(const StockRuleContext &context, Table &levels, Table &items)
    : m_context(context), m_levels(levels), m_items(items) {
    // Levels belong to a saved item; the insert is refused without a word.
    levels.onBeforeInsert([this](Table &) { return !m_items.isEditing(); });
    levels.onAfterInsert([this](Table &) { afterInsert(); });
    levels.onBeforePost([this](Table &) { return beforePost(); });
    // The store description is read from MAS_STORE by the level's store code each time the column
    // is calculated.
    levels.addCalculatedField(kStoreDescription, [this](const RecordValues &level) {
        return m_context.app
            .firstRow(QStringLiteral("SELECT M_DESC FROM MAS_STORE WHERE M_CODE = ?"),
                      {level.value(MAS_STOCK_REORD::M_STORE)})
            .value(0);
    });
}

void ReorderLevelRules::afterInsert() {
    // The link id is copied when the row is inserted. Because of the check above, the item is
    // already saved at that point.
    m_levels.setValue(MAS_STOCK_REORD::M_PLULINKID, m_items.value(MAS_STOCK::M_PLULINKID));
}

bool ReorderLevelRules::beforePost() {
    const QDateTime now = m_context.app.currentTime();
    // Without a valid current time, the post is refused and no date is written.
    if (!now.isValid())
        return false;
    m_levels.setValue(MAS_STOCK_REORD::M_DATE_UPDATE, now);
    // Only an insert sets the create date, so an edit keeps the date the level was first saved.
    if (m_levels.state() == Table::State::Insert)
        m_levels.setValue(MAS_STOCK_REORD::M_DATE_CREATE, now);
    return true;
}
