#pragma once

#include <QDialog>

#include <memory>

class DatabaseConnection;
class FileWindowHost;
class Table;
class TablePanel;

// "User Price Level": the price levels of one user group (MAS_USER_PRICELEVEL), chosen from the
// chain's price levels.
class TdlgUserPriceLevel : public QDialog {
    Q_OBJECT
public:
    static const QString kDuplicated; // "Post Denied!\n\r\n\rRecord Duplicated."
    static const QString kMissing;    // "Post Denied!\n\r\n\rRecord Missing."

    TdlgUserPriceLevel(const QString &groupCode, bool writable, FileWindowHost &host,
                       QWidget *parent = nullptr);
    ~TdlgUserPriceLevel() override;

    Table &levels() const { return *m_levels; }
    TablePanel &panel() const { return *m_panel; }

    void reject() override;

private:
    FileWindowHost &m_host;
    QString m_groupCode;
    std::unique_ptr<DatabaseConnection> m_connection;
    std::unique_ptr<Table> m_levels;
    TablePanel *m_panel = nullptr;
};
