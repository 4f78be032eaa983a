#pragma once

#include <QString>

// The folder holding Register.ini, Setup.ini, ESLSetup.ini, Report.ini and the Language,
// Picture, Log, Data and report-layout folders: QUORVEL_HOME when set, else the executable's
// folder when it holds Register.ini (a portable install), else the user's data folder.
QString locateProgramFolder(const QString &executableDir);

// Creates the folder, its sub-folders and the default settings files that are missing; files
// already there are never touched. False with the reason when something cannot be created.
bool ensureProgramFolder(const QString &folder, QString *errorText);
