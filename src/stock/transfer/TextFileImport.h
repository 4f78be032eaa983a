#pragma once

#include "stock/transfer/StockImportTarget.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

class Progress;

// What a text import did: the items it created and edited, and why it stopped early.
struct TextImportOutcome {
    qint64 newRecords = 0;
    qint64 editedRecords = 0;
    bool finished = false; // every line was imported
    bool cancelled = false;
    QString errorText; // the line that stopped it and why
    QString encoding;  // the file's, as it was read
    // Lines with more than 37 fields, whose extra fields were not read: how many, and the
    // first few of them.
    qint64 linesWithExtraFields = 0;
    QList<qint64> firstLinesWithExtraFields;

    // "Text Import Done !" with the counts and the encoding the file was read in, and a warning
    // naming the lines with more fields than the import reads.
    QString closingText() const;
    QString extraFieldsWarning() const;

    // The lines with extra fields the warning names; it counts the others.
    static constexpr int kLinesNamed = 10;
};

// The stock text import: each line of a "|"-separated file creates or updates its item (key:
// PLU code "-" link code), the item's single-unit price row at the default store's price level
// and its additional barcode. A line is all or nothing; lines are written in transactions of
// many lines, so the import runs near the database's own speed; it stops at the first line that
// cannot be imported, and the lines before it stay. The file is read as it goes, never whole.
class TextFileImport {
public:
    TextFileImport(QSqlDatabase db, const StockImportTarget &target);

    TextImportOutcome run(const QString &filePath, Progress &progress);

    // Lines per transaction.
    static constexpr int kBatchLines = 500;

private:
    QSqlDatabase m_db;
    StockImportTarget m_target;
};
