#pragma once

#include "stock/transfer/SheetRow.h"

#include <QDateTime>
#include <QString>

// The daily log of spreadsheet imports: Log/Excel_Log/yyyy/mmdd.txt in the program folder,
// its year folder made when missing, lines appended.
class ExcelImportLog {
public:
    ExcelImportLog(const QString &programFolder, const QDate &day);

    QString filePath() const { return m_filePath; }
    // An empty line, then the time and " EXCEL==" with the workbook read.
    bool workbookRead(const QDateTime &when, const QString &workbook);
    bool workbookNotOpened();
    // One padded line per work-list row, the rows of a batch added together once imported.
    bool rows(const QList<SheetRow> &rows);
    // A line of its own, after the rows.
    bool note(const QString &text) { return append(text); }
    // A line of "-" as long as the last row's line.
    bool close();

    static QString rowLine(const SheetRow &row);
    static const QString kOpenFailed; // "Create Excel OLE Object Fail!"

private:
    bool append(const QString &line);

    QString m_filePath;
    QString m_lastRowLine;
};
