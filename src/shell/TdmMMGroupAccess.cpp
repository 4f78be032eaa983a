/*
 * Opens the shell's connection and a SectionAccess on it together, and builds menu trees and
 * checks the default store through that same connection.
 */
#include "shell/TdmMMGroupAccess.h"

#include "data/DefaultStore.h"

TdmMMGroupAccess::TdmMMGroupAccess(const DatabaseSettings &settings, const LogOnValues &logOn,
                                   Messages &messages)
    : m_connection(QStringLiteral("CoMainMenuDB"), DatabaseAlias::QuorSys, settings),
      m_access(m_connection.database(), logOn, messages) {
    // Rights are read at construction only when the connection opened.
    if (m_connection.isOpen())
        m_access.refreshRights();
}

bool TdmMMGroupAccess::buildMenuTree(const QString &family, bool attributeSize,
                                     const MenuCaptions &captions, QList<MenuNode> *roots,
                                     QString *errorText) {
    // Each build re-reads the rights first, so the tree follows the group's current rights; a
    // failed read stops the build with the access error text.
    if (!m_access.refreshRights()) {
        *errorText = m_access.errorText();
        return false;
    }
    MenuTree::Rules rules;
    rules.showsEntry = [this](const QString &code) { return m_access.passesLevel(code); };
    rules.attributeSize = attributeSize;
    return MenuTree::build(database(), family, rules, captions, roots, errorText);
}

void TdmMMGroupAccess::checkDefaultStore(const QString &storeCode, Messages &messages) const {
    ::checkDefaultStore(database(), storeCode, messages);
}
