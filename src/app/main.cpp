#include "core/IniFile.h"
#include "core/PrivateFiles.h"
#include "core/ProgramFolder.h"
#include "core/RunningConfig.h"
#include "data/ui/StoreWaitNotice.h"
#include "shell/LanguageChoice.h"
#include "shell/SingleInstanceLock.h"
#include "shell/Startup.h"
#include "shell/ui/MasterWindows.h"
#include "shell/ui/MessageBoxMessages.h"
#include "shell/ui/TfrmLoading.h"
#include "shell/ui/TfrmSystem.h"
#include "shell/ui/Translations.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

#include <cstdio>
#include <cstring>

int main(int argc, char *argv[]) {
    // Answered before the application starts, so that it needs no display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("quorvel-office (Quorvel POS Office) %s\n", QUORVEL_VERSION);
        return 0;
    }
    PrivateFiles::restrictNewFiles();
    QApplication app(argc, argv);
    // The icon the menu entry shows; the desktop file name lets Wayland pair the two.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/quorvel-office.png")));
    QGuiApplication::setDesktopFileName(QStringLiteral("quorvel-office"));
    MessageBoxMessages messages;

    // Taken while the application name is still the executable's: a second start compares it
    // with the running process's name to tell a live lock from a stale one.
    SingleInstanceLock lock;
    if (!lock.tryLock()) {
        messages.error(QStringLiteral("Program Already Running !!"));
        return 1;
    }

    Translations::apply(LanguageChoice::language());

    const QString programFolder = locateProgramFolder(QCoreApplication::applicationDirPath());
    QString errorText;
    if (!ensureProgramFolder(programFolder, &errorText)) {
        messages.error(errorText);
        return 1;
    }
    const QDir folder(programFolder);
    const RunningConfig launchValues =
        RunningConfig::read(IniFile(folder.filePath(QStringLiteral("Register.ini"))),
                            IniFile(folder.filePath(QStringLiteral("Setup.ini"))));
    if (!launchValues.languageValid) {
        messages.error(launchValues.languageError);
        return 1;
    }
    QApplication::setApplicationName(QStringLiteral("Quorvel POS Office"));

    TfrmLoading loading(Startup::findPicture(launchValues.licensee.picture, programFolder));
    loading.show();
    Startup startup(programFolder);
    if (!startup.run(messages, loading))
        return 1;

    registerMasterWindows();
    StoreWaitNotice waitNotice;
    TfrmSystem frame(startup.environment(), messages);
    if (!frame.isReady()) {
        messages.error(frame.errorText());
        return 1;
    }
    QObject::connect(&frame, &TfrmSystem::firstShown, &loading, &QWidget::close);
    frame.showPlaced();
    return QApplication::exec();
}
