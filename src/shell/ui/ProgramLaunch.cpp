/*
 * Starts the program in a fixed order: the first-run offer, the program folder check, the running
 * configuration from Register.ini and Setup.ini, the loading window while Startup runs, window
 * registration, then the main window. Each failed step returns false with the exit code already
 * set. Every object made along the way is held here, so it lives as long as this launcher.
 */
#include "shell/ui/ProgramLaunch.h"

#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/ProgramFolder.h"
#include "core/RunningConfig.h"
#include "data/ui/StoreWaitNotice.h"
#include "shell/Startup.h"
#include "shell/ui/MasterWindows.h"
#include "shell/ui/TdlgFirstRun.h"
#include "shell/ui/TfrmLoading.h"
#include "shell/ui/TfrmSystem.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

ProgramLaunch::ProgramLaunch(const QString &programFolder, Messages &messages)
    : m_programFolder(programFolder), m_messages(messages) {}

ProgramLaunch::~ProgramLaunch() = default;

bool ProgramLaunch::offerNewStore(int *exitCode) {
    // An existing Aliases.ini skips the first-run dialog, whether or not the store it belongs to
    // works.
    if (QFileInfo::exists(QDir(m_programFolder).filePath(QStringLiteral("Aliases.ini"))))
        return true;
    TdlgFirstRun firstRun(m_programFolder, m_messages);
    if (firstRun.exec() == QDialog::Accepted)
        return true;
    *exitCode = 0;
    return false;
}

bool ProgramLaunch::start(int *exitCode) {
    *exitCode = 1;
    if (!offerNewStore(exitCode))
        return false;
    QString errorText;
    if (!ensureProgramFolder(m_programFolder, &errorText)) {
        m_messages.error(errorText);
        return false;
    }
    const QDir folder(m_programFolder);
    const RunningConfig launchValues =
        RunningConfig::read(IniFile(folder.filePath(QStringLiteral("Register.ini"))),
                            IniFile(folder.filePath(QStringLiteral("Setup.ini"))));
    // An invalid language setting stops start-up with its own error text before any window shows.
    if (!launchValues.languageValid) {
        m_messages.error(launchValues.languageError);
        return false;
    }
    QApplication::setApplicationName(QStringLiteral("Quorvel POS Office"));

    m_loading = std::make_unique<TfrmLoading>(
        Startup::findPicture(launchValues.licensee.picture, m_programFolder));
    m_loading->show();
    m_startup = std::make_unique<Startup>(m_programFolder);
    if (!m_startup->run(m_messages, *m_loading))
        return false;

    // Registration runs after start-up succeeds and before the main window is built, so windows
    // can be opened by number from then on.
    registerMasterWindows();
    m_waitNotice = std::make_unique<StoreWaitNotice>();
    m_frame = std::make_unique<TfrmSystem>(m_startup->environment(), m_messages);
    if (!m_frame->isReady()) {
        m_messages.error(m_frame->errorText());
        return false;
    }
    // The loading window stays up until the main window is first shown, and closes then.
    QObject::connect(m_frame.get(), &TfrmSystem::firstShown, m_loading.get(), &QWidget::close);
    m_frame->showPlaced();
    return true;
}
