#pragma once

#include <QStringList>

#include <functional>

class Progress;

struct StoreInitOptions {
    QString home;           // the program folder
    QString server;         // PostgreSQL connection string; empty for the embedded store. A
                            // password in it goes to Register.ini, never to Aliases.ini.
    QString serverPassword; // the server's password given apart from `server` (kept off the
                            // command line); it wins over one in `server`
    QString adminPassword;  // empty: asked for when the ADMIN user must be created
    bool demo = false;
    qint64 items = 1000;
};

struct StoreInitReport {
    bool ok = true;
    QString errorText;
    QStringList lines; // what was done, for the user
    QString serviceNotice; // whether the service log-on is on and how to change it
};

// Makes a program folder and its five databases ready to run: default settings, the alias
// registry, the whole schema, the rows an installation needs, and on request a demo chain.
// Whatever already exists is kept, so a second run changes nothing. The store is built through
// the new aliases before they are saved: when anything fails, Aliases.ini and Register.ini stay
// as they were and the store they name stays in use. Register.ini and Aliases.ini are left
// readable by their owner only; Aliases.ini as it was before is kept in Aliases_.ini.
class StoreInitialiser {
public:
    using PasswordPrompt = std::function<QString()>;
    static StoreInitReport run(const StoreInitOptions &options, Progress &progress,
                               const PasswordPrompt &askAdminPassword);
};
