/*
 * Builds the table of every setting the configuration window edits, and converts between a key's
 * stored text and its control's value. buildRows runs once behind settingRows, whose list never
 * changes afterwards. settingRow indexes that list by key with pointers into it. shownValue serves
 * loading, with the stored text or the row's missing text, and storedText serves writing. Flags
 * and choices are written only in their canonical codes, so a stored "t" shows ticked and is
 * written back as "T".
 */
#include "config/SettingRows.h"

#include <QHash>

namespace {

const QString kStore = QStringLiteral("STORE");
const QString kPrinter = QStringLiteral("PRINTER");
const QString kLicensee = QStringLiteral("LICENSEE");
const QString kReport = QStringLiteral("REPORT");
const QString kDatabase = QStringLiteral("DATABASE");
const QString kVoucher = QStringLiteral("VOUCHER_OPTION");
const QString kGeneral = QStringLiteral("GENERAL");
const QString kPos = QStringLiteral("POS");
// Shared as the missing text of the T/F flag rows.
const QString T = QStringLiteral("T");
const QString F = QStringLiteral("F");

// The key is a C string read as Latin-1.
SettingRow reg(const QString &section, const char *key, SettingForm form, const QString &missing) {
    return {SettingFile::Register, section, QLatin1String(key), form, missing};
}

SettingRow general(const char *key, SettingForm form, const QString &missing) {
    return {SettingFile::Setup, kGeneral, QLatin1String(key), form, missing};
}

// Takes a QString rather than a C string because the TAXn_ keys below are built at run time.
SettingRow pos(const QString &key, SettingForm form, const QString &missing) {
    return {SettingFile::Setup, kPos, key, form, missing};
}

// Sets the form to Choice whatever the row had and adds the choice data. otherChoice is the index
// shown for stored text that matches no entry, and upper makes the match use the trimmed,
// upper-cased text.
SettingRow choice(SettingRow row, const QStringList &choices, int otherChoice, bool upper = false) {
    row.form = SettingForm::Choice;
    row.choices = choices;
    row.otherChoice = otherChoice;
    row.upperChoice = upper;
    return row;
}

QList<SettingRow> buildRows() {
    using enum SettingForm;
    // Codes 0 to 3, shown as entries 0 to 3, for both rounding-method choices.
    const QStringList methods{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                              QStringLiteral("3")};
    // Row order is the order load visits the keys. Choice rows without upper compare the raw text,
    // so TITLE stored as " 1" matches no entry and shows entry 0. VOUCHER_OPTION TYPE has
    // otherChoice -1, so an unknown code shows no entry, and write then leaves the key as stored.
    QList<SettingRow> rows{
        // Register.ini
        reg(kStore, "DEFAULT_STORE", Text, {}),
        reg(kStore, "DEFAULT_STORE_NAME", Text, {}),
        reg(kStore, "MAIN_STORE", FlagYN, QStringLiteral("Y")),
        reg(kStore, "INFORMATION_CENTER", Boolean, QStringLiteral("0")),
        reg(kPrinter, "DEFAULT_PRINTER", Text, {}),
        reg(kLicensee, "LICENSEE_PICTURE", Text, {}),
        reg(kLicensee, "TRANSLATE", FlagTFExact, F),
        reg(kLicensee, "TRANSLATE_NAME", Text, {}),
        choice(reg(kReport, "TITLE", Choice, QStringLiteral("0")),
               {QStringLiteral("0"), QStringLiteral("1")}, 0),
        reg(kReport, "REPORT_WITH_FILTER_CRITERIA", FlagTF, F),
        reg(kReport, "CACHE_PAGE", FlagTF, F),
        choice(reg(kDatabase, "AUTO_REFRESH", Choice, QStringLiteral("N")),
               {QStringLiteral("Y"), QStringLiteral("N")}, 1, true),
        reg(kVoucher, "SCANNING_OPTION", FlagTFExact, F),
        choice(reg(kVoucher, "TYPE", Choice, QStringLiteral("VC")),
               {QStringLiteral("VC"), QStringLiteral("VST")}, -1),
        reg(kVoucher, "HEAD_FLAG_DIGIT", Text, QStringLiteral("7")),
        reg(kVoucher, "PRICE_FLAG_DIGIT", Text, QStringLiteral("5")),
        reg(kVoucher, "EAN_8_WITH_CHECK_DIGIT", FlagTFExact, F),
        reg(kVoucher, "EAN_13_WITH_CHECK_DIGIT", FlagTFExact, F),
        reg(kVoucher, "ALLOW_ADD_BY_RANGE", FlagTFExact, F),
        reg(kVoucher, "ALLOW_COPY_BY_RANGE", FlagTFExact, F),
        reg(kVoucher, "ALLOW_VOUCHER_UPDATE", FlagTFExact, F),
        // Setup.ini [GENERAL]: palette
        general("HEADFOOT_FILESIZE", Text, QStringLiteral("0")),
        general("USER_FILESIZE", Text, QStringLiteral("0")),
        general("STOCK_FILESIZE", Text, QStringLiteral("0")),
        general("CUSTOMER_FILESIZE", Text, QStringLiteral("0")),
        choice(general("FULL_EXPAND", Choice, QStringLiteral("N")),
               {QStringLiteral("Y"), QStringLiteral("N")}, 1, true),
        general("ENTER_TO_TAB", FlagTF, F),
        // The program runs with Begin Match when the key is missing.
        choice(general("DEFAULT_TRIMING_SEARCH_RECORD", Choice, QStringLiteral("B")),
               {QStringLiteral("E"), QStringLiteral("B"), QStringLiteral("P")}, 2, true),
        choice(general("DEFAULT_TRIM_SEARCH", Choice, QStringLiteral("P")),
               {QStringLiteral("P"), QStringLiteral("D"), QStringLiteral("O"), QStringLiteral("B"),
                QStringLiteral("A"), QStringLiteral("S")},
               0),
        // pictures: the program's own pictures apply when a key is missing
        general("QTY_PICTURE", Text, QStringLiteral("0.000")),
        general("AMT_PICTURE", Text, QStringLiteral("0.00")),
        general("CUR_PICTURE", Text, QStringLiteral("0.0000")),
        general("RAT_PICTURE", Text, QStringLiteral("0.00")),
        general("COS_PICTURE", Text, QStringLiteral("0.00")),
        general("VAR_PICTURE", Text, QStringLiteral("0.00")),
        general("TAX_PICTURE", Text, QStringLiteral("0.000")),
        general("GENERAL_ROUNDING_CALCULATION", Boolean, QStringLiteral("0")),
        choice(general("GENERAL_ROUNDING_METHOD", Choice, QStringLiteral("0")), methods, 0),
        general("PRICE_ROUNDING_CALCULATION", Boolean, QStringLiteral("0")),
        choice(general("PRICE_ROUNDING_METHOD", Choice, QStringLiteral("0")), methods, 0),
        // default status
        general("COMMISSION_RATE", Text, QStringLiteral("0")),
        general("REORDER_LEVEL", Text, QStringLiteral("1")),
        general("NORMAL_ORDER", Text, QStringLiteral("1")),
        general("MIN_QTY", Text, QStringLiteral("1")),
        general("MAX_QTY", Text, QStringLiteral("1")),
        general("DISCOUNTABLE", FlagTF, T),
        general("ACTIVE", FlagTF, T),
        general("SALESPERSON", FlagTF, F),
        general("BELOW_COST", FlagTF, F),
        general("SN_TRACKING", FlagTF, F),
        general("AS_WITH_NO_DESH", FlagTF, F),
        choice(general("LOAD_STOCK_GRID", Choice, QStringLiteral("N")),
               {QStringLiteral("Y"), QStringLiteral("N")}, 1, true),
        general("DEFAULT_UOM", Text, {}),
        general("DEFAULT_NPLU_LINKAGE", Text, QStringLiteral("-NPLU")),
        // PLU control
        general("AUTO_PLUCODE_PREFIX", Text, QStringLiteral("0")),
        general("AUTO_PLUCODE_CODE", Text, QStringLiteral("0")),
        general("SERIAL_NUMBER", FlagTF, F),
        // processing rules
        general("AUTO_ADD_DEFINED_PRICE_LEVEL", FlagTF, F),
        general("SAVE_SUPPLIER_FOR_NEXT_NEW_ITEM", FlagTF, F),
        general("SAVE_LINKAGE_FOR_NEXT_NEW_ITEM", FlagTF, F),
        general("DEFAULT_POS_TAX", FlagYN, QStringLiteral("N")),
        general("DEFAULT_POS_VALUE", Text, {}),
        general("DEFAULT_SALES_TAX", FlagYN, QStringLiteral("N")),
        general("DEFAULT_SALES_VALUE", Text, {}),
        general("DEFAULT_PURCHASE_TAX", FlagYN, QStringLiteral("N")),
        general("DEFAULT_PURCHASE_VALUE", Text, {}),
        general("ONLY_DELETE_ZERO_BALANCE_QTY", FlagTF, F),
        general("ONLY_DELETE_NON_ACTIVE_STOCK", FlagTF, F),
        general("PRESS_EDIT_TO_CHANGE_DETAIL", FlagTF, F),
        general("ALLOW_TO_EDIT_ATTR_SIZE FIELDS", FlagTF, F),
        general("PROCESSINGRULES_EDIT_SALES_TAXCODE", FlagTF, F),
        general("STOCK_LOG", FlagTF, F),
        // The program runs with linkage entry on when the key is missing.
        general("ENABLE_LINKAGE_ENTRY", FlagTFUnlessF, T),
        general("PACKAGE_WITH_PLU_PRICE", FlagTFUnlessF, F),
        general("PROMPT_ALERT_POS", FlagYN, QStringLiteral("N")),
        general("PROMPT_ALERT_SALES", FlagYN, QStringLiteral("N")),
        general("PROMPT_ALERT_PURCHASE", FlagYN, QStringLiteral("N")),
        general("ALLOW_MULTIPLE_TAX", FlagYN, QStringLiteral("N")),
        general("ALLOW_DELETE_BARCODE", FlagYN, QStringLiteral("Y")),
        // Setup.ini [POS]
        pos(QStringLiteral("PLU_WITH_PRICE"), FlagTF, F),
        pos(QStringLiteral("PLUPRICE_FLAG"), Text, QStringLiteral("0")),
        pos(QStringLiteral("PLUPRICE_PRICE"), Text, QStringLiteral("0")),
        pos(QStringLiteral("PLU_WITH_WEIGHT"), FlagTF, F),
        pos(QStringLiteral("PLUWEIGHT_FLAG"), Text, QStringLiteral("0")),
        pos(QStringLiteral("PLUWEIGHT_WEIGHT"), Text, QStringLiteral("0")),
        pos(QStringLiteral("PURCHASE_WITH_PURCHASE"), FlagTF, F),
        choice(pos(QStringLiteral("PURCHASE_BY"), Choice, QStringLiteral("0")),
               {QStringLiteral("0")}, 0),
        pos(QStringLiteral("PURCHASE_INFO"), Boolean, QStringLiteral("0")),
        pos(QStringLiteral("PURCHASE_INFO_AMOUNT"), Text, QStringLiteral("0.00")),
        pos(QStringLiteral("PURCHASE_INFO_FILE"), Text, {}),
    };
    // Whenever ATTRIBUTE_SIZE is written, write also sets SHOW_ATTR_SIZE in the same section to Y
    // or N from the same shown value; unticked gives F and N.
    SettingRow attributeSize = general("ATTRIBUTE_SIZE", FlagTF, F);
    attributeSize.companionYN = QStringLiteral("SHOW_ATTR_SIZE");
    rows.append(attributeSize);
    // Two rows per linkage, DEFAULT_BRAND with missing text "-" and DEFAULT_BRAND_DIFFERENT as a
    // 1/0 flag, so eight rows for the four names.
    for (const char *linkage : {"BRAND", "CATEGORY", "GROUP", "DEPARTMENT"}) {
        const QString key = QStringLiteral("DEFAULT_") + QLatin1String(linkage);
        rows.append({SettingFile::Setup, kGeneral, key, Text, QStringLiteral("-")});
        rows.append({SettingFile::Setup, kGeneral, key + QStringLiteral("_DIFFERENT"), Boolean,
                     QStringLiteral("0")});
    }
    // Eight T/F rows, one per code and length, from PLU_CODE_EAN_8 to SN_EAN_13.
    for (const char *code : {"PLU_CODE", "BARCODE", "ALU", "SN"}) {
        for (const char *format : {"_EAN_8", "_EAN_13"})
            rows.append({SettingFile::Setup, kGeneral, QLatin1String(code) + QLatin1String(format),
                         FlagTF, F});
    }
    // One DISABLE_ T/F row per field, 27 in all, such as DISABLE_ACTIVE_STOCK; these keys differ
    // from the plain default-status keys such as DISCOUNTABLE.
    for (const char *field :
         {"DISCOUNTABLE", "ACTIVE_STOCK", "PROMPT_SP",     "BELOW_COST",   "SN_TRACKING",
          "BRAND",        "CATEGORY",     "GROUP",         "DEPARTMENT",   "UOM",
          "SHORT_DESC",   "SHELF",        "TAX_SYSTEM",    "QTY",          "PROFIT",
          "DATE_OFFER",   "TIME_OFFER",   "REORDER_LEVEL", "NORMAL_ORDER", "MIN_LEVEL",
          "MAX_LEVEL",    "COMMISSION",   "EXPIRY_DATE",   "RCPT_PRINT",   "QTY_PER_RCPT",
          "POINT_GIVEN",  "POINT_REDEEM"}) {
        rows.append({SettingFile::Setup, kGeneral,
                     QStringLiteral("DISABLE_") + QLatin1String(field), FlagTF, F});
    }
    // Four rows for each of TAX1_ to TAX4_, 16 in all. DISC and TYPE compare the raw text, so a
    // stored lower-case y shows entry 1 (N) and an unknown type shows entry 1 (I).
    for (int tax = 1; tax <= 4; ++tax) {
        const QString prefix = QStringLiteral("TAX%1_").arg(tax);
        rows.append(pos(prefix + QStringLiteral("DESC"), Text, {}));
        rows.append(pos(prefix + QStringLiteral("RATE"), Text, QStringLiteral("0")));
        rows.append(choice(pos(prefix + QStringLiteral("DISC"), Choice, QStringLiteral("Y")),
                           {QStringLiteral("Y"), QStringLiteral("N")}, 1));
        rows.append(choice(pos(prefix + QStringLiteral("TYPE"), Choice, QStringLiteral("E")),
                           {QStringLiteral("E"), QStringLiteral("I")}, 1));
    }
    return rows;
}

} // namespace

// Built on the first call; the pointers settingRow hands out point into this list, which lives for
// the rest of the program.
const QList<SettingRow> &settingRows() {
    static const QList<SettingRow> rows = buildRows();
    return rows;
}

const SettingRow *settingRow(const QString &key) {
    // The index is built once from settingRows; a key appearing twice would map to its last row,
    // since insert replaces.
    static const QHash<QString, const SettingRow *> byKey = [] {
        QHash<QString, const SettingRow *> index;
        for (const SettingRow &row : settingRows())
            index.insert(row.key, &row);
        return index;
    }();
    // An unknown key gives nullptr, which ConfigFiles::write turns into a refusal.
    return byKey.value(key);
}

QVariant shownValue(const SettingRow &row, const QString *stored) {
    // A null pointer means the key is absent, so the row's missing text decides; an empty stored
    // string is read as it stands.
    const QString text = stored ? *stored : row.missing;
    // Used by the forms that ignore case and blanks; FlagTFExact, Text and choices without upper
    // use the raw text.
    const QString upper = text.trimmed().toUpper();
    switch (row.form) {
    case SettingForm::FlagTF:
        // Example: " t" upper-cases to "T" and shows ticked, while FlagTFExact leaves the same
        // text unticked.
        return upper == u"T";
    case SettingForm::FlagTFExact:
        return text == u"T";
    case SettingForm::FlagTFUnlessF:
        // Anything but F is ticked, an empty string included, so ENABLE_LINKAGE_ENTRY stored empty
        // shows ticked.
        return upper != u"F";
    case SettingForm::FlagYN:
        return upper == u"Y";
    case SettingForm::Boolean: {
        bool ok = false;
        // Base 10 after trimming: " 2 " ticks; "0" does not, and "abc" does not because ok stays
        // false.
        const int number = text.trimmed().toInt(&ok);
        return ok && number != 0;
    }
    case SettingForm::Text:
        // Returned untrimmed, so surrounding blanks survive being read and written back.
        return text;
    case SettingForm::Choice: {
        // Example: AUTO_REFRESH stored "y" upper-cases to Y and shows entry 0; stored "Q" matches
        // nothing and shows otherChoice 1.
        const int index = row.choices.indexOf(row.upperChoice ? upper : text);
        return index >= 0 ? index : row.otherChoice;
    }
    }
    // Reached only for a form value outside the enum, giving an invalid QVariant.
    return {};
}

QString storedText(const SettingRow &row, const QVariant &shown) {
    switch (row.form) {
    case SettingForm::FlagTF:
    case SettingForm::FlagTFExact:
    case SettingForm::FlagTFUnlessF:
        // All three T/F forms write upper-case T or F, whatever case the file held before.
        return shown.toBool() ? QStringLiteral("T") : QStringLiteral("F");
    case SettingForm::FlagYN:
        return shown.toBool() ? QStringLiteral("Y") : QStringLiteral("N");
    case SettingForm::Boolean:
        // Boolean rows always write 1 or 0, so a stored 2 becomes 1 once written.
        return shown.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case SettingForm::Text:
        // An empty box is written empty, never left out.
        return shown.toString().isNull() ? QStringLiteral("") : shown.toString();
    case SettingForm::Choice: {
        const int index = shown.toInt();
        // An index outside the choices, such as -1 for no entry, gives a null QString that write
        // skips; TAX1_TYPE at index 1 writes I.
        return index >= 0 && index < row.choices.size() ? row.choices.at(index) : QString();
    }
    }
    return {};
}
