#include "masters/pricing/PricingMasters.h"

#include "columns/MAS_MEASUREMENT_LINK.h"
#include "data/master/CodeListFile.h"
#include "data/table/Table.h"
#include "masters/pricing/PricingWindows.h"

namespace {

const QStringList kDescriptions{CodeListColumns::M_DESC, CodeListColumns::M_ODESC};

MasterFileDefinition ownPage(MasterFileDefinition file) {
    file.editFields.clear();
    return file;
}

} // namespace

const MasterFileDefinition &PricingMasters::priceLevel() {
    static const MasterFileDefinition file = ownPage(codeListFile(
        PricingWindows::priceLevel(), QStringLiteral("CoPriceLevelDB"), kDescriptions));
    return file;
}

const MasterFileDefinition &PricingMasters::measurement() {
    static const MasterFileDefinition file = ownPage(codeListFile(
        PricingWindows::measurement(), QStringLiteral("CoMeasurementDB"), kDescriptions));
    return file;
}

MasterFileDefinition PricingMasters::measurementLink(const NumberPicture &quantity) {
    MasterFileDefinition file;
    file.caption = PricingWindows::measurement().caption + QStringLiteral("->Measurement Link");
    file.tableName = QStringLiteral("MAS_MEASUREMENT_LINK");
    file.connectionName = QStringLiteral("CoMeasurementLinkDB");
    file.keyField = MAS_MEASUREMENT_LINK::M_QTYCODE;
    file.logKey = [](const Table &link) {
        return QString::number(link.number(MAS_MEASUREMENT_LINK::M_QTY)) + QStringLiteral(" ") +
               link.text(MAS_MEASUREMENT_LINK::M_QTYCODE);
    };
    file.order = {MAS_MEASUREMENT_LINK::M_CODE, MAS_MEASUREMENT_LINK::M_QTYCODE};
    file.gridColumns = {
        {MAS_MEASUREMENT_LINK::M_QTY, QStringLiteral("Quantity"), 15, quantity.picture},
        {MAS_MEASUREMENT_LINK::M_QTYCODE, QStringLiteral("Measurement"), 72}};
    file.fileCode = PricingWindows::measurement().fileCode;
    return file;
}
