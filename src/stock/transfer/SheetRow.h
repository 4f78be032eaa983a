#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// One row of a spreadsheet import as the work list keeps it: the 18 cells, numbers read, and
// the row's check result.
struct SheetRow {
    static constexpr int kColumns = 18;
    // The work list's widths: a longer cell is cut to its column's when the row is read.
    static constexpr int kPluCodeWidth = 15;
    static constexpr int kDescriptionWidth = 40;
    static constexpr int kBarcodeWidth = 40;
    static constexpr int kCodeWidth = 10; // the codes, the tax flags and codes

    int sheetRow = 0; // the row's number in the worksheet
    QString pluCode;
    QString description;
    QString barcode;
    std::optional<double> unitCost;
    QString group;
    QString department;
    QString category;
    QString brand;
    std::optional<double> price;
    QString supplier;
    std::array<QString, 4> posTaxes;
    QString taxCode;
    QString taxInclusive;
    std::optional<double> taxRate;
    std::optional<double> openingBalance;
    QString log; // "Pass" or the last check that failed
    // Why the first number cell that is no number is not one; empty when every one is. Such a
    // cell stops the whole import, whatever check the row shows last.
    QString numberError;

    bool passed() const { return log == kPass; }

    // The row as read: cells[0] is column 1; codes and numbers trimmed, texts as written, each
    // cut to its work-list column.
    static SheetRow fromCells(const QStringList &cells, int sheetRow);

    static const QString kPass;
};
