#include "stock/transfer/SheetFormats.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTextStream>

#include <freexl.h>

namespace SheetFormats {

QString numberText(double value) {
    // Fifteen significant digits as the spreadsheet shows them, written out in full.
    const double shown = QString::number(value, 'g', 15).toDouble();
    return QString::number(shown, 'f', QLocale::FloatingPointShortest);
}

bool readXls(const QString &path, const RowSink &sink, QString *errorText) {
    // The library holds the whole workbook in memory, cells and strings; the file's size bounds
    // what that takes.
    if (QFileInfo(path).size() > kMostXlsBytes) {
        *errorText = QStringLiteral("%1: an .xls workbook of more than %2 MB is not read.")
                         .arg(path)
                         .arg(kMostXlsBytes / (1024 * 1024));
        return false;
    }
    const void *handle = nullptr;
    const QByteArray file = QFile::encodeName(path);
    if (freexl_open(file.constData(), &handle) != FREEXL_OK) {
        if (handle)
            freexl_close(handle);
        *errorText = QStringLiteral("%1: not a readable .xls workbook.").arg(path);
        return false;
    }
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK) {
        freexl_close(handle);
        *errorText = QStringLiteral("%1: the workbook has no worksheet.").arg(path);
        return false;
    }
    bool going = true;
    for (unsigned int row = 0; going && row < rows; ++row) {
        QStringList cells;
        for (unsigned short column = 0; column < columns; ++column) {
            FreeXL_CellValue cell;
            QString text;
            if (freexl_get_cell_value(handle, row, column, &cell) == FREEXL_OK) {
                switch (cell.type) {
                case FREEXL_CELL_INT:
                    text = QString::number(cell.value.int_value);
                    break;
                case FREEXL_CELL_DOUBLE:
                    text = numberText(cell.value.double_value);
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    text = QString::fromUtf8(cell.value.text_value);
                    break;
                default:
                    break;
                }
            }
            cells.append(text);
        }
        going = sink(int(row) + 1, cells);
    }
    freexl_close(handle);
    return true;
}

// RFC 4180: fields separated by "," (or by ";" when the first line holds ";" and no ","),
// quoted fields may hold separators, doubled quotes and line breaks. Read as it goes, never
// whole; columns past kMostColumns are left out, and a cell longer than a spreadsheet cell can
// be (a quote never closed) refuses the file.
bool readCsv(const QString &path, const RowSink &sink, QString *errorText) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *errorText = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    const QString firstLine = QString::fromUtf8(file.peek(1 << 16)).section(u'\n', 0, 0);
    const QChar separator =
        firstLine.contains(u';') && !firstLine.contains(u',') ? QChar(u';') : QChar(u',');
    QTextStream in(&file);
    QStringList cells;
    QString cell;
    bool quoted = false;
    bool afterQuote = false; // a quote inside a quoted field: its end or the first of two
    int rowNumber = 1;
    const auto endCell = [&] {
        if (cells.size() < kMostColumns)
            cells.append(cell);
        cell.clear();
    };
    while (!in.atEnd()) {
        const QString chunk = in.read(1 << 16);
        for (const QChar c : chunk) {
            if (afterQuote) {
                afterQuote = false;
                if (c == u'"') {
                    cell += u'"';
                    continue;
                }
                quoted = false;
            }
            if (quoted) {
                if (c == u'"')
                    afterQuote = true;
                else
                    cell += c;
            } else if (c == u'"') {
                quoted = true;
            } else if (c == separator) {
                endCell();
            } else if (c == u'\n') {
                endCell();
                if (!sink(rowNumber++, cells))
                    return true;
                cells.clear();
            } else if (c != u'\r') {
                cell += c;
            }
            if (cell.size() > kMostCellCharacters) {
                *errorText = QStringLiteral("%1: row %2 holds a cell longer than %3 characters.")
                                 .arg(path)
                                 .arg(rowNumber)
                                 .arg(kMostCellCharacters);
                return false;
            }
        }
    }
    if (!cell.isEmpty() || !cells.isEmpty()) {
        endCell();
        sink(rowNumber, cells);
    }
    return true;
}

} // namespace SheetFormats
