#pragma once

class Table;

// A detail row always hangs on a saved master: before one is inserted or edited, a pending
// insert or edit of the master is posted first, and the detail is brought back to the row the
// user was on.
class PendingMasterPost {
public:
    // Guards the detail's edits at once; inserts go through admitInsert().
    PendingMasterPost(Table &master, Table &detail);

    // For the detail's after-insert rule, before anything else: true when the insert may go
    // on. With the master pending, the insert is undone, the master posted and, when that
    // succeeded, the insert made again (running the rule afresh); false then tells the rule
    // to stop.
    bool admitInsert();

    // While alive, the master is not posted first (a computation that edits the detail rows
    // while the master is being edited).
    class Suspension {
    public:
        explicit Suspension(PendingMasterPost &gate) : m_gate(gate) { ++m_gate.m_suspended; }
        ~Suspension() { --m_gate.m_suspended; }
        Suspension(const Suspension &) = delete;
        Suspension &operator=(const Suspension &) = delete;

    private:
        PendingMasterPost &m_gate;
    };

private:
    bool masterPending() const;
    bool admitEdit();

    Table &m_master;
    Table &m_detail;
    int m_suspended = 0;
};
