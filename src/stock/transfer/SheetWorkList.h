#pragma once

#include "stock/transfer/SheetRow.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

// The work list of a spreadsheet import: a local SQLite table in the program folder's
// Log/Temp, one file per workstation, made afresh for each import. "Data Detail" shows it and
// OK imports from it.
class SheetWorkList {
public:
    explicit SheetWorkList(const QString &programFolder);
    ~SheetWorkList();
    SheetWorkList(const SheetWorkList &) = delete;
    SheetWorkList &operator=(const SheetWorkList &) = delete;

    QString filePath() const { return m_filePath; }
    // Deletes any previous work list and writes the rows; false with errorText().
    bool create(const QList<SheetRow> &rows);
    // The rows in their order; empty with errorText() when they cannot be read.
    std::optional<QList<SheetRow>> rows();
    QString errorText() const { return m_errorText; }

    QSqlDatabase database() const;
    // The work list as the "Data Detail" grid shows it, its columns named by their captions.
    static QString gridSelect();
    // The grid's column of the check result.
    static constexpr int kLogColumn = 10;

    static const QString kTable;

private:
    bool fail(const QString &text);

    QString m_filePath;
    QString m_connection;
    QString m_errorText;
};
