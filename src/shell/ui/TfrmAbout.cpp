/*
 * Builds the About dialog from top to bottom: an optional picture from the program folder, the
 * product name in a larger bold font, the version text from Startup and a single OK button that
 * accepts the dialog.
 */
#include "shell/ui/TfrmAbout.h"

#include "shell/Startup.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

TfrmAbout::TfrmAbout(const QString &programFolder, const LogOnValues &logOn, QWidget *parent)
    : ActivityLoggedDialog(logOn, Activation::Silent, parent) {
    setWindowTitle(tr("About"));
    auto *layout = new QVBoxLayout(this);
    // The path is relative to the program folder; a missing or unreadable file gives a null
    // pixmap, and then the picture row is left out instead of being shown empty.
    const QPixmap picture(QDir(programFolder).filePath(QStringLiteral("Picture/Quorvel.bmp")));
    if (!picture.isNull()) {
        auto *pictureLabel = new QLabel(this);
        pictureLabel->setPixmap(picture);
        pictureLabel->setAlignment(Qt::AlignCenter);
        layout->addWidget(pictureLabel);
    }
    auto *name = new QLabel(QStringLiteral("Quorvel POS Office"), this);
    QFont font = name->font();
    font.setPointSize(font.pointSize() + 6);
    font.setBold(true);
    name->setFont(font);
    name->setAlignment(Qt::AlignCenter);
    layout->addWidget(name);
    auto *version = new QLabel(Startup::kVersion, this);
    version->setAlignment(Qt::AlignCenter);
    layout->addWidget(version);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}
