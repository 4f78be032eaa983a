#include "shell/WindowCatalogue.h"

const QList<WindowEntry> &WindowCatalogue::entries() {
    static const QList<WindowEntry> windows{
        {2, QStringLiteral("REGION"), QStringLiteral("Region")},
        {3, QStringLiteral("STORET"), QStringLiteral("Store Type")},
        {4, QStringLiteral("STOREX"), QStringLiteral("Store")},
        {6, QStringLiteral("TERMCL"), QStringLiteral("Terminal Class")},
        {7, QStringLiteral("TERMIN"), QStringLiteral("Terminal")},
        {9, QStringLiteral("USERGR"), QStringLiteral("User Group")},
        {10, QStringLiteral("GROUPA"), QStringLiteral("Group Access")},
        {11, QStringLiteral("USERXX"), QStringLiteral("User")},
        {13, QStringLiteral("SHIFTX"), QStringLiteral("Shift")},
        {14, QStringLiteral("PAYMEN"), QStringLiteral("Payment")},
        {15, QStringLiteral("DISCOU"), QStringLiteral("Discount")},
        {16, QStringLiteral("PREMIU"), QStringLiteral("Premium")},
        {17, QStringLiteral("MONEYN"), QStringLiteral("Money Note")},
        {18, QStringLiteral("FOREIG"), QStringLiteral("Foreign Rate")},
        {20, QStringLiteral("PRICEL"), QStringLiteral("Price Level")},
        {21, QStringLiteral("SUPPLI"), QStringLiteral("Supplier")},
        {22, QStringLiteral("BRANDX"), QStringLiteral("Brand")},
        {23, QStringLiteral("CATEGO"), QStringLiteral("Category")},
        {24, QStringLiteral("GROUPX"), QStringLiteral("Group")},
        {25, QStringLiteral("DEPART"), QStringLiteral("Department")},
        {26, QStringLiteral("SIZEXX"), QStringLiteral("Attribute & Size")},
        {27, QStringLiteral("STOCKX"), QStringLiteral("Stock")},
        {43, QStringLiteral("MEASUR"), QStringLiteral("Measurement")},
        {52, QStringLiteral("PROMON"), QStringLiteral("Promotion Menu")},
        {54, QStringLiteral("VOCHER"), QStringLiteral("Voucher Maintenance")},
    };
    return windows;
}

const WindowEntry *WindowCatalogue::find(int windowNumber) {
    for (const WindowEntry &entry : entries()) {
        if (entry.number == windowNumber)
            return &entry;
    }
    return nullptr;
}
