#include "setup/StoreInitialiser.h"

#include "core/IniFile.h"
#include "core/ProgramFolder.h"
#include "core/RunningConfig.h"
#include "data/DatabaseConnection.h"
#include "setup/DemoData.h"
#include "setup/InstallationRows.h"
#include "data/SchemaInstaller.h"
#include "core/PasswordHash.h"

#include <QSqlQuery>

namespace {

StoreInitReport failed(StoreInitReport report, const QString &text) {
    report.ok = false;
    report.errorText = text;
    return report;
}

// The alias registry of the folder: kept as it is, except that missing aliases are added
// (files in the folder's Data, or the named server) and a named server re-points them all.
bool prepareAliases(AliasRegistry &registry, const StoreInitOptions &options,
                    StoreInitReport &report) {
    for (DatabaseAlias alias : allAliases()) {
        AliasDefinition wanted;
        if (options.server.isEmpty()) {
            if (registry.exists(alias))
                continue;
            wanted = {QStringLiteral("SQLITE"),
                      options.home + QStringLiteral("/Data/") + aliasName(alias) +
                          QStringLiteral(".db"),
                      QStringLiteral("QYDDBA")};
        } else {
            wanted = {QStringLiteral("POSTGRES"), options.server, QStringLiteral("QYDDBA")};
            const AliasDefinition current = registry.definition(alias);
            if (registry.exists(alias) && current.driver == wanted.driver &&
                current.serverName == wanted.serverName)
                continue;
        }
        QString errorText;
        if (!registry.saveDefinition(alias, wanted, &errorText)) {
            report.ok = false;
            report.errorText = errorText;
            return false;
        }
        // A server's connection string may carry a password: name the kind of store only.
        report.lines.append(
            QStringLiteral("Registered alias %1 on %2.")
                .arg(aliasName(alias), options.server.isEmpty()
                                           ? wanted.serverName
                                           : QStringLiteral("the PostgreSQL server")));
        report.changed = true;
    }
    return true;
}

// A new installation runs on its live databases, here or on the named server; settings made
// already are kept.
void describeDatabases(const StoreInitOptions &options, StoreInitReport &report) {
    IniFile registerIni(options.home + QStringLiteral("/Register.ini"));
    const QString section = QStringLiteral("DATABASE");
    bool changed = false;
    const auto setIfEmpty = [&](const QString &key, const QString &value) {
        if (!registerIni.value(section, key).trimmed().isEmpty())
            return;
        registerIni.setValue(section, key, value);
        changed = true;
    };
    setIfEmpty(QStringLiteral("DEFAULT_SERVER"), QStringLiteral("Q"));
    setIfEmpty(QStringLiteral("DATABASE_SERVER"),
               options.server.isEmpty() ? QStringLiteral("LOCAL") : QStringLiteral("REMOTE"));
    if (changed && registerIni.save())
        report.changed = true;
}

// The demo's default store becomes this installation's store, and the demo chain its licensee,
// unless they are configured.
void adoptDefaultStore(QSqlDatabase db, const QString &home, StoreInitReport &report) {
    IniFile registerIni(home + QStringLiteral("/Register.ini"));
    if (!registerIni.value(QStringLiteral("STORE"), QStringLiteral("DEFAULT_STORE"))
             .trimmed()
             .isEmpty())
        return;
    QSqlQuery query(db);
    query.prepare(
        QStringLiteral("SELECT M_CODE FROM MAS_STORE WHERE M_DEFAULT = ? ORDER BY M_CODE"));
    query.addBindValue(QStringLiteral("T"));
    if (!query.exec() || !query.next())
        return;
    const QString code = query.value(0).toString();
    registerIni.setValue(QStringLiteral("STORE"), QStringLiteral("DEFAULT_STORE"), code);
    if (registerIni.value(QStringLiteral("LICENSEE"), QStringLiteral("LICENSEE_NAME")).isEmpty())
        registerIni.setValue(QStringLiteral("LICENSEE"), QStringLiteral("LICENSEE_NAME"),
                             QStringLiteral("Orchid Lane Market (demo)"));
    if (registerIni.save())
        report.lines.append(QStringLiteral("This installation's store is %1.").arg(code));
}

} // namespace

StoreInitReport StoreInitialiser::run(const StoreInitOptions &options, Progress &progress,
                                      const PasswordPrompt &askAdminPassword) {
    StoreInitReport report;
    QString errorText;
    if (!ensureProgramFolder(options.home, &errorText))
        return failed(report, errorText);

    AliasRegistry registry(options.home + QStringLiteral("/Aliases.ini"));
    if (!prepareAliases(registry, options, report))
        return report;

    describeDatabases(options, report);
    const RunningConfig config =
        RunningConfig::read(IniFile(options.home + QStringLiteral("/Register.ini")),
                            IniFile(options.home + QStringLiteral("/Setup.ini")));
    const DatabaseSettings settings = DatabaseSettings::fromRegistry(
        registry, config.database.userName, config.database.password);
    DatabaseConnection connection(QStringLiteral("CoInitDB"), DatabaseAlias::QuorSys, settings);
    if (!connection.isOpen())
        return failed(report, connection.errorText());

    const SchemaInstallResult schema = SchemaInstaller::install(connection);
    if (!schema.ok)
        return failed(report, schema.errorText);
    if (schema.tablesCreated + schema.indexesCreated > 0) {
        report.lines.append(QStringLiteral("Created %1 tables and %2 indexes.")
                                .arg(schema.tablesCreated)
                                .arg(schema.indexesCreated));
        report.changed = true;
    }

    QString adminHash;
    if (!InstallationRows::adminUserExists(connection.database())) {
        const QString password =
            options.adminPassword.isEmpty() ? askAdminPassword() : options.adminPassword;
        if (password.isEmpty())
            return failed(report, QStringLiteral("The ADMIN user needs a password: give "
                                                 "--admin-password."));
        // Password boxes take upper case only, so that is the form that can log on.
        adminHash = PasswordHash::hash(password.toUpper());
    }
    const InstallationRowsResult rows = InstallationRows::install(connection.database(), adminHash);
    if (!rows.ok)
        return failed(report, rows.errorText);
    if (rows.rowsAdded > 0) {
        report.lines.append(
            QStringLiteral("Added %1 menu, rights and user rows.").arg(rows.rowsAdded));
        report.changed = true;
    }

    if (options.demo) {
        const DemoDataResult demo = DemoData::install(connection, options.items, progress);
        if (!demo.ok)
            return failed(report, demo.errorText);
        if (demo.masterRowsAdded > 0 || demo.itemsAdded > 0) {
            report.lines.append(
                QStringLiteral("Added a demo chain: %1 master rows and %2 stock items.")
                    .arg(demo.masterRowsAdded)
                    .arg(demo.itemsAdded));
            report.changed = true;
        }
        adoptDefaultStore(connection.database(), options.home, report);
    }
    if (!report.changed)
        report.lines.append(QStringLiteral("The store is complete already: nothing changed."));
    return report;
}
