/*
 * Appends import records to one text file per day, whose path is fixed at construction from the
 * program folder and the day. Every append first makes the file's folder. A workbook starts with
 * an empty line and a time line, its rows add padded lines, and close draws dashes as long as the
 * last row's trimmed line.
 */
#include "stock/transfer/ExcelImportLog.h"

#include "core/TextHelpers.h"
#include "stock/transfer/SheetFormats.h"

#include <QDir>
#include <QFileInfo>

const QString ExcelImportLog::kOpenFailed = QStringLiteral("Create Excel OLE Object Fail!");

ExcelImportLog::ExcelImportLog(const QString &programFolder, const QDate &day)
    : m_filePath(programFolder + QStringLiteral("/Log/Excel_Log/") + day.toString(u"yyyy") + u'/' +
                 day.toString(u"MMdd") + QStringLiteral(".txt")) {}

bool ExcelImportLog::append(const QString &line) {
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    return appendTextLine(m_filePath, line);
}

bool ExcelImportLog::workbookRead(const QDateTime &when, const QString &workbook) {
    return append(QString()) &&
           append(when.toString(u"dd/MM/yyyy hh:mm:ss") + QStringLiteral(" EXCEL==") + workbook);
}

bool ExcelImportLog::workbookNotOpened() {
    return append(kOpenFailed);
}

QString ExcelImportLog::rowLine(const SheetRow &row) {
    const auto amount = [](const std::optional<double> &value) {
        // A missing amount still fills its column.
        return padLeft(value ? SheetFormats::numberText(*value) : QString(), 8, u' ');
    };
    const auto code = [](const QString &text) { return padLeft(text, 6, u'0'); };
    const QChar comma = u',';
    return padLeft(row.pluCode, 12, u'0') + comma + u'"' + padRight(row.description, 40, u' ') +
           u'"' + comma + padLeft(row.barcode, 16, u'0') + comma + amount(row.unitCost) + comma +
           code(row.group) + comma + code(row.department) + comma + code(row.category) + comma +
           code(row.brand) + comma + code(row.supplier) + comma + amount(row.price) + comma +
           row.log;
}

bool ExcelImportLog::rows(const QList<SheetRow> &rows) {
    // An empty batch writes nothing and leaves the last row line as it was.
    if (rows.isEmpty())
        return true;
    QStringList lines;
    lines.reserve(rows.size());
    for (const SheetRow &row : rows)
        lines.append(rowLine(row));
    m_lastRowLine = lines.last();
    return append(lines.join(u'\n'));
}

bool ExcelImportLog::close() {
    // If no rows were ever added, the length is zero, so an empty line is appended.
    return append(QString(m_lastRowLine.trimmed().size(), u'-'));
}
