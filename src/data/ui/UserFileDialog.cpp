/*
 * Wraps the Qt open and save file dialogs so that each starts in the folder UserSettings gives for
 * the caller's purpose key. The returned path goes back to UserSettings, even when it is empty, so
 * later dialogs with that purpose can start there.
 */
#include "data/ui/UserFileDialog.h"

#include "core/UserSettings.h"

#include <QFileDialog>

namespace UserFileDialog {

QString openFile(QWidget *parent, const QString &caption, const QString &purpose,
                 const QString &filter) {
    const QString file =
        QFileDialog::getOpenFileName(parent, caption, UserSettings::startFolder(purpose), filter);
    UserSettings::rememberFolder(purpose, file);
    return file;
}

QString saveFile(QWidget *parent, const QString &caption, const QString &purpose,
                 const QString &filter, QString *selectedFilter) {
    const QString file = QFileDialog::getSaveFileName(
        parent, caption, UserSettings::startFolder(purpose), filter, selectedFilter);
    UserSettings::rememberFolder(purpose, file);
    return file;
}

} // namespace UserFileDialog
