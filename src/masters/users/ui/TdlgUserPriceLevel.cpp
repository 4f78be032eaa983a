/*
 * Edits the MAS_USER_PRICELEVEL rows of one group code through a TablePanel with a single
 * price-level lookup field. The table is ordered by user and level and ranged on the group code.
 * Each inserted row gets the group code filled in, so only the level is picked. Post failures
 * become fixed messages for duplicate keys and missing required fields, and the raw error text
 * otherwise.
 */
#include "masters/users/ui/TdlgUserPriceLevel.h"

#include "columns/MAS_USER_PRICELEVEL.h"
#include "core/Messages.h"
#include "data/DatabaseConnection.h"
#include "data/table/Table.h"
#include "data/ui/FileWindowHost.h"
#include "data/ui/LookupComboBox.h"
#include "masters/users/ui/TablePanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

const QString TdlgUserPriceLevel::kDuplicated =
    QStringLiteral("Post Denied!\n\r\n\rRecord Duplicated.");
const QString TdlgUserPriceLevel::kMissing = QStringLiteral("Post Denied!\n\r\n\rRecord Missing.");

TdlgUserPriceLevel::TdlgUserPriceLevel(const QString &groupCode, bool writable,
                                       FileWindowHost &host, QWidget *parent)
    : QDialog(parent), m_host(host), m_groupCode(groupCode),
      m_connection(std::make_unique<DatabaseConnection>(
          QStringLiteral("CoUserPriceLevelDB"), DatabaseAlias::QuorApp, host.databaseSettings())),
      m_levels(std::make_unique<Table>(*m_connection, QStringLiteral("MAS_USER_PRICELEVEL"))) {
    setWindowTitle(QStringLiteral("User Price Level"));
    Table &levels = *m_levels;
    levels.setReadOnly(!writable);
    levels.setOrder({MAS_USER_PRICELEVEL::M_USER, MAS_USER_PRICELEVEL::M_LEVEL});
    levels.setRange({MAS_USER_PRICELEVEL::M_USER}, {groupCode});
    // Filling M_USER right after insert ties each new row to this group; the field row has no
    // editor for that column.
    levels.onAfterInsert(
        [this](Table &row) { row.setValue(MAS_USER_PRICELEVEL::M_USER, m_groupCode); });
    levels.onPostError([this](Table &, DbErrorKind kind, const QString &text) {
        if (kind == DbErrorKind::KeyViolation)
            m_host.messages().error(kDuplicated);
        else if (kind == DbErrorKind::RequiredFieldMissing)
            m_host.messages().error(kMissing);
        else
            m_host.messages().error(text);
        // Returns true for every error kind, after the message has been shown.
        return true;
    });
    if (!m_connection->isOpen())
        host.messages().error(m_connection->errorText());
    else if (!levels.open())
        host.messages().error(levels.lastErrorText());

    auto *fields = new QWidget;
    auto *fieldRow = new QHBoxLayout(fields);
    fieldRow->setContentsMargins(0, 0, 0, 0);
    auto *picker = new LookupComboBox;
    // The field property binds the picker to M_LEVEL; its codeList property names MAS_PRICELEVEL.
    picker->setProperty("field", MAS_USER_PRICELEVEL::M_LEVEL);
    picker->setProperty("codeList", QStringLiteral("MAS_PRICELEVEL"));
    auto *label = new QLabel(QStringLiteral("Price Level"));
    label->setBuddy(picker);
    fieldRow->addWidget(label);
    fieldRow->addWidget(picker, 1);
    m_panel = new TablePanel(
        levels, {{MAS_USER_PRICELEVEL::M_LEVEL, QStringLiteral("Price Level"), 24, {}, false}},
        fields);
    // Close goes through reject(), which cancels a pending insert or edit.
    m_panel->addButton(QStringLiteral("Close"), [this] { reject(); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_panel);
    resize(360, 320);
}

// The panel shows the table, so it goes first.
TdlgUserPriceLevel::~TdlgUserPriceLevel() {
    // As a child of the dialog the panel would otherwise be destroyed in ~QWidget, after m_levels
    // had released the table.
    delete m_panel;
}

// Closing drops a row being inserted or edited.
void TdlgUserPriceLevel::reject() {
    if (m_levels->isEditing())
        m_levels->cancel();
    QDialog::reject();
}
