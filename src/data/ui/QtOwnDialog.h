#pragma once

#include <QDialog>

// Qt's own dialogs (message boxes, file, input, progress and print dialogs): Qt lays them out
// and chooses their buttons, the program's dialog rules leave them alone.
inline bool isQtsOwnDialog(const QDialog *dialog) {
    for (const char *kind : {"QMessageBox", "QFileDialog", "QInputDialog", "QProgressDialog",
                             "QColorDialog", "QFontDialog", "QErrorMessage", "QWizard",
                             "QAbstractPrintDialog", "QPageSetupDialog", "QPrintPreviewDialog"}) {
        if (dialog->inherits(kind))
            return true;
    }
    return false;
}
