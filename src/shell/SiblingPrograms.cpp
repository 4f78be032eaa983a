/*
 * Describes the other programs the main window can start, and decides which are offered and how
 * each is launched. links() holds a fixed table built once. isEnabled() filters a row by its
 * Register.ini switch, the group's right and the presence of its file. arguments() builds the
 * command line from the log-on, and start() locates the file and launches it detached. The launch
 * kind is only carried for the caller here.
 */
#include "shell/SiblingPrograms.h"

#include "shell/LogOnValues.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

const QList<SiblingPrograms::Link> &SiblingPrograms::links() {
    using A = Arguments;
    using L = Launch;
    // Each row gives the caption, file name, whether the file must exist, the switch, the access
    // code, the arguments and the launch kind. stockInventory() and officeReporter() take rows 0
    // and 1, so those two must stay first.
    static const QList<Link> table{
        {QStringLiteral("Stock Inventory"),
         QStringLiteral("Kestrel.exe"),
         false,
         nullptr,
         {},
         A::Session,
         L::Session},
        {QStringLiteral("Office Reporter"),
         QStringLiteral("Osprey.exe"),
         false,
         nullptr,
         {},
         A::Session,
         L::Session},
        {QStringLiteral("Barcode Module"),
         QStringLiteral("Wagtail.exe"),
         true,
         nullptr,
         {},
         A::Configure,
         L::Plain},
        {QStringLiteral("Pda Palm Exporter"),
         QStringLiteral("Siskin.exe"),
         true,
         nullptr,
         {},
         A::Configure,
         L::Plain},
        {QStringLiteral("Scale Bridge"),
         QStringLiteral("Heron.exe"),
         true,
         nullptr,
         {},
         A::Configure,
         L::Plain},
        {QStringLiteral("Mobile Messager"),
         QStringLiteral("Linnet.exe"),
         true,
         &ApplicationLinks::mobileMessager,
         {},
         A::None,
         L::Plain},
        {QStringLiteral("Accounting Link"), QStringLiteral("Plover.exe"), true, nullptr,
         QStringLiteral("ACCTLI"), A::Session, L::Plain},
        {QStringLiteral("Polling Module"),
         QStringLiteral("Starling.exe"),
         true,
         &ApplicationLinks::pollingModule,
         {},
         A::None,
         L::Plain},
        {QStringLiteral("Backup System"),
         QStringLiteral("Bittern.exe"),
         true,
         &ApplicationLinks::backupSystem,
         {},
         A::None,
         L::Plain},
        {QStringLiteral("House Keeper"),
         QStringLiteral("Dunnock.exe"),
         true,
         &ApplicationLinks::houseKeeping,
         {},
         A::None,
         L::ClosesFormsFirst},
        {QStringLiteral("Time Attendance"),
         QStringLiteral("Curlew.exe"),
         true,
         nullptr,
         {},
         A::Configure,
         L::Plain},
        // Offered by right alone; choosing it without the file does nothing.
        {QStringLiteral("Survey Module"), QStringLiteral("GANNET.EXE"), false, nullptr,
         QStringLiteral("SURVEY"), A::Configure, L::Plain},
    };
    return table;
}

const SiblingPrograms::Link &SiblingPrograms::stockInventory() {
    return links().at(0);
}

const SiblingPrograms::Link &SiblingPrograms::officeReporter() {
    return links().at(1);
}

QString SiblingPrograms::locate(const QString &programFolder, const QString &fileName) {
    const QDir folder(programFolder);
    // The name as given is tried first, then without ".exe" in any case: "Plover.EXE" tries
    // "Plover.EXE", then "Plover".
    QStringList candidates{fileName};
    if (fileName.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        candidates << fileName.chopped(4);
    for (const QString &candidate : candidates) {
        const QFileInfo file(folder.filePath(candidate));
        if (file.isFile())
            return file.absoluteFilePath();
    }
    return {};
}

bool SiblingPrograms::isEnabled(const Link &link, const QString &programFolder,
                                const ApplicationLinks &settings,
                                const std::function<bool(const QString &)> &hasRight) {
    // The tests run in order: the switch if the row has one, then the right if it names one, then
    // the file if it must exist. A row with none of these is always enabled.
    if (link.setting && !(settings.*link.setting))
        return false;
    if (!link.accessCode.isEmpty() && !hasRight(link.accessCode))
        return false;
    // With needsFile false the folder is never searched, so such a row is offered even when its
    // file is absent.
    return !link.needsFile || !locate(programFolder, link.fileName).isEmpty();
}

QStringList SiblingPrograms::arguments(const Link &link, const LogOnValues &logOn) {
    switch (link.arguments) {
    case Arguments::Session:
        // For example, user ANN with hours 800 to 1800 gives -#UANN, -#S800 and -#E1800.
        return {QStringLiteral("-#U") + logOn.userCode,
                QStringLiteral("-#S") + QString::number(logOn.hours.start),
                QStringLiteral("-#E") + QString::number(logOn.hours.end)};
    case Arguments::Configure:
        return {QStringLiteral("-#C")};
    case Arguments::None:
        break;
    }
    return {};
}

bool SiblingPrograms::start(const Link &link, const QString &programFolder,
                            const LogOnValues &logOn) {
    // The file is searched again at launch, so a file removed after isEnabled() makes start()
    // return false.
    const QString program = locate(programFolder, link.fileName);
    if (program.isEmpty())
        return false;
    // The program folder is the working directory as well as the place the file was found.
    return QProcess::startDetached(program, arguments(link, logOn), programFolder);
}
