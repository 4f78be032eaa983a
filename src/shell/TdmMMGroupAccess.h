#pragma once

#include "data/DatabaseConnection.h"
#include "shell/MenuTree.h"
#include "shell/SectionAccess.h"

class Messages;
struct LogOnValues;

// The shell's data module: its connection "CoMainMenuDB" (home QuorSys), the access rows of the
// section check and the menu file-type tables, for the life of the main window.
class TdmMMGroupAccess {
public:
    TdmMMGroupAccess(const DatabaseSettings &settings, const LogOnValues &logOn,
                     Messages &messages);

    bool isOpen() const { return m_connection.isOpen(); }
    QString errorText() const { return m_connection.errorText(); }
    QSqlDatabase database() const { return m_connection.database(); }
    SectionAccess &access() { return m_access; }
    // Says when the installation's default store is missing from MAS_STORE; the program goes on.
    void checkDefaultStore(const QString &storeCode, Messages &messages) const;

    // Re-reads the rights, then builds the family's tree for the log-on group: entries by
    // passesLevel, the attribute-and-size entry only when `attributeSize`.
    bool buildMenuTree(const QString &family, bool attributeSize, const MenuCaptions &captions,
                       QList<MenuNode> *roots, QString *errorText);

private:
    DatabaseConnection m_connection;
    SectionAccess m_access;
};
