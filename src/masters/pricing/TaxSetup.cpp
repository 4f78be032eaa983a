/*
 * Defines the MAS_TAX file definitions for tax codes and POS tax slots, the code lists their grids
 * offer, and how a slot is packed into the status the terminals read. TaxCodeRules and
 * TaxSlotRules each filter the shared table to one group. Slots are created only through
 * createSlots, which lifts the insert refusal while it runs. Every slot post stamps the dates and
 * rebuilds the packed status from the row.
 */
#include "masters/pricing/TaxSetup.h"

#include "columns/MAS_TAX.h"
#include "core/Messages.h"
#include "core/NumberFormat.h"
#include "data/DatabaseConnection.h"
#include "data/SqlRunner.h"

using TaxSetup::kRatePicture;

namespace {

MasterFileDefinition taxFile(const QString &caption, const QString &connectionName) {
    MasterFileDefinition file;
    file.caption = caption;
    file.tableName = QStringLiteral("MAS_TAX");
    file.connectionName = connectionName;
    file.order = {MAS_TAX::M_CODE};
    return file;
}

// The group is bound as a parameter rather than written into the filter text.
BoundSql groupFilter(const QString &group) {
    return {QStringLiteral("M_TAX_GROUP = ?"), {group}};
}

} // namespace

MasterFileDefinition TaxSetup::taxCodes() {
    MasterFileDefinition file =
        taxFile(QStringLiteral("Tax Master Setup"), QStringLiteral("CoTaxMasterDB"));
    file.gridColumns = {{MAS_TAX::M_CODE, QStringLiteral("Tax Code"), 11},
                        {MAS_TAX::M_DESC, QStringLiteral("Name"), 99},
                        {MAS_TAX::M_RATE, QStringLiteral("Rate %"), 11, kRatePicture}};
    return file;
}

const QList<CodeName> &TaxSetup::roundMethods() {
    // The stored code is on the left and the shown name on the right; the slot grid offers these
    // for its round method column.
    static const QList<CodeName> names{{QStringLiteral("50"), QStringLiteral("Round OFF")},
                                       {QStringLiteral("90"), QStringLiteral("Round Up")},
                                       {QStringLiteral("00"), QStringLiteral("Cut OFF")}};
    return names;
}

const QList<CodeName> &TaxSetup::calculations() {
    static const QList<CodeName> names{{QStringLiteral("2"), QStringLiteral("Add On Tax")},
                                       {QStringLiteral("3"), QStringLiteral("Add In Tax")},
                                       {QStringLiteral("4"), QStringLiteral("Tax-On-Tax")}};
    return names;
}

const QList<CodeName> &TaxSetup::discountOrders() {
    // packedStatus counts only "1" (After) in either discount column.
    static const QList<CodeName> names{{QStringLiteral("0"), QStringLiteral("Before")},
                                       {QStringLiteral("1"), QStringLiteral("After")}};
    return names;
}

MasterFileDefinition TaxSetup::taxSlots() {
    MasterFileDefinition file =
        taxFile(QStringLiteral("POS Taxable Setup"), QStringLiteral("CoTaxableDB"));
    // S'pore Round stores "4" for Yes and "0" for No, and packedStatus copies that one character
    // into the status.
    file.gridColumns = {
        {MAS_TAX::M_CODE, QStringLiteral(" "), 7},
        {MAS_TAX::M_TAX_CODE, QStringLiteral("Tax Code"), 12},
        {MAS_TAX::M_DESC, QStringLiteral("Name"), 26},
        {MAS_TAX::M_RATE, QStringLiteral("Rate %"), 7, kRatePicture},
        {MAS_TAX::M_ROUND_METHOD, QStringLiteral("Round Method"), 15, {}, false, roundMethods()},
        {MAS_TAX::M_ROUND_SPORE,
         QStringLiteral("S'pore Round"),
         14,
         {},
         false,
         {{QStringLiteral("4"), QStringLiteral("Yes")},
          {QStringLiteral("0"), QStringLiteral("No")}}},
        {MAS_TAX::M_CALCULATION, QStringLiteral("Calculation"), 14, {}, false, calculations()},
        {MAS_TAX::M_PLU_DISCOUNT, QStringLiteral("PLU Disc."), 11, {}, false, discountOrders()},
        {MAS_TAX::M_SUBTOTAL_DISCOUNT,
         QStringLiteral("Subtotal Disc."),
         14,
         {},
         false,
         discountOrders()},
        {MAS_TAX::M_ACTIVE, QStringLiteral("Active"), 6, {}, true}};
    return file;
}

QString TaxSetup::packedStatus(const Table &slot) {
    const QVariant rate = slot.value(MAS_TAX::M_RATE);
    // A null rate packs as six zeros. A rate of 7.5 becomes 75000, which is padded to "075000".
    const QString rateDigits = rate.isNull()
                                   ? QStringLiteral("000000")
                                   : formatNumber(rate.toDouble() * 10000, QStringLiteral("#####0"))
                                         .rightJustified(6, u'0');
    const int plu = slot.text(MAS_TAX::M_PLU_DISCOUNT).trimmed() == QLatin1String("1") ? 1 : 0;
    // The discount digit adds 1 for a PLU discount taken after and 2 for a subtotal discount taken
    // after, so both after give 3 and both before give 0.
    const int subtotal =
        slot.text(MAS_TAX::M_SUBTOTAL_DISCOUNT).trimmed() == QLatin1String("1") ? 2 : 0;
    // With tax system "3", round method "50", S'pore "0", calculation "2", rate 7.5 and only the
    // PLU discount after, the parts join to "350020750001".
    const QString status =
        slot.text(MAS_TAX::M_TAX_SYSTEM).trimmed() + slot.text(MAS_TAX::M_ROUND_METHOD).trimmed() +
        slot.text(MAS_TAX::M_ROUND_SPORE).trimmed() + slot.text(MAS_TAX::M_CALCULATION).trimmed() +
        rateDigits + QString::number(plu + subtotal);
    // Those twelve characters are padded with eight "0" to "35002075000100000000"; anything longer
    // than 20 is cut.
    return status.trimmed().leftJustified(20, u'0', true);
}

// --- tax codes ------------------------------------------------------------------------------

TaxCodeRules::TaxCodeRules(MasterFile &file, const QString &group) : m_file(file) {
    Table &table = file.table();
    table.setFilter(groupFilter(group));
    table.onFieldChanged(MAS_TAX::M_CODE, [this, group](Table &code, const QString &) {
        // Only a change made while the row is being edited fills in the row.
        if (!code.isEditing())
            return;
        SqlRunner sql(m_file.connection().database(), m_file.messages());
        // The day is read through the file's connection. Both dates take it, so each change of the
        // code also resets the create date.
        const QDateTime day = sql.today();
        code.setValue(MAS_TAX::M_TAX_GROUP, group);
        // The tax code repeats the code, and takeRate finds a slot's sales code by matching this
        // M_CODE.
        code.setValue(MAS_TAX::M_TAX_CODE, code.value(MAS_TAX::M_CODE));
        code.setValue(MAS_TAX::M_DATE_CREATE, day);
        code.setValue(MAS_TAX::M_DATE_MODIFY, day);
    });
}

// --- slots ----------------------------------------------------------------------------------

const QString TaxSlotRules::kInsertDenied = QStringLiteral("Insert Error !\n\r\n\rInsert Denied.");
const QString TaxSlotRules::kDeleteDenied = QStringLiteral("Delete Error !\n\r\n\rDelete Denied.");

TaxSlotRules::TaxSlotRules(MasterFile &file) : m_file(file) {
    Table &table = file.table();
    // Only POS rows show, although MAS_TAX is shared with the tax codes.
    table.setFilter(groupFilter(TaxSetup::kSlotGroup));
    // The rate is never typed; takeRate fills it from the chosen sales code.
    table.setFieldReadOnly(MAS_TAX::M_RATE, true);
    table.onBeforeInsert([this](Table &) {
        // Only createSlots sets m_creating, so any other insert is refused with the message.
        if (m_creating)
            return true;
        m_file.messages().error(kInsertDenied);
        return false;
    });
    // The check refuses every delete.
    file.addDeleteCheck([this](Table &) {
        m_file.messages().error(kDeleteDenied);
        return false;
    });
    table.onFieldChanged(MAS_TAX::M_TAX_CODE, [this](Table &slot, const QString &) {
        if (slot.isEditing())
            takeRate(slot);
    });
    table.onBeforePost([this](Table &slot) { return datedAndPacked(slot); });
}

bool TaxSlotRules::createSlots() {
    Table &table = m_file.table();
    // Any POS row already present counts as the slots existing, so nothing is added.
    if (!table.isEmpty())
        return true;
    m_creating = true;
    bool created = true;
    // The loop stops at the first failed step, because created is tested before each pass and the
    // && chain stops at the first false. Slots posted before the failure stay posted.
    for (int n = 1; n <= 4 && created; ++n) {
        const QString number = QString::number(n);
        created = table.insert() &&
                  table.setValue(MAS_TAX::M_CODE, QStringLiteral("TAX") + number) &&
                  table.setValue(MAS_TAX::M_TAX_CODE, QStringLiteral("CODE ") + number) &&
                  table.setValue(MAS_TAX::M_DESC, QStringLiteral("Tax ") + number) &&
                  table.setValue(MAS_TAX::M_TAX_SYSTEM, QStringLiteral("3")) &&
                  table.setValue(MAS_TAX::M_TAX_GROUP, TaxSetup::kSlotGroup) &&
                  table.setValue(MAS_TAX::M_ROUND_METHOD, QStringLiteral("50")) &&
                  table.setValue(MAS_TAX::M_ROUND_SPORE, QStringLiteral("0")) &&
                  table.setValue(MAS_TAX::M_CALCULATION, QStringLiteral("2")) &&
                  table.setValue(MAS_TAX::M_PLU_DISCOUNT, QStringLiteral("0")) &&
                  table.setValue(MAS_TAX::M_SUBTOTAL_DISCOUNT, QStringLiteral("0")) &&
                  table.setValue(MAS_TAX::M_ACTIVE, QStringLiteral("F")) && table.post();
    }
    // Cleared on success and on failure alike, so later inserts are refused again.
    m_creating = false;
    // A failure between insert and post leaves the row in edit, and that row is dropped.
    if (!created && table.isEditing())
        table.cancel();
    // Returns to the first slot, whichever row the loop ended on.
    table.first();
    return created;
}

// The rate is the chosen sales code's; none found leaves it at 0.
void TaxSlotRules::takeRate(Table &slot) {
    SqlRunner sql(m_file.connection().database(), m_file.messages());
    // Only the sales group is searched, so a purchase code with the same code is never taken.
    const SqlRow found = sql.firstRow(
        QStringLiteral("SELECT M_DESC, M_RATE FROM MAS_TAX WHERE M_TAX_GROUP = ? AND M_CODE = ?"),
        {TaxSetup::kSalesGroup, slot.value(MAS_TAX::M_TAX_CODE)});
    // Events of the rate field are held while the rate is set and resume when quiet goes out of
    // scope.
    const Table::FieldEventSuspension quiet(slot, {MAS_TAX::M_RATE});
    slot.setValue(MAS_TAX::M_RATE, found.found ? found.value(1).toDouble() : 0.0);
}

bool TaxSlotRules::datedAndPacked(Table &slot) {
    SqlRunner sql(m_file.connection().database(), m_file.messages());
    const QDateTime day = sql.today();
    // An invalid day means none could be read; returning false stops the post.
    if (!day.isValid())
        return false;
    // The create date is set only for a new row, so edits keep the original date.
    if (slot.state() == Table::State::Insert)
        slot.setValue(MAS_TAX::M_DATE_CREATE, day);
    slot.setValue(MAS_TAX::M_DATE_MODIFY, day);
    slot.setValue(MAS_TAX::M_STATUS, TaxSetup::packedStatus(slot));
    return true;
}
