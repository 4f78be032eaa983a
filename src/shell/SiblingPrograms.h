#pragma once

#include "core/RunningConfig.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

struct LogOnValues;

// The chain's other programs that the main window starts. They live in the program folder; on
// this platform a program is found under its file name as given or without ".exe".
class SiblingPrograms {
public:
    enum class Arguments {
        None,
        Session,   // "-#U" + user, "-#S" + start time number, "-#E" + end time number
        Configure, // "-#C"
    };
    enum class Launch {
        Plain,
        Session,          // hours checked and the default store checked first
        ClosesFormsFirst, // asks to close the open windows; starts only when none is open
    };

    struct Link {
        QString caption;
        QString fileName;
        bool needsFile = true;
        bool ApplicationLinks::*setting = nullptr; // Register.ini [APPLICATION_LINK] switch
        QString accessCode;                        // a right the group must hold
        Arguments arguments = Arguments::None;
        Launch launch = Launch::Plain;
    };

    static const QList<Link> &links();
    static const Link &stockInventory();
    static const Link &officeReporter();

    // The program file in the folder, or empty when there is none.
    static QString locate(const QString &programFolder, const QString &fileName);
    static bool isEnabled(const Link &link, const QString &programFolder,
                          const ApplicationLinks &settings,
                          const std::function<bool(const QString &)> &hasRight);
    static QStringList arguments(const Link &link, const LogOnValues &logOn);
    // Starts the program detached, without a shell, in the program folder; false when the file
    // is missing or cannot be started.
    static bool start(const Link &link, const QString &programFolder, const LogOnValues &logOn);
};
