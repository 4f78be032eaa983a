/*
 * Builds the master-file definition of the voucher table for its maintenance window, choosing the
 * grid's columns from the voucher settings. readOnlyColumns() is shared. Here the grid marks those
 * columns read-only. VoucherRules also sets them read-only on the table and suspends their field
 * events while it fills a new voucher.
 */
#include "masters/voucher/VoucherMasters.h"

#include "columns/MAS_VOUCHER.h"
#include "masters/voucher/VoucherSettings.h"
#include "masters/voucher/VoucherStatus.h"
#include "masters/voucher/VoucherWindows.h"

namespace {

// Turns every VoucherStatus into a code and display-name pair for the Status column's choices.
QList<CodeName> statusChoices() {
    QList<CodeName> choices;
    for (const VoucherStatus &status : VoucherStatus::all())
        choices.append({status.code, status.text});
    return choices;
}

} // namespace

const QStringList &VoucherMasters::readOnlyColumns() {
    // Built once on the first call and returned by reference, so every caller sees the same list.
    static const QStringList columns{MAS_VOUCHER::M_USED_COUNT, MAS_VOUCHER::M_BALANCE_COUNT,
                                     MAS_VOUCHER::M_STORE};
    return columns;
}

MasterFileDefinition VoucherMasters::voucher(const VoucherSettings &settings) {
    MasterFileDefinition file = masterFileOf(VoucherWindows::voucher());
    file.connectionName = QStringLiteral("coVoucheSTK");
    file.keyField = MAS_VOUCHER::M_ID;
    file.order = {MAS_VOUCHER::M_ID};
    file.sortableColumns = {MAS_VOUCHER::M_ID, MAS_VOUCHER::M_REFERENCE};
    file.editInGrid = true;
    // Makes one grid column and marks it read-only when its field is in readOnlyColumns(). picture
    // is the display format, empty by default.
    const auto column = [](const QString &field, const QString &title, int width,
                           const QString &picture = {}) {
        return GridColumn{.field = field,
                          .title = title,
                          .width = width,
                          .picture = picture,
                          .readOnly = VoucherMasters::readOnlyColumns().contains(field)};
    };
    QList<GridColumn> columns{column(MAS_VOUCHER::M_ID, QStringLiteral("Voucher ID"), 20),
                              column(MAS_VOUCHER::M_REFERENCE, QStringLiteral("Reference"), 20)};
    // Amount appears only when settings.showsAmount(), and the three count columns only when
    // showsCounts(). The grid may therefore hold either, both or neither.
    if (settings.showsAmount())
        columns.append(
            column(MAS_VOUCHER::M_AMOUNT, QStringLiteral("Amount"), 10, QStringLiteral("#0.00")));
    if (settings.showsCounts()) {
        const QString whole = QStringLiteral("#0");
        columns.append(column(MAS_VOUCHER::M_TOTAL_COUNT, QStringLiteral("Total Count"), 8, whole));
        columns.append(column(MAS_VOUCHER::M_USED_COUNT, QStringLiteral("Used Count"), 8, whole));
        columns.append(column(MAS_VOUCHER::M_BALANCE_COUNT, QStringLiteral("Balance"), 8, whole));
    }
    // The expiry check flag is shown as a check box rather than as text.
    GridColumn check = column(MAS_VOUCHER::M_CHECK_EXPIRY, QStringLiteral("Check"), 5);
    check.checkBox = true;
    columns.append(check);
    columns.append(column(MAS_VOUCHER::M_DATE_EXPIRY, QStringLiteral("Expiry Date"), 11));
    GridColumn status = column(MAS_VOUCHER::M_STATUS, QStringLiteral("Status"), 11);
    // The Status column offers the status names for its stored codes.
    status.names = statusChoices();
    columns.append(status);
    columns.append(column(MAS_VOUCHER::M_STORE, QStringLiteral("Store Created"), 8));
    file.gridColumns = columns;
    file.lookupColumns = {{MAS_VOUCHER::M_ID, QStringLiteral("Voucher ID")},
                          {MAS_VOUCHER::M_REFERENCE, QStringLiteral("Reference")},
                          {MAS_VOUCHER::M_AMOUNT, QStringLiteral("Amount")},
                          {MAS_VOUCHER::M_TOTAL_COUNT, QStringLiteral("Total Count")}};
    // The fields listed for copying leave out M_ID, the used and balance counts, and M_STORE.
    file.copySet = {
        MAS_VOUCHER::M_AMOUNT,      MAS_VOUCHER::M_CHECK_EXPIRY, MAS_VOUCHER::M_DATE_CHANGE,
        MAS_VOUCHER::M_DATE_CREATE, MAS_VOUCHER::M_DATE_EXPIRY,  MAS_VOUCHER::M_LINKING,
        MAS_VOUCHER::M_REFERENCE,   MAS_VOUCHER::M_STATUS,       MAS_VOUCHER::M_TOTAL_COUNT};
    return file;
}
