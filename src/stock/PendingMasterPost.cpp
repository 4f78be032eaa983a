/*
 * Keeps detail changes behind a saved master. Edits are hooked in the constructor and inserts go
 * through admitInsert. A non-zero suspension count switches the gate off.
 */
#include "stock/PendingMasterPost.h"

#include "data/table/Table.h"

PendingMasterPost::PendingMasterPost(Table &master, Table &detail)
    : m_master(master), m_detail(detail) {
    detail.onBeforeEdit([this](Table &) { return admitEdit(); });
}

bool PendingMasterPost::masterPending() const {
    return m_suspended == 0 && m_master.isEditing();
}

bool PendingMasterPost::admitEdit() {
    if (!masterPending())
        return true;
    // Posting the master re-reads its details from their first row.
    const QVariantList place = m_detail.key();
    // The key is taken before the post. A failed post, or a row that cannot be found again,
    // refuses the edit.
    return m_master.post() && m_detail.gotoKey(place);
}

bool PendingMasterPost::admitInsert() {
    if (!masterPending())
        return true;
    m_detail.cancel();
    if (m_master.post())
        m_detail.insert();
    // Always false: the first insert was cancelled, and any redone insert runs the rule on its
    // own.
    return false;
}
