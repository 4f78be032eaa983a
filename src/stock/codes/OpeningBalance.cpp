/*
 * Enters an item's opening stock for every store that has no STK_MOVEMENT row of it yet. open
 * builds the connection's temporary working list from the catalogue definition and fills it with
 * those stores at quantity 0; the user then types quantities into rows(). confirm posts any
 * pending edit, rereads the stores that have a quantity above 0 and still no movement, and asks
 * for serial numbers when tracking. Only then does writeAll insert each store's movement and
 * serial rows in one transaction on the quiet runner. Any failure rolls the whole write back, and
 * tellRolledBack logs it and tells the user.
 */
#include "stock/codes/OpeningBalance.h"
#include "data/ConnectionRecovery.h"

#include "columns/MAS_STOCK.h"
#include "columns/STK_MOVEMENT.h"
#include "columns/STK_MOVEMENT_SN.h"
#include "columns/TMP_OPEN_BALANCE.h"
#include "core/ActivityLog.h"
#include "core/Messages.h"
#include "data/DatabaseConnection.h"
#include "data/SchemaBuilder.h"
#include "data/TableCatalogue.h"
#include "data/table/Table.h"
#include "data/table/Transaction.h"
#include "stock/StockActivity.h"
#include "stock/StockFieldPictures.h"
#include "stock/prices/PriceRounding.h"

#include <QSqlError>
#include <QSqlQuery>

#include <cmath>

const QString OpeningBalance::kCaption = QStringLiteral("Stock->Opening Balance");
const QString OpeningBalance::kRollback = QStringLiteral("System Will Rollback Data");
const QString OpeningBalance::kDatabaseRollback = QStringLiteral("The database will be roll back.");
const QString OpeningBalance::kTooManySerials =
    QStringLiteral("Too Many Serial Numbers !\r\nWith S/N tracking a store opens with at most "
                   "100,000 units.");

namespace {

// kHeld below takes the store expression as %1 (s.M_CODE, w.S_STORE or a bound ?), and the item's
// link id is always its last bound value.
const QString kWorkingList = QStringLiteral("TMP_OPEN_BALANCE");
// A movement row of the item in the store: the store holds it already.
const QString kHeld = QStringLiteral("SELECT 1 FROM STK_MOVEMENT m WHERE m.S_STORE = %1 "
                                     "AND m.S_PLULINKID = ?");

} // namespace

OpeningBalance::OpeningBalance(const DatabaseConnection &connection, Messages &messages,
                               const PricingSettings &pricing, const QString &userCode)
    : m_messages(messages), m_pricing(pricing), m_userCode(userCode),
      m_sql(connection.database(), messages), m_quiet(connection.database()),
      m_dialect(connection.dialect()), m_rows(std::make_unique<Table>(connection, kWorkingList)) {
    // Only the quantity is left to type; open fills in the store and its description.
    m_rows->setOrder({TMP_OPEN_BALANCE::S_STORE});
    for (const QString &listed : {TMP_OPEN_BALANCE::S_STORE, TMP_OPEN_BALANCE::S_DESC})
        m_rows->setFieldReadOnly(listed, true);
    StockFieldPictures::roundTypedValues(*m_rows, m_pricing);
    m_rows->onPostError([this](Table &, DbErrorKind, const QString &text) {
        m_messages.error(text);
        return true;
    });
}

OpeningBalance::~OpeningBalance() = default;

// A temporary table shadows the shared one for this connection alone and goes with it.
bool OpeningBalance::createWorkingList() {
    // The columns are rebuilt from the catalogue definition in the connection's dialect. A key
    // column gives its name, its dialect type and NOT NULL. The last entry is PRIMARY KEY over the
    // key columns joined with commas.
    const TableDef &definition = *TableCatalogue::instance().table(kWorkingList);
    const SchemaBuilder schema(m_dialect, definition.alias);
    QStringList columns;
    for (const ColumnDef &column : definition.columns)
        columns.append(column.name + u' ' + schema.columnType(column) +
                       (definition.primaryKey.contains(column.name) ? QStringLiteral(" NOT NULL")
                                                                    : QString()));
    columns.append(QStringLiteral("PRIMARY KEY (%1)").arg(definition.primaryKey.join(u", ")));
    // The server prepares no schema changes; this one carries no value.
    QSqlQuery create(m_sql.database());
    // IF NOT EXISTS lets a second open on the same connection reuse the table, which open then
    // empties.
    if (create.exec(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS %1 (%2)")
                        .arg(kWorkingList, columns.join(u", "))))
        return true;
    m_messages.error(ConnectionRecovery::failureText(create.lastError()));
    return false;
}

bool OpeningBalance::open(const Table &item) {
    if (!createWorkingList() || !m_sql.run(QStringLiteral("DELETE FROM ") + kWorkingList))
        return false;
    // Each store enters at quantity 0 unless it already holds a movement row of the item; the link
    // id is the query's one bound value.
    const bool filled = m_sql.run(
        QStringLiteral("INSERT INTO %1 (S_STORE, S_DESC, S_QTY) SELECT s.M_CODE, s.M_DESC, 0 "
                       "FROM MAS_STORE s WHERE NOT EXISTS (%2)")
            .arg(kWorkingList, kHeld.arg(QStringLiteral("s.M_CODE"))),
        {item.value(MAS_STOCK::M_PLULINKID)});
    return filled && m_rows->open();
}

std::optional<QList<OpeningBalance::StoreOpening>> OpeningBalance::openings(const QString &linkId) {
    QList<StoreOpening> openings;
    const bool read = m_sql.forEachRow(
        QStringLiteral("SELECT w.S_STORE, w.S_QTY FROM %1 w WHERE w.S_QTY > 0 AND NOT EXISTS (%2) "
                       "ORDER BY w.S_STORE")
            .arg(kWorkingList, kHeld.arg(QStringLiteral("w.S_STORE"))),
        {linkId}, [&openings](const QSqlQuery &row) {
            // Serials stay empty here; confirm fills them.
            openings.append({row.value(0).toString(), row.value(1).toDouble(), {}});
        });
    if (!read)
        return std::nullopt;
    return openings;
}

// The serial numbers are asked for before anything is written: no store is held locked while the
// user types.
OpeningBalance::Outcome OpeningBalance::confirm(const Table &item, bool serialTracking,
                                                const SerialEntry &askSerials) {
    // A quantity still being typed is posted first so that the reread below sees it; a failed post
    // stops here.
    if (m_rows->isEditing() && !m_rows->post())
        return Outcome::Failed;
    std::optional<QList<StoreOpening>> stores = openings(item.text(MAS_STOCK::M_PLULINKID));
    if (!stores)
        return Outcome::Failed;
    if (serialTracking) {
        for (const StoreOpening &opening : std::as_const(*stores)) {
            // Every store is checked before any serial entry, so a refusal asks for nothing.
            // Example: 100000 units pass, 100000.5 pass too, and 100001 is refused.
            if (opening.qty >= kMostSerialNumbers + 1) {
                m_messages.error(kTooManySerials);
                return Outcome::Refused;
            }
        }
        for (StoreOpening &opening : *stores) {
            // Only whole units get serial numbers: a quantity of 2.5 asks for 2, and one of 0.5
            // asks for none but is still written.
            const int units = int(std::floor(opening.qty)); // within the bound checked above
            if (units <= 0)
                continue;
            // A cancelled entry returns before anything is written, so the stores whose serials
            // were already typed are dropped too.
            const std::optional<QStringList> serials = askSerials(opening.store, units);
            if (!serials) {
                m_messages.information(kRollback);
                return Outcome::Cancelled;
            }
            opening.serials = *serials;
        }
    }
    return writeAll(item, *stores) ? Outcome::Written : Outcome::Failed;
}

bool OpeningBalance::writeAll(const Table &item, const QList<StoreOpening> &openings) {
    // An invalid time stops the write before the transaction starts; today is that date at
    // midnight and dates the serial rows.
    const QDateTime now = m_sql.currentTime();
    if (!now.isValid())
        return false;
    const QDateTime today(now.date(), QTime(0, 0));
    Transaction transaction(m_quiet.database());
    for (const StoreOpening &opening : openings) {
        if (!writeStore(item, opening, now, today)) {
            // The error text is read before rolling back, so the message carries the failing
            // write's text.
            const QString text = m_quiet.lastErrorText();
            transaction.rollback();
            tellRolledBack(item, text);
            return false;
        }
    }
    // A failed commit is reported the same way as a failed write.
    if (transaction.commit())
        return true;
    tellRolledBack(item, transaction.errorText());
    return false;
}

bool OpeningBalance::writeStore(const Table &item, const StoreOpening &opening,
                                const QDateTime &now, const QDateTime &today) {
    const QString linkId = item.text(MAS_STOCK::M_PLULINKID);
    // Another workstation may have opened the store since the list was made.
    const SqlRow held = m_quiet.firstRow(kHeld.arg(QStringLiteral("?")), {opening.store, linkId});
    if (!held.ok)
        return false;
    if (held.found)
        return true;
    const int costDecimals = m_pricing.pictures.cost.decimals;
    // The average cost is the item's unit cost rounded to the cost picture's decimals, and the
    // value is that cost times the quantity, rounded again. Example: 1.25 for 3 units gives 3.75
    // before the second rounding.
    const double averageCost = roundByRule(item.number(MAS_STOCK::M_UNITCOST), costDecimals,
                                           RoundingRule::General, m_pricing);
    const double value =
        roundByRule(averageCost * opening.qty, costDecimals, RoundingRule::General, m_pricing);
    // The same quantity goes into S_BALANCE, S_OPENBAL and S_YOPENBAL, and the same value into
    // both opening cost columns, all stamped with now.
    const bool moved =
        m_quiet.insert(QStringLiteral("STK_MOVEMENT"),
                       {{STK_MOVEMENT::S_STORE, opening.store},
                        {STK_MOVEMENT::S_PLUCODE, item.value(MAS_STOCK::M_PLUCODE)},
                        {STK_MOVEMENT::S_LINKCODE, item.value(MAS_STOCK::M_LINKCODE)},
                        {STK_MOVEMENT::S_PLULINKID, linkId},
                        {STK_MOVEMENT::S_AVGCOST, averageCost},
                        {STK_MOVEMENT::S_BALANCE, opening.qty},
                        {STK_MOVEMENT::S_OPENBAL, opening.qty},
                        {STK_MOVEMENT::S_OPENBAL_COST, value},
                        {STK_MOVEMENT::S_YOPENBAL, opening.qty},
                        {STK_MOVEMENT::S_YOPENBAL_COST, value},
                        {STK_MOVEMENT::S_UPDATE, now}});
    if (!moved)
        return false;
    // One STK_MOVEMENT_SN row per serial, dated today; the first failed insert fails the store and
    // so the whole transaction.
    for (const QString &serial : opening.serials) {
        if (!m_quiet.insert(QStringLiteral("STK_MOVEMENT_SN"),
                            {{STK_MOVEMENT_SN::S_PLULINKID, linkId},
                             {STK_MOVEMENT_SN::S_SN, serial},
                             {STK_MOVEMENT_SN::S_STORE, opening.store},
                             {STK_MOVEMENT_SN::S_STATUS, QStringLiteral("F")},
                             {STK_MOVEMENT_SN::S_STORE_IN, opening.store},
                             {STK_MOVEMENT_SN::S_DATE_IN, today},
                             {STK_MOVEMENT_SN::S_REFNO_IN, QStringLiteral("000000000")},
                             {STK_MOVEMENT_SN::S_DOCUMENT_IN, QStringLiteral("B")},
                             {STK_MOVEMENT_SN::S_MODIFY_DATE, today}}))
            return false;
    }
    return true;
}

void OpeningBalance::tellRolledBack(const Table &item, const QString &text) {
    // The roll-back is logged before the user sees the engine's text followed by
    // kDatabaseRollback.
    writeActivityLog(ActivityLog::kRecord, m_userCode, kCaption, itemLogKey(item),
                     QStringLiteral("Roll Back"));
    m_messages.error(text + QStringLiteral("\r\n") + kDatabaseRollback);
}
