#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The readers of each workbook format behind SheetReader. Each hands the rows of the first
// worksheet to the sink in order, with their 1-based row numbers (rows the file leaves out are
// skipped), until the sink returns false; false with *errorText when the file cannot be read.
namespace SheetFormats {

using RowSink = std::function<bool(int rowNumber, const QStringList &cells)>;

bool readXlsx(const QString &path, const RowSink &sink, QString *errorText);
bool readOds(const QString &path, const RowSink &sink, QString *errorText);
bool readXls(const QString &path, const RowSink &sink, QString *errorText);
bool readCsv(const QString &path, const RowSink &sink, QString *errorText);

// A number cell as a spreadsheet program shows it in a text: no exponent for ordinary sizes,
// no trailing zeros.
QString numberText(double value);

} // namespace SheetFormats
