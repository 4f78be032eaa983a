#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The rows of a spreadsheet import: the first worksheet of a workbook (.xlsx, .ods, .xls) or a
// .csv file, every cell as text. Row 1 holds headings; rows 2, 3, ... are read until the first
// row whose first cell is empty, never beyond row 9999, each as its first `columns` cells
// (missing cells empty).
class SheetReader {
public:
    static constexpr int kLastRow = 9999;

    // Empty with *errorText when the file cannot be opened or read as a workbook.
    static std::optional<QList<QStringList>> read(const QString &path, int columns,
                                                  QString *errorText);
    // The file kinds read, for a file dialog's filter.
    static QString fileFilter();
};
