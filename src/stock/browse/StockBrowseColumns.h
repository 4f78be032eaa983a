#pragma once

#include <QList>
#include <QString>

class IniFile;

// One column of the stock window's grid: what it shows, its entry in the grid's pop-up menu and
// the Setup.ini key of its visibility ([STOCK_MODULE_VISIBLE]) and place
// ([STOCK_MODULE_POSITION]).
struct StockBrowseColumn {
    QString caption;
    QString field;
    QString key;
    QString menuCaption;
    bool shownByDefault = true;
    int width = 10; // characters
};

// The user's choice of the grid's columns: which are shown and where, kept in Setup.ini.
class StockBrowseColumns {
public:
    // The seventeen columns in their default order.
    static const QList<StockBrowseColumn> &all();
    // The columns (indexes of all()) in the order of the pop-up menu: "Group" before
    // "Department", unlike the grid.
    static const QList<int> &menuOrder();

    struct Choice {
        QList<bool> shown;    // per column of all()
        QList<int> positions; // per column of all(): its place in the grid
    };
    static Choice read(const IniFile &setupIni);
    // Both write every column's value; the caller saves the file at once.
    static void writeShown(IniFile &setupIni, const QList<bool> &shown);
    static void writePositions(IniFile &setupIni, const QList<int> &positions);
};
