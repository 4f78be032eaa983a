/*
 * Picks a format reader by the file's suffix, ignoring case, and collects the data rows its sink
 * accepts, each cut or padded to the requested number of columns.
 */
#include "stock/transfer/SheetReader.h"

#include "stock/transfer/SheetFormats.h"

#include <QFileInfo>

std::optional<QList<QStringList>> SheetReader::read(const QString &path, int columns,
                                                    QString *errorText) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    using Reader = bool (*)(const QString &, const SheetFormats::RowSink &, QString *);
    Reader reader = nullptr;
    if (suffix == u"xlsx")
        reader = SheetFormats::readXlsx;
    else if (suffix == u"ods")
        reader = SheetFormats::readOds;
    else if (suffix == u"xls")
        reader = SheetFormats::readXls;
    else if (suffix == u"csv")
        reader = SheetFormats::readCsv;
    // An unknown suffix fails before the file is looked at.
    if (!reader) {
        *errorText = QStringLiteral("%1: not a workbook this program reads (%2).")
                         .arg(path, QStringLiteral(".xlsx, .ods, .xls, .csv"));
        return std::nullopt;
    }
    if (!QFileInfo(path).isFile()) {
        *errorText = QStringLiteral("%1: no such file.").arg(path);
        return std::nullopt;
    }
    QList<QStringList> rows;
    int expected = 2;
    const auto sink = [&](int rowNumber, const QStringList &cells) {
        if (rowNumber < expected)
            return true; // the headings
        // Reading ends at a skipped row number (the readers leave out rows the file does not
        // hold), past kLastRow, or at a first cell that is empty after trimming. E.g. rows 2, 3, 5
        // keep only 2 and 3.
        if (rowNumber > expected || rowNumber > kLastRow || cells.value(0).trimmed().isEmpty())
            return false;
        // E.g. with 18 columns, a 5-cell row gets 13 empty cells and a 20-cell row loses its last
        // two.
        QStringList row = cells.mid(0, columns);
        while (row.size() < columns)
            row.append(QString());
        rows.append(row);
        ++expected;
        return true;
    };
    if (!reader(path, sink, errorText))
        return std::nullopt;
    return rows;
}

QString SheetReader::fileFilter() {
    return QStringLiteral("Spreadsheet (*.xlsx *.xls *.ods *.csv);;Microsoft Excel Workbook "
                          "(*.xls);;Excel Workbook (*.xlsx);;OpenDocument Spreadsheet (*.ods);;"
                          "Comma-separated values (*.csv)");
}
