#pragma once

#include "core/NumberPicture.h"

#include <QList>
#include <QString>

class IniFile;

// One configuration key with the value that applies when the file lacks it.
struct ConfigKey {
    QString section;
    QString key;
    QString defaultValue;
};

// Server path and database file of one database alias in one mode.
struct AliasLocation {
    QString server; // e.g. QUORSYS_SERVER
    QString file;   // e.g. QUORSYS_FILE
};

// Register.ini [DATABASE].
struct DatabaseKeys {
    QString loadSetupIniFile;                             // full path of the master Setup.ini
    QString defaultServer;                                // "Q" live, anything else training
    QString databaseServer;                               // "LOCAL" or "REMOTE"
    AliasLocation quorSys, quorApp, quorStk, quorHis;     // live databases
    AliasLocation trainSys, trainApp, trainStk, trainHis; // training databases
    QString quorTmpFile; // server path and file of the temporary database in both modes
    QString quorPath, quorPathRemote, trainPath, trainPathRemote;
    QString quorPurgePath, quorPurgePathRemote, trainPurgePath, trainPurgePathRemote;
    bool quorPurgeSwitch = false, quorPurgeRemoteSwitch = false;
    bool trainPurgeSwitch = false, trainPurgeRemoteSwitch = false;
    QString reregisterDatabase; // "T": register the aliases at every start
    QString autoRefresh;
    QString archiveGdb; // "Default GDB" or a year followed by " Archive GDB"
    // Credentials of every database connection. Never log or show them.
    QString userName;
    QString password;
    // How long a save waits for another workstation to finish writing the embedded store.
    int lockWaitSeconds = 30;

    bool liveMode() const;
    bool localServer() const;
    // "QuorSys", "QuorApp", "QuorStk", "QuorHis" by mode, "QuorTmp" in both; empty otherwise.
    QString serverPath(const QString &alias) const;
    QString databaseFile(const QString &alias) const;
    // The folder holding one sub-folder per archived year, for this mode and server kind.
    QString archiveFolder() const;
};

// Register.ini [REPORT].
struct ReportKeys {
    QString log; // root of the activity log; empty means the program folder's Log
    QString logExt;
    bool qydposwLog = false; // activity log on
    QString cachePage;
    QString reportWithFilterCriteria;
    QString listing, misc; // report layout folders
    QString form, sales, journal, analysis, customer, custom;
    QString title; // "1": listings print the registration text
};

// Register.ini [STORE].
struct StoreKeys {
    QString defaultStore;
    QString mainStore;
    QString stockPost;
};

// Register.ini [APPLICATION_LINK].
struct ApplicationLinks {
    bool mobileMessager = false;
    bool houseKeeping = false;
    bool backupSystem = false;
    bool pollingModule = false;
};

// Register.ini [LICENSEE].
struct LicenseeKeys {
    QString name;
    QString translate; // "T": the company name is translateName
    QString translateName;
    QString reg;
    QString picture; // main window's picture
};

// Setup.ini [GENERAL]; the seven display pictures are kept in RunningConfig::pictures.
struct GeneralKeys {
    QString serialNumber;
    QString defaultTrimSearch;
    QString defaultTrimingSearchRecord;
    QString autoAddDefinedPriceLevel;
    QString showFormCaption;
    QString attributeSize;
    QString fullExpand;
    QString enterToTab;
    QString enableLinkageEntry;
    QString loadModule;
    QString costMethod;
    QString validDays, custShipDays, suppShipDays;
    bool generalRoundingCalculation = false;
    int generalRoundingMethod = 0;
    bool priceRoundingCalculation = false;
    int priceRoundingMethod = 0;

    friend bool operator==(const GeneralKeys &, const GeneralKeys &) = default;
};

// The values start-up reads from Register.ini and Setup.ini; every window reads these copies.
struct RunningConfig {
    int language = 0;
    bool languageValid = true;
    QString languageError; // the conversion error that stops the launch; empty when valid
    DatabaseKeys database;
    ReportKeys report;
    StoreKeys store;
    QString defaultPrinter;
    ApplicationLinks links;
    LicenseeKeys licensee;
    GeneralKeys general;
    NumberPictures pictures;

    QString companyName() const;
    QString companyRegistration() const;

    static RunningConfig read(const IniFile &registerIni, const IniFile &setupIni);

    // Every key read from each file with its default, in the order a new file lists them.
    static const QList<ConfigKey> &registerIniKeys();
    static const QList<ConfigKey> &setupIniKeys();
};
