#pragma once

#include <QStringList>

class DatabaseConnection;

struct SchemaInstallResult {
    bool ok = true;
    QString errorText;
    int tablesCreated = 0;
    int indexesCreated = 0;
    // What the store goes without, such as an index the server cannot make.
    QStringList notes;
};

// Creates every table and index of the catalogue that the store does not hold yet, in one
// transaction that holds the store's write lock from its start: a second run creates nothing, a
// run alongside waits for the first, and a failure leaves the store as it was.
class SchemaInstaller {
public:
    static SchemaInstallResult install(const DatabaseConnection &connection);
};
