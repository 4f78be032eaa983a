/*
 * Holds the three Table Records pages, each a database alias with the tables to count in order.
 * Also builds the count statement of a table and the text shown for a count. The positions of
 * pages and rows in this table are the indexes RecordCountJob reports in its signals. Reordering
 * entries therefore changes what those indexes refer to.
 */
#include "config/RecordCountPages.h"

#include "core/NumberFormat.h"

const QList<RecordCountPage> &recordCountPages() {
    // A function-local static is built once, on the first call, and C++ makes that initialisation
    // thread-safe, so the counting worker thread may safely be the first caller.
    static const QList<RecordCountPage> pages = {
        {QStringLiteral("   System   "),
         QStringLiteral("Calculate System Records"),
         QStringLiteral("Check System Records"),
         DatabaseAlias::QuorSys,
         {{QStringLiteral("MAS_REGION"), QStringLiteral("Region")},
          {QStringLiteral("MAS_STORETYPE"), QStringLiteral("Store Type")},
          {QStringLiteral("MAS_STORE"), QStringLiteral("Store")},
          {QStringLiteral("MAS_USERGROUP"), QStringLiteral("User Group")}}},
        {QStringLiteral("Application"),
         QStringLiteral("Calculate Application Records"),
         QStringLiteral("Check Application Records"),
         DatabaseAlias::QuorApp,
         {{QStringLiteral("MAS_WSCLASS"), QStringLiteral("Terminal Class")},
          {QStringLiteral("MAS_WORKSTATION"), QStringLiteral("Terminal")},
          {QStringLiteral("MAS_USER"), QStringLiteral("User")},
          {QStringLiteral("MAS_SHIFT"), QStringLiteral("Shift")},
          {QStringLiteral("MAS_PAYMENT"), QStringLiteral("Payment")},
          {QStringLiteral("MAS_DISCOUNT"), QStringLiteral("Discount")},
          {QStringLiteral("MAS_PREMIUM"), QStringLiteral("Premium")},
          {QStringLiteral("MAS_MONEYNOTE"), QStringLiteral("Money Note")},
          {QStringLiteral("MAS_EXCHANGE"), QStringLiteral("Foreign Rate")},
          {QStringLiteral("MAS_PRICELEVEL"), QStringLiteral("Price Level")},
          {QStringLiteral("MAS_SUPPLIER"), QStringLiteral("Supplier")},
          {QStringLiteral("MAS_BRAND"), QStringLiteral("Brand")},
          {QStringLiteral("MAS_CATEGORY"), QStringLiteral("Category")},
          {QStringLiteral("MAS_GROUP"), QStringLiteral("Group")},
          {QStringLiteral("MAS_DEPARTMENT"), QStringLiteral("Department")},
          {QStringLiteral("MAS_COLORSIZE"), QStringLiteral("Attribute & Size")},
          {QStringLiteral("MAS_MEASUREMENT"), QStringLiteral("Measurement")},
          {QStringLiteral("MAS_STOCK"), QStringLiteral("Stock")},
          {QStringLiteral("MAS_STOCK_PRICE"), QStringLiteral("Stock With Price")},
          {QStringLiteral("MAS_STOCK_SUPP"), QStringLiteral("Stock With Supplier Link")},
          {QStringLiteral("MAS_CLASS"), QStringLiteral("Customer Class")},
          {QStringLiteral("MAS_TYPE"), QStringLiteral("Customer Type")},
          {QStringLiteral("MAS_CUSTOMER"), QStringLiteral("Customer")}}},
        {QStringLiteral("    Stock    "),
         QStringLiteral("Calculate Stock Records"),
         QStringLiteral("Check Stock Records"),
         DatabaseAlias::QuorStk,
         {{QStringLiteral("POS_SALES"), QStringLiteral("Pos Sales Master")},
          {QStringLiteral("POS_SALESDTL"), QStringLiteral("Pos Sales Detail")},
          {QStringLiteral("SAL_CUSTOMER_BAL"), QStringLiteral("Customer Balancing")},
          {QStringLiteral("STK_MLEDGER"), QStringLiteral("Stock Master Ledger")},
          {QStringLiteral("STK_SLEDGER"), QStringLiteral("Stock Detail Ledger")},
          {QStringLiteral("STK_MOVEMENT"), QStringLiteral("MTD & YTD Stock Movement")}}},
    };
    // The reference stays valid for the rest of the program, since the list is never changed after
    // it is built.
    return pages;
}

// Every row of the table counts: a count over a column would pass over the rows where it is
// empty, and the tables of the chain's other programs hold columns the program never fills
// (the ledgers here have no S_ID at all).
QString recordCountQuery(const QString &table) {
    // The name is appended as it stands, unquoted: the Store row gives Select Count(*) From
    // MAS_STORE.
    return QStringLiteral("Select Count(*) From ") + table;
}

QString formatRecordCount(qint64 count) {
    // The count passes through double, which holds every whole number up to 2^53 exactly, so any
    // real row count keeps all its digits before formatNumber applies the pattern.
    return formatNumber(double(count), QStringLiteral("#,###,##0"));
}
