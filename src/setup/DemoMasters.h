#pragma once

#include <QSqlDatabase>
#include <QString>

struct DemoMastersResult {
    bool ok = true;
    QString errorText;
    int rowsAdded = 0;
};

// Writes the sample chain's masters (regions, store types, stores, price levels, taxes and POS
// tax slots, measurements, classification, suppliers and terms, terminals, tenders, shifts) in
// one transaction. A table that already holds rows is left alone, so a second run adds nothing.
class DemoMasters {
public:
    static DemoMastersResult install(QSqlDatabase db);
};
