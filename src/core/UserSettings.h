#pragma once

#include <QString>

// The user's own choices (language, the main window's place, the folders last used), in one
// folder under the user's configuration directory: ~/.config/quorvel-office.
namespace UserSettings {

QString folder();
// quorvel-office.conf in that folder, an INI file for QSettings.
QString file();
// MainWindow.ini in that folder: where the main window was last left.
QString placementFile();

// Where a file dialog for this purpose ("Export", "Import" ...) starts: the folder last used for
// it, else the user's documents folder, else the home folder.
QString startFolder(const QString &purpose);
// Keeps the folder of the file chosen for the next dialog of the same purpose.
void rememberFolder(const QString &purpose, const QString &chosenFile);

} // namespace UserSettings
