#include "setup/StoreInitialiser.h"

#include "core/IniFile.h"
#include "core/PasswordHash.h"
#include "core/PrivateFiles.h"
#include "core/ProgramFolder.h"
#include "core/RunningConfig.h"
#include "data/ConnectionString.h"
#include "data/DatabaseConnection.h"
#include "data/SchemaInstaller.h"
#include "setup/DemoData.h"
#include "setup/InstallationRows.h"
#include "shell/ShellSettings.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString kDatabase = QStringLiteral("DATABASE");

StoreInitReport failed(StoreInitReport report, const QString &text) {
    report.ok = false;
    report.errorText = text;
    return report;
}

// The aliases this run points elsewhere: the missing ones at files in the folder's Data, or all
// five at the named server (given without its password). Aliases already right are left out,
// except that a password an older Aliases.ini holds is taken out of it into *storedPassword.
QMap<DatabaseAlias, AliasDefinition> aliasChanges(const AliasRegistry &registry,
                                                  const QString &home, const QString &server,
                                                  QString *storedPassword) {
    QMap<DatabaseAlias, AliasDefinition> changes;
    for (DatabaseAlias alias : allAliases()) {
        AliasDefinition wanted;
        if (server.isEmpty()) {
            const AliasDefinition current = registry.definition(alias);
            QString password;
            if (registry.exists(alias) && current.dialect() == SqlDialect::Postgres)
                wanted = {current.driver,
                          ConnectionString::withoutPassword(current.serverName, &password),
                          current.userName};
            if (!password.isEmpty()) {
                *storedPassword = password;
                changes.insert(alias, wanted);
            }
            if (registry.exists(alias))
                continue;
            wanted = {QStringLiteral("SQLITE"),
                      QDir(home).filePath(QStringLiteral("Data/") + aliasName(alias) +
                                          QStringLiteral(".db")),
                      QStringLiteral("QYDDBA")};
        } else {
            wanted = {QStringLiteral("POSTGRES"), server, QStringLiteral("QYDDBA")};
            const AliasDefinition current = registry.definition(alias);
            if (registry.exists(alias) && current.driver == wanted.driver &&
                ConnectionString::withoutPassword(current.serverName) == server)
                continue;
        }
        changes.insert(alias, wanted);
    }
    return changes;
}

// What this run changes in Register.ini: kept in memory while the store is built, written in
// one save when it is ready, and listed for the user (a password by name only).
class RegisterChanges {
public:
    explicit RegisterChanges(const QString &path) : m_ini(path) { m_ini.setOwnerOnly(true); }

    const IniFile &ini() const { return m_ini; }

    void set(const QString &section, const QString &key, const QString &value,
             bool secret = false) {
        if (m_ini.contains(section, key) && m_ini.value(section, key) == value)
            return;
        m_ini.setValue(section, key, value);
        m_lines.append(
            secret
                ? QStringLiteral("Register.ini: set [%1] %2 (not shown).").arg(section, key)
                : QStringLiteral("Register.ini: set [%1] %2 to \"%3\".").arg(section, key, value));
    }
    // A key written already is kept, even when it is empty.
    void setIfAbsent(const QString &section, const QString &key, const QString &value,
                     bool secret = false) {
        if (!m_ini.contains(section, key))
            set(section, key, value, secret);
    }
    // Settings made already are kept.
    void setIfEmpty(const QString &section, const QString &key, const QString &value) {
        if (m_ini.value(section, key).trimmed().isEmpty())
            set(section, key, value);
    }

    QStringList lines() const { return m_lines; }

    bool save(QString *errorText) {
        if (m_lines.isEmpty())
            return true;
        QString reason;
        if (m_ini.save(&reason))
            return true;
        *errorText = QStringLiteral("Cannot save %1 (%2); the changes above were not made.")
                         .arg(QDir::toNativeSeparators(m_ini.path()), reason);
        return false;
    }

private:
    IniFile m_ini;
    QStringList m_lines;
};

// The demo's default store becomes this installation's store, and the demo chain its licensee,
// unless they are configured.
bool adoptDefaultStore(QSqlDatabase db, RegisterChanges &registerIni, QString *errorText) {
    if (!registerIni.ini()
             .value(QStringLiteral("STORE"), QStringLiteral("DEFAULT_STORE"))
             .trimmed()
             .isEmpty())
        return true;
    QSqlQuery query(db);
    if (!query.prepare(
            QStringLiteral("SELECT M_CODE FROM MAS_STORE WHERE M_DEFAULT = ? ORDER BY M_CODE"))) {
        *errorText = query.lastError().text();
        return false;
    }
    query.addBindValue(QStringLiteral("T"));
    if (!query.exec()) {
        *errorText = query.lastError().text();
        return false;
    }
    if (!query.next())
        return true;
    registerIni.set(QStringLiteral("STORE"), QStringLiteral("DEFAULT_STORE"),
                    query.value(0).toString());
    registerIni.setIfEmpty(QStringLiteral("LICENSEE"), QStringLiteral("LICENSEE_NAME"),
                           QStringLiteral("Orchid Lane Market (demo)"));
    return true;
}

QString demoItemsLine(const DemoDataResult &demo, qint64 asked) {
    if (demo.itemsAdded > 0)
        return QStringLiteral("Added %1 demo stock items: the store holds %2.")
            .arg(demo.itemsAdded)
            .arg(demo.itemsBefore + demo.itemsAdded);
    return QStringLiteral("The store holds %1 stock items, %2 asked for: none added.")
        .arg(demo.itemsBefore)
        .arg(asked);
}

// Both files may hold what opens the databases.
void keepPrivate(const QStringList &files) {
    for (const QString &file : files) {
        if (QFile::exists(file))
            QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    }
}

} // namespace

StoreInitReport StoreInitialiser::run(const StoreInitOptions &options, Progress &progress,
                                      const PasswordPrompt &askAdminPassword) {
    StoreInitReport report;
    QString errorText;
    // A server text libpq cannot read is refused before anything is made or written.
    if (!options.server.trimmed().isEmpty() &&
        ConnectionString::parse(options.server.trimmed(), &errorText).isEmpty())
        return failed(report, errorText);
    if (!ensureProgramFolder(options.home, &errorText))
        return failed(report, errorText);
    const QDir home(options.home);
    RegisterChanges registerIni(home.filePath(QStringLiteral("Register.ini")));
    if (!registerIni.ini().isReadable())
        return failed(report, registerIni.ini().readError());
    AliasRegistry registry(home.filePath(QStringLiteral("Aliases.ini")));
    if (!registry.readError().isEmpty())
        return failed(report, registry.readError());

    // The new aliases are tried and the store built through them first; the installed ones are
    // switched only when all went well, so a mistake leaves the working store in use.
    QString serverPassword;
    const QString server =
        ConnectionString::withoutPassword(options.server.trimmed(), &serverPassword);
    if (!options.serverPassword.isEmpty())
        serverPassword = options.serverPassword;
    const QMap<DatabaseAlias, AliasDefinition> aliases =
        aliasChanges(registry, options.home, server, &serverPassword);
    const RunningConfig config =
        RunningConfig::read(registerIni.ini(), IniFile(home.filePath(QStringLiteral("Setup.ini"))));
    DatabaseSettings settings = DatabaseSettings::fromRegistry(
        registry, config.database.userName,
        serverPassword.isEmpty() ? config.database.password : serverPassword);
    for (auto it = aliases.cbegin(); it != aliases.cend(); ++it)
        settings.aliases.insert(it.key(), it.value());

    // A new installation runs on its live databases, here or on the named server.
    registerIni.setIfEmpty(kDatabase, QStringLiteral("DEFAULT_SERVER"), QStringLiteral("Q"));
    registerIni.setIfEmpty(kDatabase, QStringLiteral("DATABASE_SERVER"),
                           server.isEmpty() ? QStringLiteral("LOCAL") : QStringLiteral("REMOTE"));
    if (!serverPassword.isEmpty())
        registerIni.set(kDatabase, QStringLiteral("DB_PASSWORD"), serverPassword, true);
    // The service log-on works on every store: its keys are written out so it can be seen.
    const ServiceLogOn service = ShellSettings::read(registerIni.ini()).service;
    for (const auto &[key, value] : service.keys())
        registerIni.setIfAbsent(ServiceLogOn::kSection, key, value,
                                key == QLatin1String("LOGON_PASSWORD"));

    DatabaseConnection connection(QStringLiteral("CoInitDB"), DatabaseAlias::QuorSys, settings,
                                  DatabaseConnection::Purpose::SetUp);
    if (!connection.isOpen())
        return failed(report, connection.errorText());

    const SchemaInstallResult schema = SchemaInstaller::install(connection);
    if (!schema.ok)
        return failed(report, schema.errorText);
    if (schema.tablesCreated + schema.indexesCreated > 0)
        report.lines.append(QStringLiteral("Created %1 tables and %2 indexes.")
                                .arg(schema.tablesCreated)
                                .arg(schema.indexesCreated));
    report.lines.append(schema.notes);

    QString adminHash;
    const bool adminExists = InstallationRows::adminUserExists(connection.database(), &errorText);
    if (!errorText.isEmpty())
        return failed(report, errorText);
    if (!adminExists) {
        const QString password =
            options.adminPassword.isEmpty() ? askAdminPassword() : options.adminPassword;
        if (password.isEmpty())
            return failed(report, QStringLiteral("The ADMIN user needs a password: give "
                                                 "--admin-password-stdin."));
        // Password boxes take upper case only, so that is the form that can log on.
        adminHash = PasswordHash::hash(password.toUpper());
    }
    const InstallationRowsResult rows = InstallationRows::install(connection.database(), adminHash);
    if (!rows.ok)
        return failed(report, rows.errorText);
    if (rows.rowsAdded > 0)
        report.lines.append(
            QStringLiteral("Added %1 menu, rights and user rows.").arg(rows.rowsAdded));

    if (options.demo) {
        const DemoDataResult demo = DemoData::install(connection, options.items, progress);
        if (!demo.ok)
            return failed(report, demo.errorText);
        if (demo.masterRowsAdded > 0)
            report.lines.append(
                QStringLiteral("Added a demo chain: %1 master rows.").arg(demo.masterRowsAdded));
        if (options.items > 0)
            report.lines.append(demoItemsLine(demo, options.items));
        if (!adoptDefaultStore(connection.database(), registerIni, &errorText))
            return failed(report, errorText);
        // Statistics of the loaded items: without them the planner takes the one-column type
        // index for a brand-and-type filter and sorts nearly every item. Run as they are: the
        // server prepares no ANALYZE.
        QSqlQuery statistics(connection.database());
        const char *const itemTables[] = {"MAS_STOCK", "MAS_STOCK_PRICE", "MAS_STOCK_SUPP",
                                          "MAS_STOCK_BARCODE"};
        for (const char *table : itemTables) {
            if (!statistics.exec(QStringLiteral("ANALYZE ") + QLatin1String(table)))
                return failed(report, statistics.lastError().text());
        }
    }
    if (!connection.useWriteAheadLog())
        return failed(report, connection.errorText());

    // The store is ready: the settings may point at it now.
    if (!registerIni.save(&errorText))
        return failed(report, errorText);
    report.lines += registerIni.lines();
    if (!aliases.isEmpty()) {
        bool previousKept = false;
        if (!registry.saveDefinitions(aliases, &errorText, &previousKept))
            return failed(report, errorText);
        for (auto it = aliases.cbegin(); it != aliases.cend(); ++it)
            report.lines.append(QStringLiteral("Registered alias %1 on %2.")
                                    .arg(aliasName(it.key()),
                                         it->dialect() == SqlDialect::Sqlite
                                             ? it->serverName
                                             : QStringLiteral("the server ") + it->serverName));
        if (previousKept)
            report.lines.append(QStringLiteral("The previous aliases are kept in %1.")
                                    .arg(registry.backupFilePath()));
    }
    keepPrivate({registerIni.ini().path(), registry.filePath()});
    for (const QString &folder : {QStringLiteral("Data"), QStringLiteral("Log")}) {
        if (!PrivateFiles::restrictTree(home.filePath(folder), &errorText))
            return failed(report, errorText);
    }
    if (report.lines.isEmpty())
        report.lines.append(QStringLiteral("The store is complete already: nothing changed."));
    report.serviceNotice = service.notice();
    return report;
}
