/*
 * Lists a package's components, each with the price it has at one level and a PackagePriceLine
 * computed from that price and its quantity. A single query reads all of them, sorted by component
 * PLU code and then link code.
 */
#include "stock/packages/PackagePriceList.h"

#include "data/SqlRunner.h"

#include <QSqlQuery>

const QString PackagePriceList::kNotAPackage =
    QStringLiteral("Not A Package Item !\r\nCalculate price denied.");

QList<PackagePriceComponent> PackagePriceList::read(const QSqlDatabase &db,
                                                    const QString &packageLinkId,
                                                    const QString &level,
                                                    const PricingSettings &settings) {
    // Bound values follow placeholder order: the level's placeholder sits in the sub-query, before
    // the package's placeholder in WHERE, so the level is passed first.
    QList<PackagePriceComponent> components;
    // One statement: each component with the price of its first row on the level.
    SqlRunner(db).forEachRow(
        QStringLiteral(
            "SELECT H.M_HMPLUCODE, S.M_DESC, S.M_COLOR, S.M_SIZE, H.M_QTY, "
            "(SELECT P.M_PRICE FROM MAS_STOCK_PRICE P WHERE P.M_PLULINKID = H.M_HMPLULINKID "
            "AND P.M_LEVEL = ? ORDER BY P.M_QTY, P.M_OFQTY LIMIT 1) "
            "FROM MAS_STOCK_HM H LEFT JOIN MAS_STOCK S ON S.M_PLULINKID = H.M_HMPLULINKID "
            "WHERE H.M_PLULINKID = ? ORDER BY H.M_HMPLUCODE, H.M_HMLINKCODE"),
        {level, packageLinkId}, [&](const QSqlQuery &row) {
            PackagePriceComponent component{row.value(0).toString(), row.value(1).toString(),
                                            row.value(2).toString(), row.value(3).toString(),
                                            row.value(4).toDouble()};
            // The sub-query sorts the level's rows by M_QTY and then M_OFQTY and takes the first,
            // so the lowest quantity break sets the price. A component with no row on the level
            // yields null, which reads as 0 here.
            component.line = packagePriceLine(row.value(5).toDouble(), component.qty, settings);
            components.append(component);
        });
    return components;
}
