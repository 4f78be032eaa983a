/*
 * Builds the master-file definitions of the terminal area, each once as a function-local static:
 * the terminal classes, the stores the terminal window moves between, and the terminals
 * themselves. It also keeps the fixed code-to-name list of terminal types. The store definition is
 * stripped down for browsing, with no edit fields or file code, while the terminal definition
 * copies class and type along with the descriptions and sorts its rows by store, then code.
 */
#include "masters/terminal/TerminalMasters.h"

#include "columns/MAS_WORKSTATION.h"
#include "data/master/CodeListFile.h"
#include "masters/terminal/TerminalWindows.h"

namespace {

// The description columns that the class and terminal files pass to codeListFile.
const QStringList kDescriptions{CodeListColumns::M_DESC, CodeListColumns::M_ODESC};

// The stores are only moved between: nothing is stamped, copied or printed from them.
MasterFileDefinition storeFile() {
    // The store file is built from the terminal window's descriptor with no description columns,
    // then pointed at MAS_STORE.
    MasterFileDefinition file =
        codeListFile(TerminalWindows::terminal(), QStringLiteral("CoTerminalStoreDB"), {});
    file.tableName = QStringLiteral("MAS_STORE");
    // With no edit fields and no file code, the store file stays a list to move through.
    file.editFields.clear();
    file.fileCode.clear();
    return file;
}

MasterFileDefinition terminalFile() {
    MasterFileDefinition file =
        codeListFile(TerminalWindows::terminal(), QStringLiteral("CoTerminalDB"), kDescriptions);
    // Copying a terminal also brings its class and type, not only the descriptions that
    // codeListFile sets.
    file.copySet += {MAS_WORKSTATION::M_WSCLASS, MAS_WORKSTATION::M_WSTYPE};
    file.editFields.clear();
    // Rows are ordered by store first, so the terminals of the current store stay together.
    file.order = {MAS_WORKSTATION::M_STORE, MAS_WORKSTATION::M_CODE};
    file.gridColumns = {{MAS_WORKSTATION::M_CODE, QStringLiteral("Code"), 11},
                        {MAS_WORKSTATION::M_DESC, QStringLiteral("Description"), 28},
                        {MAS_WORKSTATION::M_ODESC, QStringLiteral("Other Description"), 28},
                        {MAS_WORKSTATION::M_WSCLASS, QStringLiteral("Class"), 9},
                        {MAS_WORKSTATION::M_CONNECT, QStringLiteral("Connected"), 9, {}, true}};
    return file;
}

} // namespace

const MasterFileDefinition &TerminalMasters::terminalClass() {
    static const MasterFileDefinition file = codeListFile(
        TerminalWindows::terminalClass(), QStringLiteral("CoTerminalClassDB"), kDescriptions);
    return file;
}

const MasterFileDefinition &TerminalMasters::stores() {
    static const MasterFileDefinition file = storeFile();
    return file;
}

const MasterFileDefinition &TerminalMasters::terminals() {
    static const MasterFileDefinition file = terminalFile();
    return file;
}

const QList<CodeName> &TerminalMasters::terminalTypes() {
    // Each entry pairs a one-letter type code with its display name; "C" is the type that
    // TerminalRules gives a new terminal.
    static const QList<CodeName> types{{QStringLiteral("C"), QStringLiteral("Quorvel POS")},
                                       {QStringLiteral("T"), QStringLiteral("Quorvel FNB")},
                                       {QStringLiteral("S"), QStringLiteral("Tally Pad")},
                                       {QStringLiteral("V"), QStringLiteral("Corvina")},
                                       {QStringLiteral("Q"), QStringLiteral("RK7500")}};
    return types;
}
