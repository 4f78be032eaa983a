/*
 * Sets up a dialog over two tables that share one private connection: MAS_SP_SCHEMA in the upper
 * TablePanel and MAS_SP_SCHEMA_LINK in the lower one, each with its own grid and field row. A
 * CommissionSchema is built over both tables and the host's messages before they are opened.
 * Amount and rate columns take their edit pictures from the running configuration. Closing cancels
 * a pending edit on either table. The destructor removes the panels before the unique_ptr members
 * release the tables and the connection.
 */
#include "masters/users/ui/TdlgSpCommissionSchema.h"

#include "columns/MAS_SP_SCHEMA.h"
#include "columns/MAS_SP_SCHEMA_LINK.h"
#include "core/Messages.h"
#include "core/RunningConfig.h"
#include "data/DatabaseConnection.h"
#include "data/table/Table.h"
#include "data/ui/FileWindowHost.h"
#include "masters/users/CommissionSchema.h"
#include "masters/users/ui/EditPicture.h"
#include "masters/users/ui/TablePanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// A row of labelled fields, each bound by its "field" property.
QWidget *fieldRow(const QList<std::tuple<QString, QString, QString>> &captionFieldPicture) {
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Each tuple gives a label and an edit whose field property names the column; an empty picture
    // leaves the picture property unset.
    for (const auto &[caption, field, picture] : captionFieldPicture) {
        auto *edit = new QLineEdit;
        edit->setProperty("field", field);
        if (!picture.isEmpty())
            edit->setProperty("picture", picture);
        auto *label = new QLabel(caption);
        label->setBuddy(edit);
        layout->addWidget(label);
        layout->addWidget(edit, 1);
    }
    return row;
}

} // namespace

// The connection and then both tables are built in declaration order, and each table takes the
// connection by reference.
TdlgSpCommissionSchema::TdlgSpCommissionSchema(bool writable, FileWindowHost &host, QWidget *parent)
    : QDialog(parent),
      m_connection(std::make_unique<DatabaseConnection>(
          QStringLiteral("CoSpSchemaDB"), DatabaseAlias::QuorApp, host.databaseSettings())),
      m_schemas(std::make_unique<Table>(*m_connection, QStringLiteral("MAS_SP_SCHEMA"))),
      m_bands(std::make_unique<Table>(*m_connection, QStringLiteral("MAS_SP_SCHEMA_LINK"))) {
    setWindowTitle(QStringLiteral("S/p Commission Schema Setup"));
    m_schemas->setOrder({MAS_SP_SCHEMA::M_CODE});
    m_rules = std::make_unique<CommissionSchema>(*m_schemas, *m_bands, host.messages());
    // Read-only is applied to both tables before they are opened.
    for (Table *table : {m_schemas.get(), m_bands.get()})
        table->setReadOnly(!writable);
    if (!m_connection->isOpen())
        host.messages().error(m_connection->errorText());
    else if (!m_schemas->open() || !m_bands->open())
        host.messages().error(m_schemas->lastErrorText() + m_bands->lastErrorText());

    // Sales From and To use the exchange picture and the commission the rate picture; either falls
    // back to two decimals when unconfigured.
    const NumberPictures &pictures = host.runningConfig().pictures;
    const QString amount = editPicture(pictures.exchange);
    const QString rate = editPicture(pictures.rate);
    m_schemaPanel = new TablePanel(
        *m_schemas,
        {{MAS_SP_SCHEMA::M_CODE, QStringLiteral("Code"), 10, {}, false},
         {MAS_SP_SCHEMA::M_DESC, QStringLiteral("Description"), 30, {}, false},
         {MAS_SP_SCHEMA::M_ODESC, QStringLiteral("Other Description"), 30, {}, false}},
        fieldRow({{QStringLiteral("Code"), MAS_SP_SCHEMA::M_CODE, {}},
                  {QStringLiteral("Description"), MAS_SP_SCHEMA::M_DESC, {}},
                  {QStringLiteral("Other Description"), MAS_SP_SCHEMA::M_ODESC, {}}}));
    // Close goes through reject(), so a pending edit is cancelled as well.
    m_schemaPanel->addButton(QStringLiteral("Close"), [this] { reject(); });
    m_bandPanel = new TablePanel(
        *m_bands,
        {{MAS_SP_SCHEMA_LINK::M_SALES_FROM, QStringLiteral("Sales From"), 18, amount, false},
         {MAS_SP_SCHEMA_LINK::M_SALES_TO, QStringLiteral("Sales To"), 18, amount, false},
         {MAS_SP_SCHEMA_LINK::M_COMMISSION, QStringLiteral("Commission Rate %"), 18, rate, false}},
        fieldRow({{QStringLiteral("Sales From"), MAS_SP_SCHEMA_LINK::M_SALES_FROM, amount},
                  {QStringLiteral("Sales To"), MAS_SP_SCHEMA_LINK::M_SALES_TO, amount},
                  {QStringLiteral("Commission Rate %"), MAS_SP_SCHEMA_LINK::M_COMMISSION, rate}}));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_schemaPanel, 1);
    layout->addWidget(m_bandPanel, 1);
    resize(640, 520);
}

// The panels show the tables, so they go first.
TdlgSpCommissionSchema::~TdlgSpCommissionSchema() {
    // As children of the dialog the panels would otherwise be destroyed only in ~QWidget, after
    // the member tables were already gone.
    delete m_bandPanel;
    delete m_schemaPanel;
}

// Bands are checked before schemas, and cancel is called only on a table that is editing.
void TdlgSpCommissionSchema::reject() {
    for (Table *table : {m_bands.get(), m_schemas.get()}) {
        if (table->isEditing())
            table->cancel();
    }
    QDialog::reject();
}
