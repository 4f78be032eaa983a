#pragma once

#include <QSet>
#include <QString>

class IniFile;

// The Setup.ini keys the attribute-and-size windows and the side-setting dialogs read.
struct VariantSettings {
    bool barcodeWithoutDash = false; // [GENERAL] AS_WITH_NO_DESH "T"
    QSet<QString> disabled;          // the [GENERAL] DISABLE_... switches that are "T"
    bool pluWithPrice = false;       // [POS] PLU_WITH_PRICE "T"
    bool pluWithWeight = false;      // [POS] PLU_WITH_WEIGHT "T"

    bool isDisabled(const QString &key) const { return disabled.contains(key); }

    static VariantSettings read(const IniFile &setupIni);
};
