/*
 * Turns the DemoCatalogue lists into rows for each master table and writes them inside one set-up
 * transaction, in the order masterTables lists the tables. A table that already holds any row is
 * skipped as a whole, so only empty tables are filled and a second run adds nothing; rowsAdded
 * counts the rows of the tables actually written. The first failure, a failed commit included,
 * rolls everything back and reports rowsAdded as zero, with the error text led by the table's name
 * unless the commit itself failed.
 */
#include "setup/DemoMasters.h"

#include "columns/MAS_BRAND.h"
#include "columns/MAS_CATEGORY.h"
#include "columns/MAS_MEASUREMENT_LINK.h"
#include "columns/MAS_PAYMENT.h"
#include "columns/MAS_PRICELEVEL.h"
#include "columns/MAS_SHIFT.h"
#include "columns/MAS_STORE.h"
#include "columns/MAS_SUPPLIER.h"
#include "columns/MAS_TAX.h"
#include "columns/MAS_TERMS.h"
#include "columns/MAS_WORKSTATION.h"
#include "data/SetUpTransaction.h"
#include "data/TableRows.h"
#include "data/master/CodeList.h"
#include "setup/DemoCatalogue.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

using namespace DemoCatalogue;

namespace {

// Catalogue strings are read as UTF-8.
QString text(const char *value) {
    return QString::fromUtf8(value);
}
// Flags are stored as the one-letter texts T and F.
QString flag(bool value) {
    return value ? QStringLiteral("T") : QStringLiteral("F");
}

// Serves every master that has only a code and a description, under the shared CodeListColumns
// names; the rows keep the catalogue's order.
TableRows codeList(const QString &table, std::span<const CodeName> entries) {
    TableRows master{table, {CodeListColumns::M_CODE, CodeListColumns::M_DESC}, {}};
    for (const CodeName &entry : entries)
        master.rows.append({text(entry.code), text(entry.name)});
    return master;
}

TableRows storeRows() {
    TableRows master{QStringLiteral("MAS_STORE"),
                     {MAS_STORE::M_CODE, MAS_STORE::M_DESC, MAS_STORE::M_SHORTDESC,
                      MAS_STORE::M_ADDR1, MAS_STORE::M_ADDR2, MAS_STORE::M_ADDR3,
                      MAS_STORE::M_POSTCODE, MAS_STORE::M_TEL, MAS_STORE::M_FAX, MAS_STORE::M_PTC,
                      MAS_STORE::M_EMAIL, MAS_STORE::M_REGION, MAS_STORE::M_TYPE,
                      MAS_STORE::M_DEFAULTPRICE, MAS_STORE::M_DEFAULT, MAS_STORE::M_FORECAST_AMT},
                     {}};
    // One row per catalogue store, M_DEFAULT taken from isDefault and the forecast amount starting
    // at 0.0.
    for (const Store &store : stores())
        master.rows.append({text(store.code), text(store.name), text(store.shortName),
                            text(store.address1), text(store.address2), text(store.address3),
                            text(store.postcode), text(store.telephone), text(store.fax),
                            text(store.contact), text(store.email), text(store.region),
                            text(store.type), text(store.priceLevel), flag(store.isDefault), 0.0});
    return master;
}

TableRows priceLevelRows() {
    TableRows master{QStringLiteral("MAS_PRICELEVEL"),
                     {MAS_PRICELEVEL::M_CODE, MAS_PRICELEVEL::M_DESC, MAS_PRICELEVEL::M_AUTO_ADD},
                     {}};
    for (const PriceLevel &level : priceLevels())
        master.rows.append({text(level.code), text(level.name), flag(level.autoAdd)});
    return master;
}

// The packed status of a POS tax slot: tax system, round method, S'pore round, calculation,
// rate x 10000 in six digits and the discount-order digit, padded with "0" to 20 characters.
QString posSlotStatus(const QString &taxSystem, const QString &roundMethod,
                      const QString &sporeRound, const QString &calculation, double rate) {
    // Slot 1 as taxRows builds it, with a rate of, say, 7.0 per cent, gives 3, 50, 0 and 3, then
    // 70000 padded to 070000, then 0: twelve characters, 350030700000, which leftJustified pads
    // with zeros to 3500307 followed by thirteen zeros; an unassigned slot with calculation 2 and
    // rate 0 becomes 35002 followed by fifteen zeros.
    const QString packed = taxSystem + roundMethod + sporeRound + calculation +
                           QString::number(qRound64(rate * 10000)).rightJustified(6, u'0') +
                           QStringLiteral("0");
    return packed.leftJustified(20, u'0', true);
}

// Each catalogue tax is stored with its code as both M_CODE and M_TAX_CODE and its rate turned
// from basis points into per cent, so 700 becomes 7.0; the POS columns stay null for these rows.
TableRows taxRows(const QDateTime &today) {
    TableRows master{QStringLiteral("MAS_TAX"),
                     {MAS_TAX::M_CODE, MAS_TAX::M_DESC, MAS_TAX::M_TAX_GROUP, MAS_TAX::M_TAX_CODE,
                      MAS_TAX::M_RATE, MAS_TAX::M_ACTIVE, MAS_TAX::M_DATE_CREATE,
                      MAS_TAX::M_DATE_MODIFY, MAS_TAX::M_TAX_SYSTEM, MAS_TAX::M_ROUND_METHOD,
                      MAS_TAX::M_ROUND_SPORE, MAS_TAX::M_CALCULATION, MAS_TAX::M_PLU_DISCOUNT,
                      MAS_TAX::M_SUBTOTAL_DISCOUNT, MAS_TAX::M_STATUS},
                     {}};
    for (const Tax &tax : taxes())
        master.rows.append({text(tax.code), text(tax.name), text(tax.group), text(tax.code),
                            tax.rateBasisPoints / 100.0, flag(true), today, today, QVariant(),
                            QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                            QVariant()});
    // Slot 1 charges the standard sales tax inside the shelf price; the others stay as the
    // POS tax window first creates them: unassigned and inactive.
    const QString taxSystem = QStringLiteral("3");
    const QString roundOff = QStringLiteral("50");
    const QString noSporeRound = QStringLiteral("0");
    const QString before = QStringLiteral("0");
    for (int slot = 1; slot <= 4; ++slot) {
        const bool charged = slot == 1;
        const QString calculation = charged ? QStringLiteral("3") : QStringLiteral("2");
        // An unassigned slot stores a null M_RATE but packs a rate of 0 into its status.
        const double rate = charged ? posTax().rateBasisPoints / 100.0 : 0.0;
        // Slot codes run TAX1 to TAX4 in the POS group; only slot 1 takes posTax's name and code
        // and is flagged active.
        master.rows.append({QStringLiteral("TAX%1").arg(slot),
                            charged ? text(posTax().name) : QStringLiteral("Tax %1").arg(slot),
                            QStringLiteral("POS"),
                            charged ? text(posTax().code) : QStringLiteral("CODE %1").arg(slot),
                            charged ? QVariant(rate) : QVariant(), flag(charged), today, today,
                            taxSystem, roundOff, noSporeRound, calculation, before, before,
                            posSlotStatus(taxSystem, roundOff, noSporeRound, calculation, rate)});
    }
    return master;
}

TableRows measurementLinkRows() {
    TableRows master{QStringLiteral("MAS_MEASUREMENT_LINK"),
                     {MAS_MEASUREMENT_LINK::M_CODE, MAS_MEASUREMENT_LINK::M_QTY,
                      MAS_MEASUREMENT_LINK::M_QTYCODE},
                     {}};
    // One row per catalogue link: its code, the quantity as a double, and the measurement code it
    // leads into.
    for (const MeasurementLink &link : measurementLinks())
        master.rows.append({text(link.code), link.quantity, text(link.into)});
    return master;
}

TableRows categoryRows() {
    TableRows master{
        QStringLiteral("MAS_CATEGORY"), {MAS_CATEGORY::M_CODE, MAS_CATEGORY::M_DESC}, {}};
    for (const Category &category : categories())
        master.rows.append({text(category.code), text(category.name)});
    return master;
}

TableRows brandRows() {
    TableRows master{QStringLiteral("MAS_BRAND"), {MAS_BRAND::M_CODE, MAS_BRAND::M_DESC}, {}};
    for (const Brand &brand : brands())
        master.rows.append({text(brand.code), text(brand.name)});
    return master;
}

TableRows termsRows() {
    TableRows master{
        QStringLiteral("MAS_TERMS"), {MAS_TERMS::M_CODE, MAS_TERMS::M_DESC, MAS_TERMS::M_DAY}, {}};
    for (const Terms &entry : terms())
        master.rows.append({text(entry.code), text(entry.name), entry.days});
    return master;
}

TableRows supplierRows(const QDateTime &now) {
    TableRows master{QStringLiteral("MAS_SUPPLIER"),
                     {MAS_SUPPLIER::M_CODE, MAS_SUPPLIER::M_DESC, MAS_SUPPLIER::M_SHORTDESC,
                      MAS_SUPPLIER::M_PTC, MAS_SUPPLIER::M_ADDR1, MAS_SUPPLIER::M_ADDR2,
                      MAS_SUPPLIER::M_ADDR3, MAS_SUPPLIER::M_POSTCODE, MAS_SUPPLIER::M_TEL,
                      MAS_SUPPLIER::M_TERMS, MAS_SUPPLIER::M_DAY, MAS_SUPPLIER::M_CREDITOR,
                      MAS_SUPPLIER::M_LEADTIME, MAS_SUPPLIER::M_ORDERFREQ,
                      MAS_SUPPLIER::M_CONS_RATE, MAS_SUPPLIER::M_UPDATE},
                     {}};
    // After its catalogue fields every supplier gets the same fixed figures: an empty M_CREDITOR,
    // lead time 3, order frequency 7, M_CONS_RATE 0 and the time of the run.
    for (const Supplier &supplier : suppliers())
        master.rows.append({text(supplier.code), text(supplier.name), text(supplier.shortName),
                            text(supplier.contact), text(supplier.address1),
                            text(supplier.address2), text(supplier.address3),
                            text(supplier.postcode), text(supplier.telephone), text(supplier.terms),
                            supplier.termDays, QString(), 3.0, 7.0, 0.0, now});
    return master;
}

// Two counters in every store: a cashier counter and an express lane.
TableRows terminalRows() {
    TableRows master{QStringLiteral("MAS_WORKSTATION"),
                     {MAS_WORKSTATION::M_STORE, MAS_WORKSTATION::M_CODE, MAS_WORKSTATION::M_DESC,
                      MAS_WORKSTATION::M_WSCLASS, MAS_WORKSTATION::M_WSTYPE,
                      MAS_WORKSTATION::M_CONNECT, MAS_WORKSTATION::M_POINT,
                      MAS_WORKSTATION::M_POINTAMT},
                     {}};
    // Counters 1 and 2 take the first and second terminal classes, so terminalClasses must hold at
    // least two entries; their codes are zero-padded, POS01 and POS02, and repeat in every store.
    for (const Store &store : stores()) {
        for (int counter = 1; counter <= 2; ++counter)
            master.rows.append({text(store.code),
                                QStringLiteral("POS%1").arg(counter, 2, 10, QLatin1Char('0')),
                                QStringLiteral("Counter %1").arg(counter),
                                text(terminalClasses()[counter - 1].code), QStringLiteral("C"),
                                flag(false), 0.0, 0.0});
    }
    return master;
}

TableRows tenderRows() {
    TableRows master{QStringLiteral("MAS_PAYMENT"),
                     {MAS_PAYMENT::M_CODE, MAS_PAYMENT::M_DESC, MAS_PAYMENT::M_PAYTYPE,
                      MAS_PAYMENT::M_DEFAULT, MAS_PAYMENT::M_SEQNO, MAS_PAYMENT::M_DRAWER,
                      MAS_PAYMENT::M_POINT, MAS_PAYMENT::M_GLCODE, MAS_PAYMENT::M_REMARK1,
                      MAS_PAYMENT::M_REMARK2, MAS_PAYMENT::M_REMARK3, MAS_PAYMENT::M_REMARK4,
                      MAS_PAYMENT::M_REMARK5, MAS_PAYMENT::M_ROUND, MAS_PAYMENT::M_ROUND_METHOD,
                      MAS_PAYMENT::M_ROUND_AMT},
                     {}};
    // M_SEQNO numbers the tenders 1, 2, 3 and on in catalogue order.
    int sequence = 0;
    // A rounding tender rounds to 0.05 while the others leave that amount null; M_POINT and the
    // five remark flags are always F.
    for (const Tender &tender : tenders())
        master.rows.append({text(tender.code), text(tender.name), text(tender.payType),
                            flag(tender.isDefault), ++sequence, flag(tender.drawer), flag(false),
                            QString(), flag(false), flag(false), flag(false), flag(false),
                            flag(false), flag(tender.rounding), QStringLiteral("N"),
                            tender.rounding ? QVariant(0.05) : QVariant()});
    return master;
}

TableRows shiftRows() {
    TableRows master{
        QStringLiteral("MAS_SHIFT"),
        {MAS_SHIFT::M_CODE, MAS_SHIFT::M_DESC, MAS_SHIFT::M_STARTTIME, MAS_SHIFT::M_ENDTIME},
        {}};
    // Shift times go through timeOfDay, so only the hour counts: a shift from 8 to 16 stores 08:00
    // and 16:00 on the zero day.
    for (const Shift &shift : shifts())
        master.rows.append({text(shift.code), text(shift.name), timeOfDay(shift.startHour),
                            timeOfDay(shift.endHour)});
    return master;
}

QList<TableRows> masterTables() {
    // now stamps the suppliers' updates, while today, the current date at midnight, dates the tax
    // rows.
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    return {codeList(QStringLiteral("MAS_REGION"), regions()),
            codeList(QStringLiteral("MAS_STORETYPE"), storeTypes()),
            storeRows(),
            priceLevelRows(),
            taxRows(today),
            codeList(QStringLiteral("MAS_MEASUREMENT"), measurements()),
            measurementLinkRows(),
            codeList(QStringLiteral("MAS_DEPARTMENT"), departments()),
            categoryRows(),
            codeList(QStringLiteral("MAS_GROUP"), groups()),
            brandRows(),
            termsRows(),
            supplierRows(now),
            codeList(QStringLiteral("MAS_WSCLASS"), terminalClasses()),
            terminalRows(),
            tenderRows(),
            shiftRows(),
            codeList(QStringLiteral("MAS_PROMOTION_TYPE"), promotionTypes())};
}

// False only when the query fails, and then *exists is left untouched; LIMIT 1 keeps the check to
// one row whatever the table's size.
bool hasRows(QSqlQuery &query, const QString &table, bool *exists) {
    if (!query.exec(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(table)))
        return false;
    *exists = query.next();
    return true;
}

} // namespace

DemoMastersResult DemoMasters::install(QSqlDatabase db) {
    DemoMastersResult result;
    // The helper's error text is kept and no table is touched.
    if (!beginSetUpTransaction(db, &result.errorText)) {
        result.ok = false;
        return result;
    }
    QSqlQuery query(db);
    // masterTables builds every row before the first check, those of tables that will be skipped
    // included.
    for (const TableRows &master : masterTables()) {
        bool filled = false;
        // The insert runs only for an empty table; either failure stops the loop with the table's
        // name before the driver's message.
        if (!hasRows(query, master.table, &filled) ||
            (!filled && !insertTableRows(query, master))) {
            result.ok = false;
            result.errorText = master.table + QStringLiteral(": ") + query.lastError().text();
            break;
        }
        if (!filled)
            result.rowsAdded += int(master.rows.size());
    }
    // Commit is tried only when every table succeeded.
    if (result.ok && !db.commit()) {
        result.ok = false;
        result.errorText = db.lastError().text();
    }
    // Covers a failed commit too; rowsAdded drops to zero because the rollback removed those rows.
    if (!result.ok) {
        db.rollback();
        result.rowsAdded = 0;
    }
    return result;
}
