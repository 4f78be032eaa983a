#pragma once

#include "shell/ShellEnvironment.h"

class Messages;
class Progress;

// The start-up work that comes before the main window can show: the master Setup.ini, the
// settings files, the database aliases, the activity log, the company name and picture, and the
// database-set list.
class Startup {
public:
    static const QString kSetupReloaded;
    static const QString kVersion; // "v7.75"

    explicit Startup(const QString &programFolder);

    // False when the program must end; the reason has been shown.
    bool run(Messages &messages, Progress &progress);
    const ShellEnvironment &environment() const { return m_environment; }

    // LICENSEE_PICTURE when that file exists, else Picture/QydPosW.bmp when it exists, else empty.
    static QString findPicture(const QString &licenseePicture, const QString &programFolder);

private:
    QString filePath(const QString &name) const;
    bool registerDatabaseAliases(Messages &messages);
    void configureActivityLog(Messages &messages) const;

    ShellEnvironment m_environment;
};
