#pragma once

class Table;

// A detail row always hangs on a saved master: before one is inserted or edited, a pending
// insert or edit of the master is posted first; when that post fails, the detail is left alone.
class PendingMasterPost {
public:
    // Guards the detail's inserts and edits at once.
    PendingMasterPost(Table &master, Table &detail);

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
    bool admit();

    Table &m_master;
    int m_suspended = 0;
};
