/*
 * Attaches the voucher file's rules to the maintenance window's table through its event hooks, and
 * owns the criteria filter. The constructor marks the read-only columns, registers the hooks and
 * resets the criteria to the database's today. m_idTyped links several hooks: a change to M_ID
 * sets it, and idIsNew checks for a duplicate only while it is set. A cancel or a finished post
 * clears it again.
 */
#include "masters/voucher/VoucherRules.h"

#include "columns/MAS_VOUCHER.h"
#include "core/Messages.h"
#include "data/DatabaseConnection.h"
#include "data/SqlRunner.h"
#include "data/master/MasterFile.h"
#include "masters/voucher/VoucherMasters.h"

const QString VoucherRules::kInsertDenied =
    QStringLiteral("Insert Denied!\n\r\n\rVoucher Filteration Found");
const QString VoucherRules::kIdExists = QStringLiteral("Found !\r\nVoucher ID already exist.");

VoucherRules::VoucherRules(MasterFile &file, const QString &storeCode)
    : m_file(file), m_storeCode(storeCode) {
    Table &table = file.table();
    for (const QString &field : VoucherMasters::readOnlyColumns())
        table.setFieldReadOnly(field, true);
    table.onBeforeInsert([this](Table &) {
        // New rows are refused while any criterion is ticked.
        if (!m_criteria.anyTicked())
            return true;
        m_file.messages().error(kInsertDenied);
        return false;
    });
    table.onAfterInsert([this](Table &voucher) { fillNewVoucher(voucher); });
    table.onBeforePost([this](Table &voucher) { return stampDates(voucher); });
    table.onAfterPost([this](Table &voucher) { return idIsNew(voucher); });
    table.onFieldChanged(MAS_VOUCHER::M_ID, [this](Table &, const QString &) { m_idTyped = true; });
    table.onAfterCancel([this](Table &) { m_idTyped = false; });
    table.onPosted([this](Table &) { m_idTyped = false; });
    table.onFieldChanged(MAS_VOUCHER::M_TOTAL_COUNT,
                         [this](Table &voucher, const QString &) { followTotal(voucher); });
    m_criteria.clear(today());
}

QDate VoucherRules::today() const {
    return SqlRunner(m_file.connection().database(), m_file.messages()).currentTime().date();
}

void VoucherRules::fillNewVoucher(Table &voucher) {
    // Field events of the read-only columns are suspended while the defaults are written, so
    // setting them triggers no field handlers.
    const Table::FieldEventSuspension quiet(voucher, VoucherMasters::readOnlyColumns());
    voucher.setValue(MAS_VOUCHER::M_DATE_EXPIRY, QDateTime(today(), QTime(0, 0)));
    voucher.setValue(MAS_VOUCHER::M_CHECK_EXPIRY, QStringLiteral("F"));
    voucher.setValue(MAS_VOUCHER::M_LINKING, QStringLiteral("F"));
    voucher.setValue(MAS_VOUCHER::M_STATUS, QStringLiteral("F"));
    voucher.setValue(MAS_VOUCHER::M_USED_COUNT, 0);
    // The balance starts at 0 and follows the total once M_TOTAL_COUNT is changed.
    voucher.setValue(MAS_VOUCHER::M_BALANCE_COUNT, 0);
    voucher.setValue(MAS_VOUCHER::M_STORE, m_storeCode);
}

bool VoucherRules::stampDates(Table &voucher) {
    const QDate date = today();
    // When the database clock cannot be read, the post is refused.
    if (!date.isValid())
        return false;
    const QDateTime midnight(date, QTime(0, 0));
    voucher.setValue(MAS_VOUCHER::M_DATE_CHANGE, midnight);
    // M_DATE_CREATE is set only on an insert's post, so edits keep their creation date.
    if (voucher.state() == Table::State::Insert)
        voucher.setValue(MAS_VOUCHER::M_DATE_CREATE, midnight);
    return true;
}

// In the post's transaction, once the row is written: a new voucher, or one given another ID,
// is refused when another voucher holds its ID. The table has no key the terminals would let it
// have, so saves of one ID wait for each other (PostgreSQL) and each sees the other's row.
bool VoucherRules::idIsNew(Table &voucher) {
    if (!m_idTyped)
        return true;
    const QString id = voucher.text(MAS_VOUCHER::M_ID);
    SqlRunner sql(voucher.database(), m_file.messages());
    // On PostgreSQL, a transaction-scoped advisory lock keyed on the ID text makes two saves of
    // one ID run one after the other.
    if (voucher.query().dialect() == SqlDialect::Postgres &&
        !sql.run(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(CAST(? AS TEXT)))"),
                 {QStringLiteral("MAS_VOUCHER ") + id}))
        return false;
    const SqlRow same =
        sql.firstRow(QStringLiteral("SELECT COUNT(*) FROM MAS_VOUCHER WHERE M_ID = ?"), {id});
    if (!same.ok)
        return false;
    // The row just written counts itself, so a count of 1 means no other voucher has the ID.
    if (same.value(0).toInt() <= 1)
        return true;
    m_file.messages().error(kIdExists);
    return false;
}

void VoucherRules::followTotal(Table &voucher) {
    // Events on M_BALANCE_COUNT are held while it is set, so writing it starts no further
    // handlers.
    const Table::FieldEventSuspension quiet(voucher, {MAS_VOUCHER::M_BALANCE_COUNT});
    voucher.setValue(MAS_VOUCHER::M_BALANCE_COUNT,
                     voucher.value(MAS_VOUCHER::M_TOTAL_COUNT).toInt() -
                         voucher.value(MAS_VOUCHER::M_USED_COUNT).toInt());
}

bool VoucherRules::applyFilter() {
    // A refused criteria panel leaves the current filter and criteria text as they were.
    if (const QString refusal = m_criteria.refusal(); !refusal.isEmpty()) {
        m_file.messages().error(refusal);
        return false;
    }
    m_file.table().setFilter(m_criteria.condition());
    m_criteriaText = m_criteria.criteriaText();
    return true;
}

void VoucherRules::clearFilter() {
    // The criteria are reset to the database's today before the list is widened again.
    m_criteria.clear(today());
    m_file.table().setFilter({});
    m_criteriaText.clear();
}
