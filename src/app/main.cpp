#include "core/PrivateFiles.h"
#include "core/ProgramFolder.h"
#include "shell/LanguageChoice.h"
#include "shell/SingleInstanceLock.h"
#include "shell/ui/MessageBoxMessages.h"
#include "shell/ui/ProgramLaunch.h"
#include "shell/ui/Translations.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstring>

namespace {

const char kUsage[] = R"(Usage: quorvel-office [OPTION]

Quorvel POS Office, the head-office program of a retail point-of-sale chain. It opens the store
of its program folder (QUORVEL_HOME when set, else ~/.local/share/quorvel-office) and asks for
a user code and password; a folder that holds no store yet offers to create one.

Options:
  -h, --help       show this help
  -v, --version    show the program's name and version

Qt's own options (-platform, -style, ...) are accepted too. quorvel-office-cli does the same
work from the command line: init, listings, imports, the shelf-label export.
)";

bool isOption(const char *argument, const char *shortForm, const char *longForm) {
    return std::strcmp(argument, shortForm) == 0 || std::strcmp(argument, longForm) == 0;
}

} // namespace

int main(int argc, char *argv[]) {
    // Answered before the application starts, so that they need no display and make nothing.
    if (argc == 2 && isOption(argv[1], "-v", "--version")) {
        std::printf("quorvel-office (Quorvel POS Office) %s\n", QUORVEL_VERSION);
        return 0;
    }
    if (argc == 2 && isOption(argv[1], "-h", "--help")) {
        std::printf("%s", kUsage);
        return 0;
    }
    PrivateFiles::restrictNewFiles();
    PrivateFiles::nameRuntimeFolder();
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

    ProgramLaunch launch(locateProgramFolder(QCoreApplication::applicationDirPath()), messages);
    int exitCode = 0;
    if (!launch.start(&exitCode))
        return exitCode;
    return QApplication::exec();
}
