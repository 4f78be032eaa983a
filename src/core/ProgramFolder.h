#pragma once

#include <QString>

// The folder holding Register.ini, Setup.ini, ESLSetup.ini, Report.ini and the Language,
// Picture, Log, Data and report-layout folders: QUORVEL_HOME when set, else the executable's
// folder when it holds Register.ini (a portable install), else the user's data folder.
QString locateProgramFolder(const QString &executableDir);

// Creates the folder, its sub-folders and the default settings files that are missing; files
// already there are never touched. False with the reason when something cannot be created or
// a settings file there cannot be read.
bool ensureProgramFolder(const QString &folder, QString *errorText);

// The settings files of the folder (Register.ini, Setup.ini, ESLSetup.ini, Report.ini and
// Aliases.ini) that exist can all be read; otherwise false with a message naming the file. A
// program that went on would take the file for an empty one and run on built-in defaults.
bool settingsFilesReadable(const QString &folder, QString *errorText);
