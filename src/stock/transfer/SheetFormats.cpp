#include "stock/transfer/SheetFormats.h"

#include <QFile>
#include <QTextStream>

#include <freexl.h>

namespace SheetFormats {

QString numberText(double value) {
    return QString::number(value, 'g', 15);
}

bool readXls(const QString &path, const RowSink &sink, QString *errorText) {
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
// quoted fields may hold separators, doubled quotes and line breaks.
bool readCsv(const QString &path, const RowSink &sink, QString *errorText) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *errorText = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    QTextStream in(&file);
    const QString text = in.readAll();
    const QString firstLine = text.section(u'\n', 0, 0);
    const QChar separator =
        firstLine.contains(u';') && !firstLine.contains(u',') ? QChar(u';') : QChar(u',');
    QStringList cells;
    QString cell;
    bool quoted = false;
    int rowNumber = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                cell += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == separator) {
            cells.append(cell);
            cell.clear();
        } else if (c == u'\n') {
            cells.append(cell);
            cell.clear();
            if (!sink(rowNumber++, cells))
                return true;
            cells.clear();
        } else if (c != u'\r') {
            cell += c;
        }
    }
    if (!cell.isEmpty() || !cells.isEmpty()) {
        cells.append(cell);
        sink(rowNumber, cells);
    }
    return true;
}

} // namespace SheetFormats
