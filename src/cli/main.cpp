/*
 * Runs the office program's command-line tool. main parses the options, finds the program folder
 * and checks that the settings files can be read. It then hands the first positional argument to
 * one run function, whose return value becomes the exit code. A usage mistake prints the error
 * with the whole usage text and gives 2, most failures met while working print a console message
 * and give 1, and 0 means done. Standard input is read only through the password helpers, so the
 * lines a script pipes in are taken in a fixed order: the server password, then the ADMIN
 * password.
 */
#include "cli/CommandUser.h"
#include "cli/ConsoleMessages.h"
#include "cli/ConsoleProgress.h"
#include "cli/ConsoleWaitNotice.h"
#include "cli/TransferCommands.h"
#include "core/DateTimeFormat.h"
#include "core/IniFile.h"
#include "core/PrivateFiles.h"
#include "core/ProgramFolder.h"
#include "core/RunningConfig.h"
#include "data/ConnectionRecovery.h"
#include "data/DatabaseConnection.h"
#include "data/TableCatalogue.h"
#include "data/report/ListingDocument.h"
#include "data/report/ListingLayouts.h"
#include "data/report/ListingSettings.h"
#include "data/report/RenderListing.h"
#include "data/report/ReportExport.h"
#include "data/report/SqlRowSource.h"
#include "masters/users/UserListings.h"
#include "promotion/PromotionListings.h"
#include "setup/StoreInitialiser.h"
#include "shell/WindowCatalogue.h"
#include "stock/StockUser.h"
#include "stock/listing/StockListingMaster.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace {

// Printed whole by --help and after every usage error; the parser's own option descriptions in
// main are never shown, so a changed option has to be described here too.
const char *const kUsage = R"(Usage: quorvel-office-cli COMMAND [options]

Commands:
  init     create the program folder, the five databases with the whole schema and the rows
           an installation needs; with --demo also a sample chain with --items stock items
  stamps   list the change stamps (MAS_DATE_UPDATE)
  report   render the listing of a master file: report DOCUMENT --format FORMAT --out FILE
  import-text FILE
           import stock items from a "|"-separated text file
  import-sheet FILE [--check]
           import new stock items from a spreadsheet (.xlsx, .xls, .ods, .csv); with --check
           print every row's check result and import nothing
  export-esl --level CODE [--since YYYY-MM-DD] [--pos-only | --batch-only]
           write the shelf-label files that ESLSetup.ini describes

Options:
  --home DIR             program folder (default: QUORVEL_HOME, else the user's data folder)
  --server CONNINFO      init: use a PostgreSQL server, given as any connection string libpq
                         takes, e.g. "host=db1 dbname=quorvel" or postgresql://db1/quorvel; a
                         password in it is kept in Register.ini, not in Aliases.ini, but shows
                         in the process list: prefer --server-password-stdin
  --server-password-stdin
                         init: read the database server's password from the first line of
                         standard input (asked without echo on a terminal); it is kept in
                         Register.ini [DATABASE] DB_PASSWORD. Without it and without a password
                         in CONNINFO, the one Register.ini holds is used
  --admin-password-stdin init: read the password of the ADMIN user, when it is created, from
                         the next line of standard input (asked without echo on a terminal)
  --admin-password PW    init: the same on the command line, where other users of the
                         machine can see it: avoid
  --demo                 init: add a demo chain
  --items N              init: stock items of the demo chain (default 1000)
  --format FORMAT        report: pdf, png, html, csv or xlsx
  --out FILE             report: the file to write (png: one file a page, FILE-N.png)
  --layout N             report: the layout of the document's list (default: the one
                         Report.ini names as the document's default; 0 is "Default Format")
  --filter NAME=FROM..TO report, stock listings: narrow by a range, as the "Filter" panel does;
                         repeat for more: brand, category, group, department, level, supplier,
                         markup, markdown, shelf, tax, change (dates yyyy-mm-dd)
  --sort ORDER           report, stock listings: plu (default) or description
  --group BY             report, "Stock With Price": the price-group listing by brand,
                         category, group, department or supplier
  --user CODE            the user the command runs as (default ADMIN): no password is asked,
                         but the user must be active and the group must hold the rights the
                         same action needs in the program, else exit code 2; a linked user's
                         stock listings and shelf-label files hold only the linked items.
                         report: the user the listing names; imports: the user recorded on
                         the items
  --level CODE           export-esl: the price level of the prices written
  --since YYYY-MM-DD     export-esl: only items and shelf tags changed since that day
  --pos-only, --batch-only
                         export-esl: write only one of the two files
  --check                import-sheet: check the rows only
  -v, --version          show the program's name and version
  -h, --help             show this help
)";

// The stock window's section: the imports and the shelf-label export are its commands.
const QString kStockSection = QStringLiteral("STOCKX");

// Every bad or missing option ends here: the message, a blank line, then the usage text, all on
// standard error, and exit code 2 so a scheduled job can tell a wrong call from a failed run,
// which gives 1.
int usageError(const QString &text) {
    std::fprintf(stderr, "error: %s\n\n%s", qPrintable(text), kUsage);
    return 2;
}

// Asked on the terminal without echo.
QString askPasswordOnTerminal(const char *prompt) {
    // The prompt goes to standard error, so standard output keeps only the command's results even
    // when a script captures it.
    std::fprintf(stderr, "%s", prompt);
    // The terminal's settings are saved first, so exactly the same ones come back after the read.
    termios saved{};
    tcgetattr(fileno(stdin), &saved);
    termios silent = saved;
    // Only echo is cleared; line input stays on, so the password still ends at Enter.
    silent.c_lflag &= ~tcflag_t(ECHO);
    tcsetattr(fileno(stdin), TCSANOW, &silent);
    char buffer[256] = {};
    // fgets keeps the newline, which trimmed() below removes along with surrounding spaces; at end
    // of input nothing is read and the result is empty.
    const bool read = std::fgets(buffer, sizeof buffer, stdin) != nullptr;
    // Echo is restored before the answer is looked at, in the empty case as well.
    tcsetattr(fileno(stdin), TCSANOW, &saved);
    // The typed Enter was not echoed, so this newline moves later output off the prompt's line.
    std::fprintf(stderr, "\n");
    return read ? QString::fromLocal8Bit(buffer).trimmed() : QString();
}

// The next line of standard input, as a script pipes it in: one reader for every line, so the
// server password and the ADMIN password may follow each other.
QString readPasswordLine() {
    // Static, so every call reads through one stream: a second QTextStream would start after
    // whatever the first had already buffered from stdin, and the ADMIN password line could be
    // lost.
    static QTextStream in(stdin);
    return in.readLine().trimmed();
}

// A password asked on the terminal, or read from standard input when the option says so; never
// read otherwise, so a script never hangs on a read.
QString passwordFrom(bool fromStdin, const char *prompt) {
    // A terminal always gets the silent prompt, whatever the option says; only piped input depends
    // on fromStdin.
    if (isatty(fileno(stdin)))
        return askPasswordOnTerminal(prompt);
    // Without the option, piped input is left unread and the password is empty.
    return fromStdin ? readPasswordLine() : QString();
}

// On a terminal the ADMIN password is typed twice, as nobody sees what was typed; a
// difference gives no password, which set-up refuses.
QString adminPassword(bool fromStdin) {
    // Only a non-empty answer typed on a terminal is asked for a second time; piped passwords and
    // empty answers come back as they are.
    const QString password = passwordFrom(fromStdin, "Password for the ADMIN user: ");
    if (password.isEmpty() || !isatty(fileno(stdin)))
        return password;
    // A matching second entry confirms it; any difference, including an empty retype, falls
    // through to the empty result.
    if (askPasswordOnTerminal("Type it again: ") == password)
        return password;
    std::fprintf(stderr, "The two passwords differ.\n");
    return QString();
}

StoreInitialiser::PasswordPrompt passwordPrompt(bool fromStdin) {
    // Captures only the flag, so each call of the returned prompt asks afresh, on the terminal or
    // from the next line of stdin.
    return [fromStdin]() { return adminPassword(fromStdin); };
}

// Builds StoreInitOptions from the options, settles the passwords before anything is created where
// it can, then runs the set-up and prints its report lines and notice.
int runInit(const QCommandLineParser &parser, const QString &home) {
    StoreInitOptions options;
    options.home = home;
    options.server = parser.value(QStringLiteral("server"));
    // The server password is read before the ADMIN one, which is the order a script pipes the two
    // lines in.
    if (parser.isSet(QStringLiteral("server-password-stdin"))) {
        if (options.server.isEmpty())
            return usageError(QStringLiteral("--server-password-stdin goes with --server."));
        options.serverPassword = passwordFrom(true, "Password of the database server: ");
        // An empty answer, such as an empty first line or closed input, is a usage error, so
        // set-up never starts without the password it was told to read.
        if (options.serverPassword.isEmpty())
            return usageError(QStringLiteral("--server-password-stdin read no password."));
    }
    // A given --admin-password makes the early prompt below unnecessary.
    options.adminPassword = parser.value(QStringLiteral("admin-password"));
    options.demo = parser.isSet(QStringLiteral("demo"));
    if (parser.isSet(QStringLiteral("items"))) {
        bool ok = false;
        // toLongLong fails on text such as 10k and the check below refuses negatives; 0 is
        // accepted.
        options.items = parser.value(QStringLiteral("items")).toLongLong(&ok);
        if (!ok || options.items < 0)
            return usageError(QStringLiteral("--items needs a whole number of 0 or more."));
    }
    // The same prompt is used for the early question and is handed to the set-up run.
    const StoreInitialiser::PasswordPrompt prompt =
        passwordPrompt(parser.isSet(QStringLiteral("admin-password-stdin")));
    // A new folder needs the ADMIN password: asked before anything is made, so a wrong answer
    // leaves nothing behind.
    if (options.adminPassword.isEmpty() &&
        !QFileInfo::exists(QDir(home).filePath(QStringLiteral("Aliases.ini")))) {
        // Aliases.ini in the folder marks an existing installation; only without it is the
        // password asked here.
        options.adminPassword = prompt();
        if (options.adminPassword.isEmpty()) {
            // An empty answer, or two differing entries on a terminal, stops init with exit code 1
            // before anything is made.
            ConsoleMessages().error(QStringLiteral("The ADMIN user needs a password: type it, "
                                                   "or give --admin-password-stdin."));
            return 1;
        }
    }
    ConsoleProgress progress;
    const StoreInitReport report = StoreInitialiser::run(options, progress, prompt);
    // The report's lines are printed even when it failed, so the steps done before the error still
    // show.
    for (const QString &line : report.lines)
        std::printf("%s\n", qPrintable(line));
    if (!report.ok) {
        ConsoleMessages().error(report.errorText);
        return 1;
    }
    std::printf("%s\nProgram folder: %s\n", qPrintable(report.serviceNotice), qPrintable(home));
    return 0;
}

// Opens the stock database through the installed settings and prints each file's change stamp,
// ordered by file name.
int runStamps(const QString &home) {
    DatabaseConnection connection(QStringLiteral("CoStampsDB"), DatabaseAlias::QuorStk,
                                  DatabaseSettings::installed(home));
    if (!connection.isOpen()) {
        ConsoleMessages().error(connection.errorText());
        return 1;
    }
    QSqlQuery query(connection.database());
    if (!query.exec(
            QStringLiteral("SELECT M_FILE, M_UPDATE FROM MAS_DATE_UPDATE ORDER BY M_FILE"))) {
        ConsoleMessages().error(ConnectionRecovery::failureText(query.lastError()));
        return 1;
    }
    // %-6s pads the file name on the right to six characters, so the stamps line up in one column.
    while (query.next())
        std::printf("%-6s  %s\n", qPrintable(query.value(0).toString()),
                    qPrintable(formatDateTimeText(query.value(1).toDateTime())));
    return 0;
}

// The stock listing the options choose; an empty optional after telling what is wrong.
std::optional<StockListingRequest> stockRequest(const QCommandLineParser &parser,
                                                StockListingKind kind, int *exitCode) {
    StockListingRequest request;
    request.kind = kind;
    // The sort word is lower-cased first: empty or plu keeps the request's default order,
    // description switches it, and anything else is refused.
    const QString sort = parser.value(QStringLiteral("sort")).toLower();
    if (sort == QLatin1String("description"))
        request.sort = StockSortBy::Description;
    else if (!sort.isEmpty() && sort != QLatin1String("plu")) {
        *exitCode = usageError(QStringLiteral("--sort must be plu or description."));
        return std::nullopt;
    }
    // The empty first entry matches an absent --group, since value() then gives an empty string,
    // so index 0 means no grouping.
    const QStringList groupings{QString(),
                                QStringLiteral("brand"),
                                QStringLiteral("category"),
                                QStringLiteral("group"),
                                QStringLiteral("department"),
                                QStringLiteral("supplier")};
    // indexOf gives -1 for an unknown word; e.g. --group Brand becomes brand at index 1, which
    // only the WithPrice kind accepts.
    const qsizetype grouping = groupings.indexOf(parser.value(QStringLiteral("group")).toLower());
    if (grouping < 0 || (grouping > 0 && kind != StockListingKind::WithPrice)) {
        *exitCode = usageError(QStringLiteral(
            "--group goes with \"Stock With Price\" and is brand, category, group, department "
            "or supplier."));
        return std::nullopt;
    }
    // The list position becomes the StockPriceGrouping value, so the list's order has to follow
    // that enum's.
    request.grouping = static_cast<StockPriceGrouping>(grouping);
    // Each --filter is applied in the order given, as NAME=FROM..TO; the first one setFromText
    // rejects ends the request with its message.
    for (const QString &range : parser.values(QStringLiteral("filter"))) {
        QString errorText;
        if (!request.filter.setFromText(range, &errorText)) {
            *exitCode = usageError(errorText);
            return std::nullopt;
        }
    }
    QString errorText;
    // validate runs only once all ranges are in, so it judges the filter as a whole.
    if (!request.filter.validate(&errorText)) {
        *exitCode = usageError(errorText);
        return std::nullopt;
    }
    return request;
}

QString userOf(const QCommandLineParser &parser) {
    const QString user = parser.value(QStringLiteral("user"));
    // No --user means the command runs as ADMIN.
    return user.isEmpty() ? QStringLiteral("ADMIN") : user;
}

// Checks every option before connecting, then picks the row source: a listing master for stock,
// promotion and user-by-group listings, otherwise the document's table narrowed to the user's
// linked items.
int runReport(const QCommandLineParser &parser, const QString &home, const QStringList &arguments) {
    // arguments starts with the command itself, so exactly one document name must follow.
    if (arguments.size() != 2)
        return usageError(QStringLiteral("Name the document, e.g. report \"Store Type\"."));
    const ListingDocument *document = WindowCatalogue::listingDocument(arguments.at(1));
    if (!document) {
        QStringList names;
        for (const ListingDocument &known : WindowCatalogue::listingDocuments())
            names.append(known.name);
        names.removeDuplicates(); // the stock window's own document is also a stock listing
        return usageError(QStringLiteral("Unknown document \"%1\"; known: %2.")
                              .arg(arguments.at(1), names.join(QLatin1String(", "))));
    }
    const auto format = reportFormatFromName(parser.value(QStringLiteral("format")));
    if (!format)
        return usageError(QStringLiteral("--format must be pdf, png, html, csv or xlsx."));
    const QString outFile = parser.value(QStringLiteral("out"));
    if (outFile.isEmpty())
        return usageError(QStringLiteral("--out names the file to write."));
    // -1 marks an absent --layout; the document's default layout replaces it once the printed
    // document is known.
    int layout = -1;
    if (parser.isSet(QStringLiteral("layout"))) {
        bool layoutOk = false;
        layout = parser.value(QStringLiteral("layout")).toInt(&layoutOk);
        if (!layoutOk || layout < 0)
            return usageError(QStringLiteral("--layout needs a whole number of 0 or more."));
    }

    // Only stock listings take --filter, --sort and --group; for any other document they are a
    // usage error, not silently ignored.
    const std::optional<StockListingKind> stockKind = StockListings::kindOf(document->name);
    std::optional<StockListingRequest> request;
    if (stockKind) {
        int exitCode = 0;
        request = stockRequest(parser, *stockKind, &exitCode);
        if (!request)
            return exitCode;
    } else if (parser.isSet(QStringLiteral("filter")) || parser.isSet(QStringLiteral("sort")) ||
               parser.isSet(QStringLiteral("group"))) {
        return usageError(QStringLiteral("--filter, --sort and --group are for stock listings."));
    }

    const DatabaseSettings settings = DatabaseSettings::installed(home);
    const TableDef *table = TableCatalogue::instance().table(document->table);
    // The connection uses the database alias of the document's table.
    DatabaseConnection connection(QStringLiteral("CoReportDB"), table->alias, settings);
    if (!connection.isOpen()) {
        ConsoleMessages().error(connection.errorText());
        return 1;
    }
    const QString section = CommandUser::sectionOf(*document);
    int refusedCode = 0;
    // The rights checked are those of the document's window section; a document with no section
    // passes an empty list of sections.
    const std::optional<CommandUser> user =
        CommandUser::check(home, userOf(parser),
                           section.isEmpty() ? QStringList() : QStringList{section}, &refusedCode);
    if (!user)
        return refusedCode;
    const QString userTitle = user->title();
    // The user's linked items narrow the stock request, so a linked user's stock listing holds
    // only the items linked to him.
    if (request)
        request->link = {user->link.stockColumn(), user->link.codes()};
    const RunningConfig config =
        RunningConfig::read(IniFile(home + QStringLiteral("/Register.ini")),
                            IniFile(home + QStringLiteral("/Setup.ini")));
    const ListingSettings listingSettings = ListingSettings::fromConfig(config, home);
    ConsoleProgress progress;
    ReportOutcome outcome;
    // The listings whose rows come from a query of their own rather than the table.
    std::unique_ptr<ListingMaster> master;
    // A stock master may print a document of its own, so the default layout and the rendering both
    // use printed rather than document.
    ListingDocument printed = *document;
    if (request) {
        auto stock = std::make_unique<StockListingMaster>(connection.database(), *request);
        printed = stock->document();
        master = std::move(stock);
    } else if (const auto promotion = PromotionListings::kindOf(document->name)) {
        master = std::make_unique<PromotionListingMaster>(connection.database(), *promotion);
    } else if (document->name == UserByGroupListing::kDocument) {
        master = std::make_unique<UserByGroupListing>(connection.database());
    }
    if (master) {
        if (layout < 0)
            layout = ListingLayouts(listingSettings, printed).defaultIndex();
        outcome = renderListing(printed, *format, outFile, layout, *master, listingSettings,
                                userTitle, progress);
    } else {
        if (layout < 0)
            layout = ListingLayouts(listingSettings, *document).defaultIndex();
        // A linked user's listing of the items holds the items he sees, as the stock
        // listings do.
        const auto rows =
            document->tableRows(connection.database(), user->link.itemsConditionFor(*table));
        outcome = renderListing(*document, *format, outFile, layout, *rows, listingSettings,
                                userTitle, progress);
    }
    if (!outcome.done()) {
        ConsoleMessages().error(outcome.errorText);
        return 1;
    }
    // Every written file is named on standard output, one to a line; a png report gives one file
    // per page.
    for (const QString &file : outcome.files)
        std::printf("%s\n", qPrintable(file));
    return 0;
}

// export-esl is handled in full first; the two imports then share the file argument and the rights
// check.
int runTransfer(const QCommandLineParser &parser, const QString &home,
                const QStringList &arguments) {
    const QString &command = arguments.first();
    if (command == QLatin1String("export-esl")) {
        TransferCommands::EslRequest request;
        request.level = parser.value(QStringLiteral("level"));
        if (request.level.isEmpty())
            return usageError(QStringLiteral("--level names the price level."));
        if (parser.isSet(QStringLiteral("since"))) {
            // Qt::ISODate reads YYYY-MM-DD; anything it cannot read gives an invalid date and a
            // usage error.
            request.since = QDate::fromString(parser.value(QStringLiteral("since")), Qt::ISODate);
            if (!request.since->isValid())
                return usageError(QStringLiteral("--since needs a date as YYYY-MM-DD."));
        }
        const bool posOnly = parser.isSet(QStringLiteral("pos-only"));
        const bool batchOnly = parser.isSet(QStringLiteral("batch-only"));
        if (posOnly && batchOnly)
            return usageError(QStringLiteral("--pos-only and --batch-only exclude each other."));
        // With neither flag both files are written; --pos-only clears batch and --batch-only
        // clears pos.
        request.pos = !batchOnly;
        request.batch = !posOnly;
        int refusedCode = 0;
        const std::optional<CommandUser> user =
            CommandUser::check(home, userOf(parser), {kStockSection}, &refusedCode);
        if (!user)
            return refusedCode;
        // The whole link goes along, so the files hold only the user's linked items.
        request.link = user->link;
        return TransferCommands::exportEsl(home, request);
    }
    if (arguments.size() != 2)
        return usageError(QStringLiteral("Name the file to import."));
    // Checking a sheet writes nothing; importing needs what the stock window's import needs.
    const bool checkOnly = parser.isSet(QStringLiteral("check"));
    int refusedCode = 0;
    // Checking a sheet needs only the stock window section; a real import also needs the import
    // right.
    if (!CommandUser::check(home, userOf(parser),
                            checkOnly ? QStringList{kStockSection}
                                      : QStringList{kStockSection} + StockRight::kImport,
                            &refusedCode))
        return refusedCode;
    // userOf is asked again, so the user who passed the check is the one recorded on the items.
    if (command == QLatin1String("import-text"))
        return TransferCommands::importText(home, userOf(parser), arguments.at(1));
    // Anything reaching here that is not import-text is import-sheet, since main sends only these
    // three commands here.
    return TransferCommands::importSheet(home, userOf(parser), arguments.at(1), checkOnly);
}

} // namespace

int main(int argc, char *argv[]) {
    // Called first, before any command can create a file.
    PrivateFiles::restrictNewFiles();
    PrivateFiles::nameRuntimeFolder();
    // Listings paint text, which needs a GUI application; the tool never shows a window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // An explicit QT_QPA_PLATFORM is left alone; otherwise the offscreen platform set above lets
    // the application start without a display.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorvel-office-cli"));
    // Lives until main returns, so it spans the whole command.
    ConsoleWaitNotice waitNotice;

    QCommandLineParser parser;
    parser.addPositionalArgument(
        QStringLiteral("command"),
        QStringLiteral("init, stamps, report, import-text, import-sheet or export-esl"));
    // These descriptions are never printed, since --help prints kUsage; a new option needs an
    // entry both here and there.
    parser.addOptions({
        {QStringLiteral("home"), QStringLiteral("program folder"), QStringLiteral("DIR")},
        {QStringLiteral("server"), QStringLiteral("PostgreSQL server"), QStringLiteral("CONNINFO")},
        {QStringLiteral("admin-password"), QStringLiteral("ADMIN password"), QStringLiteral("PW")},
        {QStringLiteral("admin-password-stdin"), QStringLiteral("ADMIN password from stdin")},
        {QStringLiteral("server-password-stdin"), QStringLiteral("server password from stdin")},
        {QStringLiteral("user"), QStringLiteral("user of the listing"), QStringLiteral("CODE")},
        {QStringLiteral("demo"), QStringLiteral("add a demo chain")},
        {QStringLiteral("items"), QStringLiteral("demo stock items"), QStringLiteral("N")},
        {QStringLiteral("format"), QStringLiteral("report format"), QStringLiteral("FORMAT")},
        {QStringLiteral("out"), QStringLiteral("report file"), QStringLiteral("FILE")},
        {QStringLiteral("layout"), QStringLiteral("report layout"), QStringLiteral("N")},
        {QStringLiteral("filter"), QStringLiteral("stock listing range"), QStringLiteral("RANGE")},
        {QStringLiteral("sort"), QStringLiteral("stock listing order"), QStringLiteral("ORDER")},
        {QStringLiteral("group"), QStringLiteral("price grouping"), QStringLiteral("BY")},
        {QStringLiteral("level"), QStringLiteral("price level"), QStringLiteral("CODE")},
        {QStringLiteral("since"), QStringLiteral("changed since"), QStringLiteral("DATE")},
        {QStringLiteral("pos-only"), QStringLiteral("only the POS file")},
        {QStringLiteral("batch-only"), QStringLiteral("only the batch file")},
        {QStringLiteral("check"), QStringLiteral("check the rows only")},
        {{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("show this help")},
        {{QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("show the version")},
    });
    // parse rather than process, so an unknown option gives exit code 2 with this tool's usage
    // text rather than Qt's own handling.
    if (!parser.parse(QCoreApplication::arguments()))
        return usageError(parser.errorText());
    // Help and version are answered before the program folder is looked at, so they work without
    // an installation.
    if (parser.isSet(QStringLiteral("help"))) {
        std::printf("%s", kUsage);
        return 0;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        std::printf("quorvel-office-cli (Quorvel POS Office) %s\n", QUORVEL_VERSION);
        return 0;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return usageError(QStringLiteral("Name a command."));

    // --home wins; otherwise the folder is located from where the executable lives.
    const QString home = parser.isSet(QStringLiteral("home"))
                             ? parser.value(QStringLiteral("home"))
                             : locateProgramFolder(QCoreApplication::applicationDirPath());
    QString errorText;
    // Checked before every command, init included.
    if (!settingsFilesReadable(home, &errorText)) {
        ConsoleMessages().error(errorText);
        return 1;
    }
    const QString command = positional.first();
    if (command == QLatin1String("init"))
        return runInit(parser, home);
    if (command == QLatin1String("stamps"))
        return runStamps(home);
    if (command == QLatin1String("report"))
        return runReport(parser, home, positional);
    if (command == QLatin1String("import-text") || command == QLatin1String("import-sheet") ||
        command == QLatin1String("export-esl"))
        return runTransfer(parser, home, positional);
    // A command none of the branches above knows is a usage error.
    return usageError(QStringLiteral("Unknown command: %1").arg(command));
}
