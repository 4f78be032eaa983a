#pragma once

#include "stock/transfer/SheetRow.h"

#include <QList>
#include <QSqlDatabase>

class Progress;

// The checks of a spreadsheet import, each row in file order: its result starts as "Pass" and
// each failing check replaces it, so the last one that fails is what the row shows.
class SheetCheck {
public:
    explicit SheetCheck(QSqlDatabase db) : m_db(db) {}

    // The checked rows; empty with *errorText when the database could not be asked.
    std::optional<QList<SheetRow>> check(const QList<QStringList> &cells, Progress &progress,
                                         QString *errorText);

    static int passes(const QList<SheetRow> &rows);

private:
    QSqlDatabase m_db;
};
