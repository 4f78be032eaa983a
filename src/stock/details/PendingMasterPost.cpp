/*
 * Makes each insert or edit of a detail row first post a master still being edited, and refuses
 * the detail change when that post fails.
 */
#include "stock/details/PendingMasterPost.h"

#include "data/table/Table.h"

PendingMasterPost::PendingMasterPost(Table &master, Table &detail) : m_master(master) {
    detail.onBeforeInsert([this](Table &) { return admit(); });
    detail.onBeforeEdit([this](Table &) { return admit(); });
}

bool PendingMasterPost::admit() {
    return m_suspended > 0 || !m_master.isEditing() || m_master.post();
}
