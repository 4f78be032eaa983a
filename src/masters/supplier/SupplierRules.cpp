/*
 * Adds supplier rules to the generic master file through table callbacks. A new supplier gets
 * zeroed ordering fields. Every post first stamps the database time into M_UPDATE, and if the time
 * can't be read the post is refused. The credit-terms table opens on the same connection with the
 * file's read-only state, sends post errors to the file's reporter, and logs each post and delete
 * under the terms caption.
 */
#include "masters/supplier/SupplierRules.h"

#include "columns/MAS_SUPPLIER.h"
#include "columns/MAS_TERMS.h"
#include "core/ActivityLog.h"
#include "data/DatabaseConnection.h"
#include "data/master/MasterFile.h"

const QString SupplierRules::kTermsCaption = QStringLiteral("Supplier->Terms Maintenance");

SupplierRules::SupplierRules(MasterFile &file, const QString &userCode)
    : m_file(file), m_userCode(userCode), m_sql(file.connection().database(), file.messages()),
      m_terms(file.connection(), QStringLiteral("MAS_TERMS")) {
    Table &suppliers = file.table();
    // M_UPDATE is read-only in the form, so the only value it gets is the stamp set just before a
    // post.
    suppliers.setFieldReadOnly(MAS_SUPPLIER::M_UPDATE, true);
    suppliers.onAfterInsert([](Table &supplier) {
        supplier.setValue(MAS_SUPPLIER::M_DAY, 0);
        // The creditor starts as null, not as an empty string or zero.
        supplier.setValue(MAS_SUPPLIER::M_CREDITOR, QVariant());
        supplier.setValue(MAS_SUPPLIER::M_LEADTIME, 0);
        supplier.setValue(MAS_SUPPLIER::M_ORDERFREQ, 0);
    });
    suppliers.onBeforePost([this](Table &supplier) { return stampUpdateTime(supplier); });

    m_terms.setOrder({MAS_TERMS::M_CODE});
    // The read-only state is read from the file here, once, so the file must already be open when
    // this object is built.
    m_terms.setReadOnly(file.isReadOnly());
    // Post errors on the terms table are handled the same way as errors on the supplier file
    // itself.
    m_terms.onPostError([this](Table &, DbErrorKind kind, const QString &text) {
        return MasterFile::reportPostError(m_file.messages(), kind, text);
    });
    m_terms.onPosted([this](Table &) { logTerm(QStringLiteral("Post")); });
    // Suppliers that name the term keep its code.
    m_terms.onBeforeDelete([this](Table &) {
        logTerm(QStringLiteral("Delete"));
        return true;
    });
    // The terms are opened now, so the maintenance dialog finds them ready.
    m_terms.open();
}

// The time of the post on the database's clock; a post whose time cannot be read is refused.
bool SupplierRules::stampUpdateTime(Table &supplier) {
    // The time comes from the database server, so every workstation writes times on one clock; an
    // invalid time means the query failed.
    const QDateTime now = m_sql.currentTime();
    if (!now.isValid())
        return false;
    // Field events on M_UPDATE are held until quiet goes out of scope, so stamping the time does
    // not set off handlers for that field.
    const Table::FieldEventSuspension quiet(supplier, {MAS_SUPPLIER::M_UPDATE});
    // If setValue fails, the post is refused.
    return supplier.setValue(MAS_SUPPLIER::M_UPDATE, now);
}

void SupplierRules::logTerm(const QString &action) const {
    // The entry names the current term's code, so the log shows which term was posted or deleted.
    writeActivityLog(ActivityLog::kRecord, m_userCode, kTermsCaption,
                     m_terms.text(MAS_TERMS::M_CODE), action);
}
