/*
 * Builds the file definitions of price levels, measurements and measurement links. The first two
 * come from the shared code-list definition with its edit fields removed. The measurement and link
 * grids take their titles from the language file.
 */
#include "masters/pricing/PricingMasters.h"

#include "columns/MAS_MEASUREMENT_LINK.h"
#include "core/IniFile.h"
#include "data/master/CodeListFile.h"
#include "data/table/Table.h"
#include "masters/pricing/PricingWindows.h"

namespace {

// Both code lists describe their records by these two description columns.
const QStringList kDescriptions{CodeListColumns::M_DESC, CodeListColumns::M_ODESC};

// Reads the key named after the field from [DBGRID]; a missing key leaves the English title.
QString gridTitle(const IniFile &languageFile, const QString &field, const QString &english) {
    return languageFile.value(QStringLiteral("DBGRID"), field, english);
}

// With no edit fields in the definition, the edit page comes from the window, which sets its own.
MasterFileDefinition ownPage(MasterFileDefinition file) {
    file.editFields.clear();
    return file;
}

} // namespace

const MasterFileDefinition &PricingMasters::priceLevel() {
    // Built once and kept for the life of the program, since it depends on no setting.
    static const MasterFileDefinition file = ownPage(codeListFile(
        PricingWindows::priceLevel(), QStringLiteral("CoPriceLevelDB"), kDescriptions));
    return file;
}

MasterFileDefinition PricingMasters::measurement(const IniFile &languageFile) {
    // Rebuilt on each call, because its titles depend on the language file passed in.
    MasterFileDefinition file = ownPage(codeListFile(
        PricingWindows::measurement(), QStringLiteral("CoMeasurementDB"), kDescriptions));
    for (GridColumn &column : file.gridColumns)
        column.title = gridTitle(languageFile, column.field, column.title);
    return file;
}

MasterFileDefinition PricingMasters::measurementLink(const NumberPicture &quantity,
                                                     const IniFile &languageFile) {
    MasterFileDefinition file;
    file.caption = PricingWindows::measurement().caption + QStringLiteral("->Measurement Link");
    file.tableName = QStringLiteral("MAS_MEASUREMENT_LINK");
    file.connectionName = QStringLiteral("CoMeasurementLinkDB");
    file.keyField = MAS_MEASUREMENT_LINK::M_QTYCODE;
    // A link of quantity 12 into code PCS is logged as "12 PCS".
    file.logKey = [](const Table &link) {
        return QString::number(link.number(MAS_MEASUREMENT_LINK::M_QTY)) + QStringLiteral(" ") +
               link.text(MAS_MEASUREMENT_LINK::M_QTYCODE);
    };
    // Rows are grouped under their measurement, then ordered by the code they convert into.
    file.order = {MAS_MEASUREMENT_LINK::M_CODE, MAS_MEASUREMENT_LINK::M_QTYCODE};
    file.gridColumns = {
        {MAS_MEASUREMENT_LINK::M_QTY,
         gridTitle(languageFile, MAS_MEASUREMENT_LINK::M_QTY, QStringLiteral("Quantity")), 15,
         quantity.picture},
        {MAS_MEASUREMENT_LINK::M_QTYCODE,
         gridTitle(languageFile, MAS_MEASUREMENT_LINK::M_QTYCODE, QStringLiteral("Measurement")),
         72}};
    file.fileCode = PricingWindows::measurement().fileCode;
    return file;
}
