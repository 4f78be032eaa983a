#pragma once

#include <QSqlDatabase>
#include <QString>

struct InstallationRowsResult {
    bool ok = true;
    QString errorText;
    int rowsAdded = 0;
};

// The rows a new installation needs before anyone can work: the main window's menu tree, the
// rights the rights editor offers, and an administrator group holding them with its user.
// Everything is written in one transaction, holding the store's write lock, and only where
// missing, so a second run adds nothing and a failure leaves the store as it was.
class InstallationRows {
public:
    // False as well when the store cannot be read; *errorText then holds the engine's text.
    static bool adminUserExists(QSqlDatabase db, QString *errorText = nullptr);
    // Without a password hash the administrator user is left out; the rest is still written.
    static InstallationRowsResult install(QSqlDatabase db, const QString &adminPasswordHash);
};
