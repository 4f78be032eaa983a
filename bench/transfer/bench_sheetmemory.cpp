// Measures the peak memory of reading hostile workbooks for a spreadsheet import:
//   - a "shared-string bomb": a small .xlsx whose shared strings unpack to 400 MB, as millions
//     of short strings and as one string;
//   - a full sheet of 1,048,576 rows of 18 cells (the import reads its first 9,999 rows).
// Each file is read in a process of its own, whose peak resident size is reported: by
// `quorvel-office-cli import-sheet --check` when --cli and --home name the tool and a store,
// else by this program reading the rows as the import does (--read FILE).
// Usage:
//   bench_sheetmemory --folder DIR [--cli PATH --home DIR]
// Measured (2 shared cores, SQLite store), peak resident MB of `import-sheet --check`:
//   400 MB of short shared strings (1.2 MB file): 75, refused (the part holds over 32 MB);
//   one shared string of 400 MB (0.4 MB file): 94, refused;
//   1,048,576 rows (58 MB file): 56, 9,998 rows checked in 1.7 s.
// Reading alone (--read): 63, 82 and 31. Before the bound, 1.26 GB and 1.07 GB were reported.
#include "stock/transfer/SheetReader.h"
#include "stock/transfer/SheetRow.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <minizip/zip.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A zip member written in pieces, so that writing a large one takes no memory.
class ZipWriter {
public:
    explicit ZipWriter(const QString &path)
        : m_zip(zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE)) {}
    ~ZipWriter() { zipClose(m_zip, nullptr); }
    void begin(const char *name) {
        zipOpenNewFileInZip64(m_zip, name, nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                              Z_BEST_COMPRESSION, 1);
    }
    void write(const QByteArray &data) {
        zipWriteInFileInZip(m_zip, data.constData(), unsigned(data.size()));
    }
    void end() { zipCloseFileInZip(m_zip); }
    void member(const char *name, const QByteArray &data) {
        begin(name);
        write(data);
        end();
    }

private:
    zipFile m_zip;
};

void workbookParts(ZipWriter &zip) {
    zip.member("[Content_Types].xml",
               "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/"
               "2006/content-types\"/>");
    zip.member("xl/workbook.xml",
               "<?xml version=\"1.0\"?><workbook><sheets><sheet name=\"Items\" sheetId=\"1\" "
               "r:id=\"rId1\"/></sheets></workbook>");
    zip.member("xl/_rels/workbook.xml.rels",
               "<?xml version=\"1.0\"?><Relationships><Relationship Id=\"rId1\" "
               "Target=\"worksheets/sheet1.xml\"/></Relationships>");
}

QByteArray row(int r) {
    QByteArray cells = "<row r=\"" + QByteArray::number(r) + "\">";
    for (int c = 0; c < 18; ++c) {
        const QByteArray ref = QByteArray(1, char('A' + c)) + QByteArray::number(r);
        if (c == 3 || c == 8 || c >= 16)
            cells += "<c r=\"" + ref + "\"><v>" + QByteArray::number(r % 97 + c) + "</v></c>";
        else
            cells += "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" +
                     (r == 1 ? QByteArray("Heading") : "R" + QByteArray::number(r)) +
                     "</t></is></c>";
    }
    return cells + "</row>";
}

// A sheet of a few rows, with shared strings of `bytes` unpacked: many short ones, or one.
void writeBomb(const QString &path, qint64 bytes, bool oneString) {
    ZipWriter zip(path);
    workbookParts(zip);
    zip.begin("xl/sharedStrings.xml");
    zip.write("<?xml version=\"1.0\"?><sst>");
    const QByteArray piece =
        oneString ? QByteArray(1 << 20, 'A')
                  : QByteArray("<si><t>AAAAAAAAAAAAAAAAAAAAAAAAA</t></si>").repeated(1 << 14);
    if (oneString)
        zip.write("<si><t>");
    for (qint64 written = 0; written < bytes; written += piece.size())
        zip.write(piece);
    zip.write(oneString ? "</t></si></sst>" : "</sst>");
    zip.end();
    QByteArray sheet = "<?xml version=\"1.0\"?><worksheet><sheetData>";
    for (int r = 1; r <= 10; ++r)
        sheet += row(r);
    zip.member("xl/worksheets/sheet1.xml", sheet + "</sheetData></worksheet>");
}

void writeFullSheet(const QString &path) {
    ZipWriter zip(path);
    workbookParts(zip);
    zip.begin("xl/worksheets/sheet1.xml");
    zip.write("<?xml version=\"1.0\"?><worksheet><sheetData>");
    QByteArray rows;
    for (int r = 1; r <= 1048576; ++r) {
        rows += row(r);
        if (rows.size() > (1 << 20)) {
            zip.write(rows);
            rows.clear();
        }
    }
    zip.write(rows + "</sheetData></worksheet>");
    zip.end();
}

// Runs the command in a process of its own: its peak resident size in MB and its exit code.
std::pair<double, int> peakOf(const QStringList &command) {
    const pid_t child = fork();
    if (child == 0) {
        std::vector<QByteArray> bytes;
        for (const QString &argument : command)
            bytes.push_back(QFile::encodeName(argument));
        std::vector<char *> argv;
        for (QByteArray &argument : bytes)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        freopen("/dev/null", "w", stdout);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return {usage.ru_maxrss / 1024.0, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({{"folder", "where the workbooks are written", "DIR"},
                       {"cli", "quorvel-office-cli", "PATH"},
                       {"home", "the store of --cli", "DIR"},
                       {"read", "read one workbook as the import does", "FILE"}});
    parser.process(app);
    if (parser.isSet("read")) {
        QString error;
        const auto rows = SheetReader::read(parser.value("read"), SheetRow::kColumns, &error);
        std::fprintf(stderr, "%s\n",
                     rows ? qPrintable(QString::number(rows->size()) + " rows")
                          : qPrintable(error));
        return rows ? 0 : 1;
    }
    const QString folder = parser.value("folder");
    if (folder.isEmpty()) {
        std::fprintf(stderr, "bench_sheetmemory --folder DIR [--cli PATH --home DIR]\n");
        return 2;
    }
    const QList<std::pair<QString, std::function<void(const QString &)>>> files = {
        {"bomb-short-strings.xlsx",
         [](const QString &path) { writeBomb(path, 400LL << 20, false); }},
        {"bomb-one-string.xlsx", [](const QString &path) { writeBomb(path, 400LL << 20, true); }},
        {"sheet-1048576-rows.xlsx", writeFullSheet}};
    std::printf("%-26s %10s %12s %10s %5s\n", "workbook", "file KB", "peak MB", "seconds", "exit");
    for (const auto &[name, write] : files) {
        const QString path = folder + u'/' + name;
        if (!QFile::exists(path))
            write(path);
        const QStringList command =
            parser.isSet("cli")
                ? QStringList{parser.value("cli"), "import-sheet", path,
                              "--check",           "--home",       parser.value("home")}
                : QStringList{QCoreApplication::applicationFilePath(), "--read", path};
        QElapsedTimer timer;
        timer.start();
        const auto [peak, exitCode] = peakOf(command);
        std::printf("%-26s %10lld %12.1f %10.2f %5d\n", qPrintable(name), QFile(path).size() / 1024,
                    peak, timer.nsecsElapsed() / 1e9, exitCode);
    }
    return 0;
}
