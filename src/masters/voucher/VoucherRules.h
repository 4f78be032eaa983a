#pragma once

#include "masters/voucher/VoucherFilter.h"

#include <QString>

class MasterFile;
class Table;

// The voucher file's own rules on top of the maintenance window's: a new voucher's defaults,
// no new voucher while criteria are ticked, no second voucher of an ID, the change and creation
// dates, the balance that follows the total, and the criteria filter with the text the listing
// prints.
class VoucherRules {
public:
    static const QString kInsertDenied; // "Insert Denied!\n\r\n\rVoucher Filteration Found"
    static const QString kIdExists;     // "Found !\r\nVoucher ID already exist."

    // storeCode: this installation's store, which creates the vouchers made here.
    VoucherRules(MasterFile &file, const QString &storeCode);

    // The criteria panel as it stands, ticked or not; applyFilter() narrows the list to it.
    VoucherFilter &criteria() { return m_criteria; }
    // Narrows the list to the ticked criteria and keeps their text for the listing; false
    // (with a message) when a ticked number input holds no number.
    bool applyFilter();
    // Unticks everything, shows every voucher again and forgets the criteria text.
    void clearFilter();
    QString criteriaText() const { return m_criteriaText; }

    // Today's date on the database's clock; invalid when it could not be read.
    QDate today() const;

private:
    void fillNewVoucher(Table &voucher);
    bool stampDates(Table &voucher);
    void followTotal(Table &voucher);
    bool idIsNew(Table &voucher);

    MasterFile &m_file;
    QString m_storeCode;
    VoucherFilter m_criteria;
    QString m_criteriaText;
    bool m_idTyped = false; // the record being edited was given an ID
};
