#pragma once

#include <QString>

class QWidget;

// File dialogs that start where the user keeps files: the folder last used for the same purpose
// ("Export", "Import", "Picture"), else the documents folder (UserSettings), never the folder
// the program happened to be started from.
namespace UserFileDialog {

QString openFile(QWidget *parent, const QString &caption, const QString &purpose,
                 const QString &filter);
QString saveFile(QWidget *parent, const QString &caption, const QString &purpose,
                 const QString &filter, QString *selectedFilter = nullptr);

} // namespace UserFileDialog
