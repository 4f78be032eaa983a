#pragma once

#include <QString>

class TfrmStock;

// The stock window's import and export commands: "Text File Import", "Excel Import" and
// "ESL File Export", registered with the stock window's tools at start-up.
class TransferStockTools {
public:
    static void registerAll();

    // The commands once the file is chosen; the openers ask for it.
    static void importTextFile(TfrmStock &stock, const QString &filePath);
    static void importSpreadsheet(TfrmStock &stock, const QString &filePath);
    static void exportShelfLabels(TfrmStock &stock);
};
