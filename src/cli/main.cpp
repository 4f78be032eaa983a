#include "cli/ConsoleMessages.h"
#include "cli/ConsoleProgress.h"
#include "core/DateTimeFormat.h"
#include "core/ProgramFolder.h"
#include "data/DatabaseConnection.h"
#include "data/StoreInitialiser.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace {

const char *const kUsage = R"(Usage: quorvel-office-cli COMMAND [options]

Commands:
  init     create the program folder, the five databases with the whole schema and the rows
           an installation needs; with --demo also a sample chain with --items stock items
  stamps   list the change stamps (MAS_DATE_UPDATE)

Options:
  --home DIR             program folder (default: QUORVEL_HOME, else the user's data folder)
  --server CONNINFO      init: use a PostgreSQL server, e.g. "host=db1 dbname=quorvel"
  --admin-password PW    init: password of the ADMIN user when it is created
  --demo                 init: add a demo chain
  --items N              init: stock items of the demo chain (default 1000)
  -h, --help             show this help
)";

int usageError(const QString &text) {
    std::fprintf(stderr, "error: %s\n\n%s", qPrintable(text), kUsage);
    return 2;
}

// Asked on the terminal without echo; nothing when there is no terminal to ask on.
QString askPassword() {
    if (!isatty(fileno(stdin)))
        return {};
    std::fprintf(stderr, "Password for the ADMIN user: ");
    termios saved{};
    tcgetattr(fileno(stdin), &saved);
    termios silent = saved;
    silent.c_lflag &= ~tcflag_t(ECHO);
    tcsetattr(fileno(stdin), TCSANOW, &silent);
    char buffer[256] = {};
    const bool read = std::fgets(buffer, sizeof buffer, stdin) != nullptr;
    tcsetattr(fileno(stdin), TCSANOW, &saved);
    std::fprintf(stderr, "\n");
    return read ? QString::fromLocal8Bit(buffer).trimmed() : QString();
}

int runInit(const QCommandLineParser &parser, const QString &home) {
    StoreInitOptions options;
    options.home = home;
    options.server = parser.value(QStringLiteral("server"));
    options.adminPassword = parser.value(QStringLiteral("admin-password"));
    options.demo = parser.isSet(QStringLiteral("demo"));
    if (parser.isSet(QStringLiteral("items"))) {
        bool ok = false;
        options.items = parser.value(QStringLiteral("items")).toLongLong(&ok);
        if (!ok || options.items < 0)
            return usageError(QStringLiteral("--items needs a whole number of 0 or more."));
    }
    ConsoleProgress progress;
    const StoreInitReport report = StoreInitialiser::run(options, progress, askPassword);
    for (const QString &line : report.lines)
        std::printf("%s\n", qPrintable(line));
    if (!report.ok) {
        ConsoleMessages().error(report.errorText);
        return 1;
    }
    std::printf("Program folder: %s\n", qPrintable(home));
    return 0;
}

int runStamps(const QString &home) {
    DatabaseConnection connection(QStringLiteral("CoStampsDB"), DatabaseAlias::QuorStk,
                                  DatabaseSettings::installed(home));
    if (!connection.isOpen()) {
        ConsoleMessages().error(connection.errorText());
        return 1;
    }
    QSqlQuery query(connection.database());
    if (!query.exec(QStringLiteral("SELECT M_FILE, M_UPDATE FROM MAS_DATE_UPDATE ORDER BY M_FILE"))) {
        ConsoleMessages().error(query.lastError().text());
        return 1;
    }
    while (query.next())
        std::printf("%-6s  %s\n", qPrintable(query.value(0).toString()),
                    qPrintable(formatDateTimeText(query.value(1).toDateTime())));
    return 0;
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorvel-office-cli"));

    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("init or stamps"));
    parser.addOptions({
        {QStringLiteral("home"), QStringLiteral("program folder"), QStringLiteral("DIR")},
        {QStringLiteral("server"), QStringLiteral("PostgreSQL server"), QStringLiteral("CONNINFO")},
        {QStringLiteral("admin-password"), QStringLiteral("ADMIN password"), QStringLiteral("PW")},
        {QStringLiteral("demo"), QStringLiteral("add a demo chain")},
        {QStringLiteral("items"), QStringLiteral("demo stock items"), QStringLiteral("N")},
        {{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("show this help")},
    });
    if (!parser.parse(QCoreApplication::arguments()))
        return usageError(parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        std::printf("%s", kUsage);
        return 0;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1)
        return usageError(QStringLiteral("Name one command."));

    const QString home = parser.isSet(QStringLiteral("home"))
                             ? parser.value(QStringLiteral("home"))
                             : locateProgramFolder(QCoreApplication::applicationDirPath());
    const QString command = positional.first();
    if (command == QLatin1String("init"))
        return runInit(parser, home);
    if (command == QLatin1String("stamps"))
        return runStamps(home);
    return usageError(QStringLiteral("Unknown command: %1").arg(command));
}
