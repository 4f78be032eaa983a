#include "stock/packages/PackagePriceList.h"

#include "data/SqlRunner.h"

#include <QSqlQuery>

const QString PackagePriceList::kNotAPackage =
    QStringLiteral("Not A Package Item !\r\nCalculate price denied.");

QList<PackagePriceComponent> PackagePriceList::read(const QSqlDatabase &db,
                                                    const QString &packageLinkId,
                                                    const QString &level,
                                                    const PricingSettings &settings) {
    SqlRunner sql(db);
    QList<PackagePriceComponent> components;
    QStringList componentLinkIds;
    sql.forEachRow(
        QStringLiteral(
            "SELECT H.M_HMPLUCODE, S.M_DESC, S.M_COLOR, S.M_SIZE, H.M_QTY, H.M_HMPLULINKID "
            "FROM MAS_STOCK_HM H LEFT JOIN MAS_STOCK S ON S.M_PLULINKID = H.M_HMPLULINKID "
            "WHERE H.M_PLULINKID = ? ORDER BY H.M_HMPLUCODE, H.M_HMLINKCODE"),
        {packageLinkId}, [&](const QSqlQuery &row) {
            components.append({row.value(0).toString(), row.value(1).toString(),
                               row.value(2).toString(), row.value(3).toString(),
                               row.value(4).toDouble()});
            componentLinkIds.append(row.value(5).toString());
        });
    for (int i = 0; i < components.size(); ++i) {
        const double levelPrice =
            sql.firstRow(QStringLiteral("SELECT M_PRICE FROM MAS_STOCK_PRICE WHERE M_PLULINKID = ? "
                                        "AND M_LEVEL = ? ORDER BY M_QTY, M_OFQTY"),
                         {componentLinkIds.at(i), level})
                .value(0)
                .toDouble();
        components[i].line = packagePriceLine(levelPrice, components[i].qty, settings);
    }
    return components;
}
