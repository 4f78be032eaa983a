/*
 * Declares the commission-schema dialog, which owns its connection, both tables and the
 * CommissionSchema through unique_ptr and holds the two panels as raw pointers that its destructor
 * deletes.
 */
#pragma once

#include <QDialog>

#include <memory>

class CommissionSchema;
class DatabaseConnection;
class FileWindowHost;
class Table;
class TablePanel;

// "S/p Commission Schema Setup": the sales-person commission schemas above, the sales bands of
// the selected one below.
class TdlgSpCommissionSchema : public QDialog {
    Q_OBJECT
public:
    TdlgSpCommissionSchema(bool writable, FileWindowHost &host, QWidget *parent = nullptr);
    ~TdlgSpCommissionSchema() override;

    Table &schemas() const { return *m_schemas; }
    Table &bands() const { return *m_bands; }
    TablePanel &schemaPanel() const { return *m_schemaPanel; }
    TablePanel &bandPanel() const { return *m_bandPanel; }

    void reject() override;

private:
    // Declared before the tables, which are built from it, so it is destroyed after them.
    std::unique_ptr<DatabaseConnection> m_connection;
    std::unique_ptr<Table> m_schemas;
    std::unique_ptr<Table> m_bands;
    std::unique_ptr<CommissionSchema> m_rules;
    // Null until the constructor creates it; the accessors dereference it without a check.
    TablePanel *m_schemaPanel = nullptr;
    TablePanel *m_bandPanel = nullptr;
};
