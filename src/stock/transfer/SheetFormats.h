#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The readers of each workbook format behind SheetReader. Each hands the rows of the first
// worksheet to the sink in order, with their 1-based row numbers (rows the file leaves out are
// skipped), until the sink returns false; false with *errorText when the file cannot be read.
namespace SheetFormats {

using RowSink = std::function<bool(int rowNumber, const QStringList &cells)>;

// Cells past this column are never needed.
constexpr int kMostColumns = 256;
// A spreadsheet program's own limit of a cell's text.
constexpr int kMostCellCharacters = 32767;
// The largest .xls file read: the library that reads them keeps the whole workbook in memory.
constexpr qint64 kMostXlsBytes = 32 * 1024 * 1024;

bool readXlsx(const QString &path, const RowSink &sink, QString *errorText);
bool readOds(const QString &path, const RowSink &sink, QString *errorText);
bool readXls(const QString &path, const RowSink &sink, QString *errorText);
bool readCsv(const QString &path, const RowSink &sink, QString *errorText);

// A number cell as a spreadsheet program shows it in a text, to fifteen significant digits,
// as a plain decimal number (never with an exponent, which an import would not take for a
// number), no trailing zeros.
QString numberText(double value);

} // namespace SheetFormats
