#include "setup/InstallationRows.h"

#include "data/SetUpTransaction.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <iterator>

namespace {

const QString kFamily = QStringLiteral("FM");
const QString kAdmin = QStringLiteral("ADMIN");
const QString kAdminCaption = QStringLiteral("Administrator");

struct MenuSection {
    const char *code;
    const char *caption;
    int icon;
};

// A tree node's icon number is also its window number: the sections take the numbers no window
// uses, so opening a section node opens nothing.
const MenuSection kSections[] = {
    {"SS", "Store Setup", 1},      {"TS", "Terminal Setting", 5}, {"SL", "Security Level", 8},
    {"PM", "POS Maintenance", 12}, {"DE", "Data Entry", 19},
};

struct MenuEntry {
    const char *section;
    const char *accessCode;
    const char *caption;
    int windowNumber;
};

// Placed and ordered as the rights editor groups the same windows.
const MenuEntry kEntries[] = {
    {"SS", "REGION", "Region", 2},
    {"SS", "STORET", "Store Type", 3},
    {"SS", "STOREX", "Store", 4},
    {"TS", "TERMCL", "Terminal Class", 6},
    {"TS", "TERMIN", "Terminal", 7},
    {"SL", "USERGR", "User Group", 9},
    {"SL", "GROUPA", "Group Access", 10},
    {"SL", "USERXX", "User", 11},
    {"PM", "SHIFTX", "Shift", 13},
    {"PM", "PAYMEN", "Payment", 14},
    {"PM", "DISCOU", "Discount", 15},
    {"PM", "PREMIU", "Premium", 16},
    {"PM", "MONEYN", "Money Note", 17},
    {"PM", "FOREIG", "Foreign Rate", 18},
    {"DE", "PRICEL", "Price Level", 20},
    {"DE", "SUPPLI", "Supplier", 21},
    {"DE", "BRANDX", "Brand", 22},
    {"DE", "CATEGO", "Category", 23},
    {"DE", "GROUPX", "Group", 24},
    {"DE", "DEPART", "Department", 25},
    {"DE", "SIZEXX", "Attribute & Size", 26},
    {"DE", "MEASUR", "Measurement", 43},
    {"DE", "STOCKX", "Stock", 27},
    {"DE", "PROMON", "Promotion Menu", 52},
    {"DE", "VOCHER", "Voucher Maintenance", 54},
};

struct AccessRight {
    const char *page;    // M_TYPE1
    const char *subPage; // M_TYPE2; null on a page without inner pages
    const char *code;
    const char *caption;
};

// Every right the rights editor offers, page by page in display order. The pages of this
// program's own menu use the family and section codes of the tree.
const AccessRight kRights[] = {
    // All Sharing / Main Office / Stock Inventory
    {"AS", "MS", "OTOOLS", "All - Configure Tools"},
    // All Sharing / Main Office / Stock Inventory / Office Reporter
    {"AS", "MR", "SDESIG", "All - Report Designer"},
    // Main Office / Store Setup
    {"FM", "SS", "REGION", "Region"},
    {"FM", "SS", "STORET", "Store Type"},
    {"FM", "SS", "STOREX", "Store"},
    // Main Office / Terminal Setting
    {"FM", "TS", "TERMCL", "Terminal Class"},
    {"FM", "TS", "TERMIN", "Terminal"},
    // Main Office / Security Level
    {"FM", "SL", "USERGR", "User Group"},
    {"FM", "SL", "GROUPA", "Group Access"},
    {"FM", "SL", "USERXX", "User"},
    // Main Office / POS Maintenance
    {"FM", "PM", "SHIFTX", "Shift"},
    {"FM", "PM", "PAYMEN", "Payment"},
    {"FM", "PM", "DISCOU", "Discount"},
    {"FM", "PM", "PREMIU", "Premium"},
    {"FM", "PM", "MONEYN", "Money Note"},
    {"FM", "PM", "FOREIG", "Foreign Rate"},
    // Main Office / Data Entry
    {"FM", "DE", "PRICEL", "Price Level"},
    {"FM", "DE", "SUPPLI", "Supplier"},
    {"FM", "DE", "BRANDX", "Brand"},
    {"FM", "DE", "CATEGO", "Category"},
    {"FM", "DE", "GROUPX", "Group"},
    {"FM", "DE", "DEPART", "Department"},
    {"FM", "DE", "SIZEXX", "Attribute & Size"},
    {"FM", "DE", "MEASUR", "Measurement"},
    {"FM", "DE", "STOCKX", "Stock"},
    {"FM", "DE", "STKINF", "Stock : Information"},
    {"FM", "DE", "STKPRI", "Stock : Price Level"},
    {"FM", "DE", "STKSUP", "Stock : Supplier Link"},
    {"FM", "DE", "STKPWP", "Stock : Purchase With Purchase"},
    {"FM", "DE", "STKBAL", "Stock : Opening Balance"},
    {"FM", "DE", "DELCPL", "Stock : Delete Cost/Price Log"},
    {"FM", "DE", "CHGPRI", "Stock : Allow To Change Price"},
    {"FM", "DE", "CHGCST", "Stock : Allow To Change Unit Cost"},
    {"FM", "DE", "PROMON", "Promotion"},
    {"FM", "DE", "TAXSYS", "Tax System"},
    {"FM", "DE", "SURVEY", "Survey Maintenance"},
    {"FM", "DE", "VOCHER", "Voucher"},
    // Main Office / Others
    {"FM", "OT", "CHGMAS", "Allow To Change All Maintenance Files"},
    {"FM", "OT", "DELMAS", "Allow To Delete All Maintenance Files"},
    {"FM", "OT", "NOTMEM", "Not Allow To Search Membership"},
    {"FM", "OT", "NOTDEB", "Not Allow To Search Debtor "},
    // Stock Inventory / Stock AR Entry
    {"SI", "AR", "QUOTAT", "Quotation"},
    {"SI", "AR", "SALESO", "Sales Order"},
    {"SI", "AR", "DELIVE", "Delivery Order"},
    // Stock Inventory / Stock AP Entry
    {"SI", "AP", "PURCHA", "Purchase Order"},
    {"SI", "AP", "RECEIV", "Receiving"},
    {"SI", "AP", "ADJUST", "Adjustment"},
    {"SI", "AP", "RETURN", "Return Outwards"},
    {"SI", "AP", "TRFOUT", "Transfer Out"},
    {"SI", "AP", "PRODUC", "Stock Production"},
    {"SI", "AP", "STOCKT", "Stock Take"},
    {"SI", "AP", "PREPAR", "Preparation"},
    {"SI", "AP", "INVCST", "Cost Adjustable (PO & Receiving)"},
    // Stock Inventory / Period Processing
    {"SI", "PP", "MONTHP", "Month End Processing"},
    {"SI", "PP", "YEARPR", "Year End Processing"},
    // Stock Inventory / Sales Posting
    {"SI", "SP", "POSPST", "Sales Updating"},
    // Stock Inventory / Others
    {"SI", "OT", "PRUNPS", "Can Print Un-Posted Document"},
    {"SI", "OT", "HOLDDC", "Allow To [Hold] Document"},
    {"SI", "OT", "POSTDC", "Allow To [Post] Document"},
    {"SI", "OT", "CANCDC", "Allow To [Cancel] Document"},
    // Office Reporter / Stock Journals
    {"OR", "SJ", "QUOJOU", "Quotation Journal"},
    {"OR", "SJ", "SALJOU", "Sales Order Journal"},
    {"OR", "SJ", "DELJOU", "Delivery Order Journal"},
    {"OR", "SJ", "DLVPLU", "Sales/Delivery Report By PLU"},
    {"OR", "SJ", "DLVCUS", "Sales/Delivery Report By Customer"},
    {"OR", "SJ", "PURJOU", "Purchase Order Journal"},
    {"OR", "SJ", "RECJOU", "Stock Receiving Journal"},
    {"OR", "SJ", "ADJJOU", "Stock Adjustment Journal"},
    {"OR", "SJ", "RETJOU", "Return Outwards Journal"},
    {"OR", "SJ", "TRFJOU", "Stock Transfer Journal"},
    {"OR", "SJ", "PROJOU", "Stock Production Journal"},
    {"OR", "SJ", "TAKJOU", "Stock Take Journal"},
    {"OR", "SJ", "HOLJOU", "Hold Journal"},
    {"OR", "SJ", "LOCJOU", "Lock Journal"},
    {"OR", "SJ", "OSQJOU", "Outstanding Quotation Journal"},
    {"OR", "SJ", "OSSJOU", "Outstanding Sales Order Journal"},
    {"OR", "SJ", "OSPJOU", "Outstanding Purchase Order"},
    {"OR", "SJ", "DLVFOC", "Sales/Delivery Report By Foc PLU"},
    {"OR", "SJ", "DLVCON", "AR Consolidate Sales Analysis"},
    {"OR", "SJ", "DLVANA", "AR Sales Analysis By PLU"},
    {"OR", "SJ", "DLVANS", "AR Sales Analysis Summary By PLU"},
    {"OR", "SJ", "DLVWHO", "Whole Sales Analysis By PLU"},
    // Office Reporter / Stock Analysis
    {"OR", "SA", "BALANA", "Stock Balance Report"},
    {"OR", "SA", "MBAANA", "Stock Balance Report - Multi Store"},
    {"OR", "SA", "ABAANA", "Stock Balance Report - Attribute & Size"},
    {"OR", "SA", "ORDANA", "Stock Reorder Report"},
    {"OR", "SA", "ALEANA", "Stock Alert Report"},
    {"OR", "SA", "MOVANA", "Stock Movement Report"},
    {"OR", "SA", "FSMOVE", "Stock Fast & Slow Moving Report"},
    {"OR", "SA", "LEDANA", "Stock Ledger Report"},
    {"OR", "SA", "PURANA", "Stock Purchase Latest Information"},
    {"OR", "SA", "AREANA", "Stock Area Status Report"},
    {"OR", "SA", "SUPANA", "Latest Supplier Stock Report"},
    {"OR", "SA", "TAKANA", "Stock Take Listing"},
    {"OR", "SA", "VARANA", "Stock Take Variance Report"},
    {"OR", "SA", "WRIOFF", "Stock Take Write Off Report"},
    {"OR", "SA", "SALBAL", "Daily Sales And Stock Balance Report"},
    {"OR", "SA", "STKREC", "Daily Stock Receive Report"},
    // Office Reporter / Screen Enquiry
    {"OR", "SE", "ARESCR", "Stock Area/Status Enquiry"},
    {"OR", "SE", "PERSCR", "Stock Area Performance Enquiry"},
    {"OR", "SE", "TURSCR", "Stock Area Turn Over Enquiry"},
    {"OR", "SE", "SALSCR", "Stock Area Sales Enquiry"},
    {"OR", "SE", "MOVSCR", "Stock Movement Enquiry"},
    {"OR", "SE", "CARSCR", "Stock Card Information Enquiry"},
    {"OR", "SE", "RECSCR", "Stock Receive History Enquiry"},
    {"OR", "SE", "PURSCR", "Supplier Purchase History Enquiry"},
    {"OR", "SE", "MSNSCR", "Serial Number Enquiry"},
    // Office Reporter / Miscellaneous
    {"OR", "MI", "INAMIS", "Inactive Stock Listing"},
    {"OR", "MI", "EXPMIS", "Stock Expire Listing"},
    {"OR", "MI", "OFFMIS", "Stock On Offer Listing"},
    {"OR", "MI", "PKGMIS", "Stock Package Listing"},
    {"OR", "MI", "DBLPLU", "Double Plu Code / Barcode / ALU Listing"},
    {"OR", "MI", "COSTOV", "Cost Over Price Listing"},
    {"OR", "MI", "COSTNG", "Negative Cost Listing"},
    {"OR", "MI", "PWLOGB", "Quorvel POS Office Log Book"},
    {"OR", "MI", "SWLOGB", "Quorvel POS Stock Inventory Log Book"},
    {"OR", "MI", "RWLOGB", "Quorvel POS Reporter Log Book"},
    {"OR", "MI", "TIMERP", "Time Attendance Reports"},
    {"OR", "MI", "BRASFC", "Brand Sales Forecast Report"},
    {"OR", "MI", "CATSFC", "Category Sales Forecast Report"},
    {"OR", "MI", "GRPSFC", "Group Sales Forecast Report"},
    {"OR", "MI", "DEPSFC", "Department Sales Forecast Report"},
    {"OR", "MI", "SUPSFC", "Default Supplier Sales Forecast Report"},
    {"OR", "MI", "STKSFC", "Stock Bal. Forecast Report"},
    {"OR", "MI", "SPSCHM", "Sales Person Sales Report by Schema"},
    // Front POS / POS Functions
    {"FP", "PF", "TRVOID", "Transaction Void"},
    {"FP", "PF", "REPRNT", "Re-Print Receipt"},
    {"FP", "PF", "NONPLU", "Non Found PLU"},
    {"FP", "PF", "REFUND", "Refund"},
    {"FP", "PF", "PRICHG", "Price Change"},
    {"FP", "PF", "DISPER", "Item Disc. (%-)"},
    {"FP", "PF", "VOIDIT", "Item Void"},
    {"FP", "PF", "VOIDAL", "All Void"},
    {"FP", "PF", "DISMIN", "Item Disc. (-)"},
    {"FP", "PF", "EDITIT", "Edit Item"},
    {"FP", "PF", "PAIDOT", "Paid Out"},
    {"FP", "PF", "RECAMT", "Receive Amount"},
    {"FP", "PF", "SAFEDP", "Safe Drop"},
    {"FP", "PF", "NOSALE", "No Sale"},
    {"FP", "PF", "PRILVL", "Price Level"},
    {"FP", "PF", "SUBDSP", "Subtotal Disc. (%-)"},
    {"FP", "PF", "SUBDSM", "Subtotal Disc. (-)"},
    {"FP", "PF", "PSPREM", "Premium (%+)"},
    {"FP", "PF", "POS001", "Select Customer"},
    {"FP", "PF", "POS002", "Customer Payment"},
    {"FP", "PF", "POS003", "FOC Item"},
    {"FP", "PF", "POS004", "Customer Redemption"},
    {"FP", "PF", "PSPMIN", "Premium (+)"},
    {"FP", "PF", "PURPUR", "Purchase With Purchase"},
    {"FP", "PF", "POSLGI", "POS Login"},
    {"FP", "PF", "POSLGO", "POS Logout"},
    {"FP", "PF", "VVCPCN", "Vendor Voucher Percentage"},
    {"FP", "PF", "VVCAMT", "Vendor Voucher Amount"},
    {"FP", "PF", "STVPCN", "Store Voucher Percentage"},
    {"FP", "PF", "STVAMT", "Store Voucher Amount"},
    {"FP", "PF", "SUSPEN", "Suspend"},
    {"FP", "PF", "COPNPC", "Compulsory Open Price"},
    {"FP", "PF", "CREWIC", "Create Walk In Customer"},
    {"FP", "PF", "BELCOS", "Selling Below Cost"},
    {"FP", "PF", "TOUPRF", "Top Up Refund"},
    {"FP", "PF", "EXMP07", "Exempt All"},
    {"FP", "PF", "EXMP01", "Exempt Tax 1"},
    {"FP", "PF", "EXMP02", "Exempt Tax 2"},
    {"FP", "PF", "EXMP03", "Exempt Tax 3"},
    {"FP", "PF", "EXMP04", "Exempt Tax 4"},
    {"FP", "PF", "EXMP12", "Exempt Tax 1/2"},
    {"FP", "PF", "EXMP13", "Exempt Tax 1/3"},
    {"FP", "PF", "EXMP14", "Exempt Tax 1/4"},
    {"FP", "PF", "EXMP23", "Exempt Tax 2/3"},
    {"FP", "PF", "SCANVC", "Scan Voucher"},
    {"FP", "PF", "CRCSET", "EFT Credit Card Settlement"},
    {"FP", "PF", "CRVOID", "EFT Credit Card Void"},
    {"FP", "PF", "RENMEM", "Renew Customer Membership"},
    {"FP", "PF", "BLWPRI", "Allow Sell Below Minimum Price"},
    {"FP", "PF", "ZERBAL", "Allow Sell If Zero Balance"},
    // Front POS / X/Z Report
    {"FP", "XZ", "PLUPXZ", "PLU Report"},
    {"FP", "XZ", "SHFPXZ", "Shift Report"},
    {"FP", "XZ", "CSHPXZ", "Close Shift Report"},
    {"FP", "XZ", "CIDPXZ", "C.I.D. Report"},
    {"FP", "XZ", "TRAPXZ", "Transaction Report"},
    {"FP", "XZ", "OPEPXZ", "Operator Collection Report"},
    {"FP", "XZ", "NOSPXZ", "NS-RA-PO-SD Report"},
    {"FP", "XZ", "PRIPXZ", "Price Change Report"},
    {"FP", "XZ", "PAYPXZ", "Payment Remark Report"},
    {"FP", "XZ", "COMPXZ", "Salesperson Commission Report"},
    {"FP", "XZ", "COPPXZ", "Salesperson Commission By Profit Report"},
    {"FP", "XZ", "CUSPXZ", "Customer Report"},
    {"FP", "XZ", "HOUPXZ", "Hourly Report"},
    {"FP", "XZ", "CURPXZ", "Foreign Currency Report"},
    {"FP", "XZ", "LCLPXZ", "Reprint Last Closing Report"},
    {"FP", "XZ", "CTRCOL", "Counter Collection Summary Report "},
    {"FP", "XZ", "MULFIL", "Multi Filter Item Report"},
    {"FP", "XZ", "MATCAT", "Matrix Sold Item Report - By Category"},
    {"FP", "XZ", "MATDEP", "Matrix Sold Item Report - By Department"},
    {"FP", "XZ", "MATBRN", "Matrix Sold Item Report - By Brand"},
    {"FP", "XZ", "MCOLSM", "Matrix Collection Summary Report"},
    {"FP", "XZ", "PAYSTU", "Payment Status Report"},
    // Front POS / Sales Report
    {"FP", "SR", "BESPSL", "Best Seller Report"},
    {"FP", "SR", "MATPSL", "Matrix Sold Item Report - By Group"},
    {"FP", "SR", "SUPPSL", "Supplier Report"},
    {"FP", "SR", "GRPPSL", "Group Report"},
    {"FP", "SR", "CATPSL", "Category Report"},
    {"FP", "SR", "DEPPSL", "Department Report"},
    {"FP", "SR", "BRAPSL", "Brand Report"},
    {"FP", "SR", "PSPPSL", "PLU Report By Supplier"},
    {"FP", "SR", "PGRPSL", "PLU Report By Group"},
    {"FP", "SR", "PCAPSL", "PLU Report By Category"},
    {"FP", "SR", "PDPPSL", "PLU Report By Department"},
    {"FP", "SR", "PBRPSL", "PLU Report By Brand"},
    {"FP", "SR", "LSPPSL", "P&L Report By Supplier"},
    {"FP", "SR", "LGRPSL", "P&L Report By Group"},
    {"FP", "SR", "LCAPSL", "P&L Report By Category"},
    {"FP", "SR", "LDPPSL", "P&L Report By Department"},
    {"FP", "SR", "LBRPSL", "P&L Report By Brand"},
    {"FP", "SR", "MPLUDP", "Matrix Plu Report By Department"},
    {"FP", "SR", "MTHMDP", "Matrix Department Report"},
    {"FP", "SR", "OSSUMM", "Overall Sales Summary Report"},
    {"FP", "SR", "PLRCSP", "PLU Report By Receipt and Supplier"},
    {"FP", "SR", "YRENDS", "Year End Sales Report"},
    {"FP", "SR", "DAIPNL", "Daily P&L Report"},
    {"FP", "SR", "MTHMBR", "Daily Summary Report By Brand"},
    {"FP", "SR", "MTHMGP", "Daily Summary Report By Group"},
    {"FP", "SR", "MTHMCG", "Daily Summary Report By Category"},
    {"FP", "SR", "MPLUBR", "Daily PLU Report By Brand"},
    {"FP", "SR", "MPLUCG", "Daily PLU Report By Category"},
    {"FP", "SR", "MPLUGP", "Daily PLU Report By Group"},
    {"FP", "SR", "SALRMK", "Sales Remark Report"},
    {"FP", "SR", "GIFTVC", "Gift Voucher Report"},
    {"FP", "SR", "CONSIS", "Consignment Report"},
    {"FP", "SR", "PLUPLV", "PLU Report by Price Level"},
    {"FP", "SR", "PACITM", "Packing Item Report"},
    {"FP", "SR", "SPFCAS", "Sales Person Monthly  Forecast Report"},
    {"FP", "SR", "STFCAS", "Store Monthly Forecast Report "},
    {"FP", "SR", "BSSPNL", "Best Seller P&L Report"},
    {"FP", "SR", "OPRSDI", "Operator Sold Item Report"},
    {"FP", "SR", "YREPNL", "Year End Monthly P&L Report"},
    {"FP", "SR", "SVSRPT", "Survey Report"},
    // Front POS / Transaction
    {"FP", "TR", "PAYTRN", "Payment Type Analysis Report"},
    {"FP", "TR", "RECTRN", "Receipt analysis"},
    {"FP", "TR", "SOLTRN", "Sold Item Analysis"},
    {"FP", "TR", "AUDTRN", "Electronic Audit Roll"},
    {"FP", "TR", "TRNTRN", "Transaction Detail Analysis"},
    {"FP", "TR", "SSATRN", "Suspend Sales Report"},
    {"FP", "TR", "SPSTRN", "Suspend Posted Sales Report"},
    {"FP", "TR", "SSCTRN", "Suspend Sales Collection Report"},
    {"FP", "TR", "SINOUT", "Suspend In And Out Report"},
    {"FP", "TR", "OPRACT", "Operation Activities Report"},
    {"FP", "TR", "PURRPT", "Purchase With Purchase Report"},
    {"FP", "TR", "VVCHRP", "Vendor Voucher Report"},
    {"FP", "TR", "SVCHRP", "Store Voucher Report"},
    {"FP", "TR", "PEROFF", "Period Offer Report"},
    {"FP", "TR", "SNSORP", "Serial Number Sold Report"},
    {"FP", "TR", "HOSBON", "House Bon Report"},
    {"FP", "TR", "PROMRP", "Promotion Report"},
    {"FP", "TR", "TAXTRP", "Tax Transaction Report"},
    {"FP", "TR", "EFTRPT", "EFT Payment Report "},
    // Front POS / Receipt
    {"FP", "RC", "NORRCP", "Normal Receipt"},
    {"FP", "RC", "TMERCP", "Transaction Message Receipt"},
    {"FP", "RC", "RDMRCP", "Customer Redemption Receipt"},
    {"FP", "RC", "40CRCP", "40 Column Receipt On Normal Printer"},
    // Front POS / Customization
    {"FP", "CU", "CTMCTM", "Customization"},
    // Front POS / Others
    {"FP", "OT", "HARDST", "POS Setup"},
    {"FP", "OT", "POSEND", "Day End Closing"},
    {"FP", "OT", "PRTSTP", "Printer Setup"},
    {"FP", "OT", "SELCTR", "Select Counter"},
    // AR System / A/R Entry
    {"AR", "EN", "INVOAR", "Invoice Entry"},
    {"AR", "EN", "PAYMAR", "Payment Receive"},
    {"AR", "EN", "CREDAR", "Credit Note Entry"},
    {"AR", "EN", "DEBIAR", "Debit Note Entry"},
    {"AR", "EN", "CUSIAR", "Customer Info"},
    {"AR", "EN", "POIADJ", "Point Adjustment"},
    // AR System / Maintenance
    {"AR", "MA", "COMPAR", "Company"},
    {"AR", "MA", "CLASSX", "Customer Class"},
    {"AR", "MA", "TYPEXX", "Customer Type"},
    {"AR", "MA", "CUSTOM", "Customer Maintenance"},
    {"AR", "MA", "TERMAR", "Terms Period"},
    {"AR", "MA", "BANKAR", "Bank"},
    // AR System / Processing
    {"AR", "PR", "IMPDAR", "Import Data"},
    {"AR", "PR", "DAYZZZ", "Daily Processing"},
    {"AR", "PR", "MONTHZ", "Monthly Processing"},
    {"AR", "PR", "YEARZZ", "Yearly Processing"},
    // AR System / Reporting
    {"AR", "RP", "CUSARR", "Customer Listing"},
    {"AR", "RP", "OUTARR", "Outstanding Invoice/Debit Note"},
    {"AR", "RP", "COLARR", "Debtor Receipt Ledger"},
    {"AR", "RP", "DSTARR", "Debtor Statement"},
    {"AR", "RP", "DAGARR", "Debtor Aging Report"},
    {"AR", "RP", "MAIARR", "Customer Mailing Label"},
    {"AR", "RP", "SUMARR", "Customer Summary Sales Report"},
    {"AR", "RP", "SPEARR", "Customer Spending Report"},
    {"AR", "RP", "TSPARR", "Customer Top Spending Report"},
    {"AR", "RP", "POIARR", "Customer Period Summary Statement"},
    {"AR", "RP", "MPSARR", "Customer Monthly Point Summary Statement"},
    {"AR", "RP", "MPDARR", "Customer Monthly Point Detail Statement"},
    {"AR", "RP", "RDMARR", "Customer Item Redemption Report"},
    {"AR", "RP", "CMZARR", "Customization Report"},
    {"AR", "RP", "ADJRPT", "Point Adjustment Report"},
    {"AR", "RP", "PAYANL", "Payment Analysis Report"},
    {"AR", "RP", "CNLEDG", "Debtor Credit Note Ledger"},
    {"AR", "RP", "DNLEDG", "Debtor Debit Note Ledger"},
    {"AR", "RP", "OPENCR", "Debtor Open Credit Report"},
    {"AR", "RP", "SALLED", "Debtor Sales Ledger"},
    {"AR", "RP", "CUSTIT", "Customer Item Sales Report"},
    {"AR", "RP", "INACUS", "Inactive Customer Listing"},
    {"AR", "RP", "CSTPNL", "Customer Item Sales P&L Report"},
    // AR System / Others
    {"AR", "OT", "TOOLAR", "Configuration Tools"},
    // Accounting Link
    {"AL", nullptr, "ACCTLI", "Account Link Modules"},
};

// Rights whose presence takes something away from a group; the administrator goes without.
const char *const kRestrictingRights[] = {"NOTMEM", "NOTDEB"};

bool isRestricting(const QString &code) {
    return std::any_of(std::begin(kRestrictingRights), std::end(kRestrictingRights),
                       [&](const char *restricting) { return code == QLatin1String(restricting); });
}

struct Field {
    QString column;
    QVariant value;
};

// Inserts rows that are not there yet, keyed by their key columns; counts what it adds and keeps
// the engine's text of the first failure.
class RowAdder {
public:
    explicit RowAdder(QSqlDatabase db) : m_query(db) {}

    bool addIfMissing(const QString &table, const QList<Field> &key, const QList<Field> &rest) {
        QStringList conditions;
        for (const Field &field : key)
            conditions << field.column + QStringLiteral(" = ?");
        if (!m_query.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                                 .arg(table, conditions.join(QStringLiteral(" AND ")))))
            return fail();
        for (const Field &field : key)
            m_query.addBindValue(field.value);
        if (!m_query.exec() || !m_query.next())
            return fail();
        if (m_query.value(0).toInt() > 0)
            return true;

        const QList<Field> fields = key + rest;
        QStringList columns;
        for (const Field &field : fields)
            columns << field.column;
        QStringList placeholders(fields.size(), QStringLiteral("?"));
        if (!m_query.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(table, columns.join(QStringLiteral(", ")),
                                      placeholders.join(QStringLiteral(", ")))))
            return fail();
        for (const Field &field : fields)
            m_query.addBindValue(field.value);
        if (!m_query.exec())
            return fail();
        ++m_added;
        return true;
    }

    int added() const { return m_added; }
    QString errorText() const { return m_errorText; }

private:
    bool fail() {
        m_errorText = m_query.lastError().text();
        return false;
    }

    QSqlQuery m_query;
    int m_added = 0;
    QString m_errorText;
};

QString text(const char *value) {
    return QString::fromUtf8(value);
}

QVariant textOrNull(const char *value) {
    return value ? QVariant(text(value)) : QVariant();
}

bool addMenu(RowAdder &rows) {
    if (!rows.addIfMissing(QStringLiteral("MAS_FILETYPE1"), {{QStringLiteral("M_CODE"), kFamily}},
                           {{QStringLiteral("M_DESC"), QStringLiteral("File Maintenance")},
                            {QStringLiteral("M_SEQ"), 1},
                            {QStringLiteral("M_IMAGE"), 0}}))
        return false;
    int sectionSeq = 0;
    for (const MenuSection &section : kSections) {
        // Sections are always shown, so they carry no access code (M_NCODE stays empty).
        if (!rows.addIfMissing(QStringLiteral("MAS_FILETYPE2"),
                               {{QStringLiteral("M_CODE"), text(section.code)}},
                               {{QStringLiteral("M_DESC"), text(section.caption)},
                                {QStringLiteral("M_TYPE1"), kFamily},
                                {QStringLiteral("M_SEQ"), ++sectionSeq},
                                {QStringLiteral("M_IMAGE"), section.icon}}))
            return false;
    }
    QString section;
    int entrySeq = 0;
    for (const MenuEntry &entry : kEntries) {
        if (section != QLatin1String(entry.section)) {
            section = text(entry.section);
            entrySeq = 0;
        }
        if (!rows.addIfMissing(QStringLiteral("MAS_FILETYPE3"),
                               {{QStringLiteral("M_TYPE2"), section},
                                {QStringLiteral("M_CODE"), text(entry.accessCode)}},
                               {{QStringLiteral("M_DESC"), text(entry.caption)},
                                {QStringLiteral("M_SEQ"), ++entrySeq},
                                {QStringLiteral("M_IMAGE"), entry.windowNumber},
                                {QStringLiteral("M_NCODE"), text(entry.accessCode)}}))
            return false;
    }
    return true;
}

bool addAccessRights(RowAdder &rows) {
    QString place;
    int seq = 0;
    for (const AccessRight &right : kRights) {
        const QString rightPlace = text(right.page) + QLatin1Char('/') + text(right.subPage);
        if (place != rightPlace) {
            place = rightPlace;
            seq = 0;
        }
        if (!rows.addIfMissing(QStringLiteral("MAS_FILEACCESS"),
                               {{QStringLiteral("M_CODE"), text(right.code)}},
                               {{QStringLiteral("M_DESC"), text(right.caption)},
                                {QStringLiteral("M_TYPE1"), text(right.page)},
                                {QStringLiteral("M_TYPE2"), textOrNull(right.subPage)},
                                {QStringLiteral("M_SEQ"), ++seq}}))
            return false;
    }
    return true;
}

struct GrantableRight {
    QString code;
    QString caption;
};

// Everything the installation offers, including rights added by hand before this run.
bool readGrantableRights(QSqlDatabase db, QList<GrantableRight> *rights, QString *errorText) {
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT M_CODE, M_DESC FROM MAS_FILEACCESS ORDER BY M_CODE"))) {
        *errorText = query.lastError().text();
        return false;
    }
    while (query.next())
        rights->append({query.value(0).toString(), query.value(1).toString()});
    return true;
}

// The group gets every right when it is created; later runs leave its rights as the
// administrators have set them.
bool addAdminGroup(RowAdder &rows, QSqlDatabase db, QString *errorText) {
    const int addedBefore = rows.added();
    if (!rows.addIfMissing(QStringLiteral("MAS_USERGROUP"), {{QStringLiteral("M_CODE"), kAdmin}},
                           {{QStringLiteral("M_DESC"), kAdminCaption},
                            {QStringLiteral("M_SUPPLIER"), QStringLiteral("F")}}))
        return false;
    if (rows.added() == addedBefore)
        return true;
    QList<GrantableRight> rights;
    if (!readGrantableRights(db, &rights, errorText))
        return false;
    for (const GrantableRight &right : rights) {
        if (isRestricting(right.code))
            continue;
        if (!rows.addIfMissing(
                QStringLiteral("MAS_USERGROUPACCESS"),
                {{QStringLiteral("M_CODE"), kAdmin}, {QStringLiteral("M_ACCESS"), right.code}},
                {{QStringLiteral("M_ACCESSDESC"), right.caption}}))
            return false;
    }
    return true;
}

// No hours of work: the administrator is never refused for the time of day.
bool addAdminUser(RowAdder &rows, const QString &passwordHash) {
    return rows.addIfMissing(QStringLiteral("MAS_USER"), {{QStringLiteral("M_CODE"), kAdmin}},
                             {{QStringLiteral("M_DESC"), kAdminCaption},
                              {QStringLiteral("M_USERGROUP"), kAdmin},
                              {QStringLiteral("M_ACTIVE"), QStringLiteral("T")},
                              {QStringLiteral("M_PASSWORD"), passwordHash}});
}

} // namespace

bool InstallationRows::adminUserExists(QSqlDatabase db, QString *errorText) {
    QSqlQuery query(db);
    if (query.prepare(QStringLiteral("SELECT COUNT(*) FROM MAS_USER WHERE M_CODE = ?"))) {
        query.addBindValue(kAdmin);
        if (query.exec() && query.next())
            return query.value(0).toInt() > 0;
    }
    if (errorText)
        *errorText = query.lastError().text();
    return false;
}

InstallationRowsResult InstallationRows::install(QSqlDatabase db,
                                                 const QString &adminPasswordHash) {
    InstallationRowsResult result;
    if (!beginSetUpTransaction(db, &result.errorText)) {
        result.ok = false;
        return result;
    }
    RowAdder rows(db);
    QString readError;
    const bool written = addMenu(rows) && addAccessRights(rows) &&
                         addAdminGroup(rows, db, &readError) &&
                         (adminPasswordHash.isEmpty() || addAdminUser(rows, adminPasswordHash));
    if (!written) {
        db.rollback();
        result.ok = false;
        result.errorText = readError.isEmpty() ? rows.errorText() : readError;
        return result;
    }
    if (!db.commit()) {
        result.ok = false;
        result.errorText = db.lastError().text();
        db.rollback();
        return result;
    }
    result.rowsAdded = rows.added();
    return result;
}
