/*
 * Adds rules to the terminal window: the terminal file is a detail of the store file, linked by
 * store code. A new terminal starts disconnected with type "C". Its type is checked against the
 * known kinds, and a connected terminal can't be deleted. open() makes the stores read-only and
 * then opens the terminals.
 */
#include "masters/terminal/TerminalRules.h"

#include "columns/MAS_STORE.h"
#include "columns/MAS_WORKSTATION.h"
#include "core/Messages.h"
#include "data/master/TypeCheck.h"
#include "masters/terminal/TerminalMasters.h"

const QString TerminalRules::kConnectedTerminal = QStringLiteral(
    "Delete Denied !\r\nTerminal was connected, Please disconnect first if you sure to delete.");

TerminalRules::TerminalRules(MasterFile &stores, const std::function<void()> &whereTypeWanted)
    : m_stores(stores), m_terminals(std::make_unique<MasterFile>(TerminalMasters::terminals(),
                                                                 stores.environment())) {
    MasterFile &terminals = *m_terminals;
    Table &table = terminals.table();
    // Terminals follow the current store: M_STORE is matched against the store's M_CODE, so moving
    // through stores changes the rows shown.
    table.setMaster(&stores.table(), {MAS_STORE::M_CODE}, {MAS_WORKSTATION::M_STORE});
    table.onAfterInsert([](Table &terminal) {
        terminal.setValue(MAS_WORKSTATION::M_CONNECT, QStringLiteral("F"));
        terminal.setValue(MAS_WORKSTATION::M_WSTYPE, QStringLiteral("C"));
    });
    // whereTypeWanted is the callback that TypeCheck is given for this file's type field.
    TypeCheck::install(terminals, MAS_WORKSTATION::M_WSTYPE, whereTypeWanted);
    terminals.addDeleteCheck([&terminals](Table &terminal) {
        // Only a connected flag of exactly "T" blocks a delete; any other value lets it go ahead.
        if (terminal.text(MAS_WORKSTATION::M_CONNECT) != QLatin1String("T"))
            return true;
        terminals.messages().information(kConnectedTerminal);
        return false;
    });
}

TerminalRules::~TerminalRules() = default;

bool TerminalRules::open() {
    // The stores are set read-only before the terminals open; open's result reports the terminals
    // alone.
    m_stores.table().setReadOnly(true);
    return m_terminals->open();
}
