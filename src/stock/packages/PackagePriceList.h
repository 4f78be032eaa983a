#pragma once

#include "stock/prices/PackagePrice.h"

#include <QSqlDatabase>
#include <QString>

// "Stock->Calculate The Package Price": a package's components priced at one price level.
struct PackagePriceComponent {
    QString pluCode; // "HM Plu Code"
    QString description;
    QString attribute;
    QString size;
    double qty = 0.0;
    PackagePriceLine line;
};

class PackagePriceList {
public:
    static const QString kNotAPackage; // "Not A Package Item !\r\nCalculate price denied."

    // Each component's unit price is its first price row on the level (0 when it has none).
    static QList<PackagePriceComponent> read(const QSqlDatabase &db, const QString &packageLinkId,
                                             const QString &level, const PricingSettings &settings);
};
