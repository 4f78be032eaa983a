#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class IniFile;

// A Setup.ini switch that hides controls of the stock window's edit page: the key and the object
// names of the controls it hides.
struct HidingSwitch {
    QString key;
    QStringList controls;
};

// What the stock window itself reads from Setup.ini when it opens (the stock rules read theirs
// into StockSettings): which page it opens on, what the trimming search offers first, which
// commands and controls are shown.
struct StockWindowSettings {
    bool loadGrid = false;               // LOAD_STOCK_GRID "Y"
    QString defaultTrimSearch = "P";     // DEFAULT_TRIM_SEARCH: P, D, O, S, B or A
    bool showTextImport = false;         // SHOW_TEXT_IMPORT not "F"
    bool allowEditAttributeSize = false; // ALLOW_TO_EDIT_ATTR_SIZE FIELDS "T"
    bool salesTaxCodeLocked = false;     // PROCESSINGRULES_EDIT_SALES_TAXCODE "T"
    bool serialNumber = false;           // SERIAL_NUMBER "T"
    bool attributeSize = false;          // ATTRIBUTE_SIZE "T"
    bool allowMultipleTax = false;       // ALLOW_MULTIPLE_TAX not "N"
    bool purchaseWithPurchase = false;   // [POS] PURCHASE_WITH_PURCHASE "T"
    QStringList hiddenControls;          // what the DISABLE_... switches that are on hide

    static StockWindowSettings read(const IniFile &setupIni);

    // Every hiding switch with the controls it hides; the two offer switches together also
    // hide the first offer's discount and price.
    static const QList<HidingSwitch> &hidingSwitches();
    static const HidingSwitch kBothOfferSwitches;
    // The MAS_STOCK field the trimming search offers first for a DEFAULT_TRIM_SEARCH letter.
    static QString trimSearchField(const QString &letter);
};
