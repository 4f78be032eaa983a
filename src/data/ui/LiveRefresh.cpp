/*
 * Watches a window's tables for rows saved elsewhere and reads them again. watch() registers a
 * table and, through details() and detailAdded, every detail under it, sharing one
 * OtherChangesWatch per database connection. Each reported change to a held table joins a pending
 * set and starts a short single-shot timer. When the timer fires, showChanges() refreshes the
 * pending tables, unless a record is being edited or a transaction is open. A return to browse
 * restarts the timer for anything still pending.
 */
#include "data/ui/LiveRefresh.h"

#include "data/table/OtherChangesWatch.h"
#include "data/table/Table.h"
#include "data/table/Transaction.h"

#include <algorithm>

LiveRefresh::LiveRefresh(Table &table, QObject *parent) : QObject(parent) {
    m_gather.setSingleShot(true);
    connect(&m_gather, &QTimer::timeout, this, &LiveRefresh::showChanges);
    watch(table);
}

LiveRefresh::~LiveRefresh() = default;

// The table and every detail that follows it, now or later.
void LiveRefresh::watch(Table &table) {
    m_tables.append(&table);
    const QString connection = table.database().connectionName();
    // operator[] inserts an empty pointer for a new connection, so each connection's watch is made
    // and connected only once.
    std::shared_ptr<OtherChangesWatch> &changes = m_watches[connection];
    if (!changes) {
        changes = OtherChangesWatch::of(table.database());
        connect(changes.get(), &OtherChangesWatch::changed, this, &LiveRefresh::tableChanged);
    }
    changes->watch(table.definition());
    connect(&table, &Table::stateChanged, this, [this](Table::State state) {
        if (state == Table::State::Browse && !m_changed.isEmpty())
            m_gather.start(kGatherMs);
    });
    connect(&table, &Table::detailAdded, this, [this](Table *detail) { watch(*detail); });
    for (Table *detail : table.details())
        watch(*detail);
}

void LiveRefresh::tableChanged(const QString &name) {
    // Names compare case-insensitively, and tables already destroyed are skipped. A change to a
    // table the window does not hold is ignored.
    const bool shown = std::any_of(m_tables.cbegin(), m_tables.cend(), [&](const auto &table) {
        return table && table->definition().name.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (!shown)
        return;
    // Names are kept upper-case so showChanges matches them whatever case the watch reported.
    m_changed.insert(name.toUpper());
    // A running timer is not restarted, so a burst of changes is shown at most kGatherMs (50 ms)
    // after its first.
    if (!m_gather.isActive())
        m_gather.start(kGatherMs);
}

bool LiveRefresh::anyEditing() const {
    return std::any_of(m_tables.cbegin(), m_tables.cend(),
                       [](const auto &table) { return table && table->isEditing(); });
}

bool LiveRefresh::anyInTransaction() const {
    return std::any_of(m_tables.cbegin(), m_tables.cend(), [](const auto &table) {
        return table && Transaction::isOpenOn(table->database());
    });
}

// Masters first: a master that moved has its details read for its new row already.
void LiveRefresh::showChanges() {
    // While a record is being edited, the pending set is kept and m_holding is set. The
    // stateChanged handler restarts the timer on the return to browse.
    m_holding = !m_changed.isEmpty() && anyEditing();
    if (m_changed.isEmpty() || m_holding)
        return;
    // Work of the window's own is under way (a long job between its steps): look again later.
    if (anyInTransaction()) {
        // Tries again after the watch's poll interval instead of the short gather.
        m_gather.start(OtherChangesWatch::kPollMs);
        return;
    }
    // The pending set is emptied before refreshing, so changes reported during the refreshes wait
    // for the next round.
    const QSet<QString> changed = std::exchange(m_changed, {});
    for (const QPointer<Table> &table : std::as_const(m_tables)) {
        if (table && table->isOpen() && changed.contains(table->definition().name.toUpper()))
            table->refresh();
    }
}
