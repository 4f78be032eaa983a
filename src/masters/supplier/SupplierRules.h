#pragma once

#include "data/SqlRunner.h"
#include "data/table/Table.h"

class MasterFile;

// The supplier file's own rules on top of the maintenance window's: a new supplier's defaults,
// the time of its last post, and the credit terms (MAS_TERMS) it keeps on the same connection,
// writable exactly when the suppliers are. Neither file is stamped for the terminals.
class SupplierRules {
public:
    static const QString kTermsCaption; // "Supplier->Terms Maintenance"

    // After the file is opened, so the terms follow its read-only state.
    SupplierRules(MasterFile &file, const QString &userCode);

    Table &terms() { return m_terms; }

private:
    bool stampUpdateTime(Table &supplier);
    void logTerm(const QString &action) const;

    MasterFile &m_file;
    QString m_userCode;
    SqlRunner m_sql;
    Table m_terms;
};
