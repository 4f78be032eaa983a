#pragma once

#include "masters/users/UserLinks.h"

#include <QDialog>

#include <memory>

class DatabaseConnection;
class FileWindowHost;
class QListWidget;
class QPushButton;

// "User->Brand Link" and its kin: the codes of the user's link kind, moved between the source
// list and the user's own list; "&OK" writes the user's list back in one go.
class TDLDlgUserLink : public QDialog {
    Q_OBJECT
public:
    TDLDlgUserLink(const QString &userCode, int kind, bool writable, FileWindowHost &host,
                   QWidget *parent = nullptr);
    ~TDLDlgUserLink() override;

    QListWidget *sourceList() const { return m_source; }
    QListWidget *destinationList() const { return m_destination; }
    QPushButton *okButton() const { return m_ok; }

    void accept() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void move(QListWidget *from, QListWidget *to, bool all);
    void log(const QString &action);

    FileWindowHost &m_host;
    QString m_userCode;
    std::unique_ptr<DatabaseConnection> m_connection; // the dialog's own, while it is open
    UserLinks m_links;
    QListWidget *m_source;
    QListWidget *m_destination;
    QPushButton *m_ok;
};
