/*
 * Turns one "|"-separated import line into values for the MAS_STOCK columns. columns() maps each
 * column to its field number and a Kind that decides how the field is checked and cut, and
 * widths() gives the column widths in the same order. columnNames(), insertValues and updateValues
 * all walk that order, so names and values pair up one to one. parse checks every field, pads
 * short lines, requires a cost and a price, and converts the number fields once into m_numbers;
 * insertValues and updateValues then build a row from the checked line.
 */
#include "stock/transfer/TextImportLine.h"

#include "columns/MAS_STOCK.h"
#include "stock/transfer/ImportNumbers.h"
#include "stock/transfer/ImportText.h"

#include <cmath>

namespace {

enum class Kind {
    Text,    // refused when wider than its column
    Pack,    // cut to six characters always
    Linkage, // cut to six characters on insert, to what the column holds on an update
    Number,
    Whole,
};

// name is a reference held in a static list, so the names it refers to must live as long as the
// list.
struct Column {
    const QString &name;
    int field;
    Kind kind;
};

// The cost field is also the M_UNITCOST column, while the price field has no column here and is
// kept apart in m_price.
constexpr int kCostField = 9;
constexpr int kPriceField = 11;
constexpr int kCodeLength = 6;
// What the attribute-and-size row and column (smallint) hold.
constexpr double kSmallestWhole = -32768;
constexpr double kLargestWhole = 32767;

const std::vector<Column> &columns() {
    using namespace MAS_STOCK;
    // Fields 11 and 31 have no entry in this list.
    static const std::vector<Column> list = {
        {M_PLUCODE, 1, Kind::Text},
        {M_SHORTDESC, 2, Kind::Text},
        {M_DESC, 3, Kind::Text},
        {M_ODESC, 4, Kind::Text},
        {M_BARCODE, 5, Kind::Text},
        {M_LINKCODE, 6, Kind::Text},
        {M_ALU, 7, Kind::Text},
        {M_REMARK, 8, Kind::Text},
        {M_UNITCOST, 9, Kind::Number},
        {M_ORDERCOST, 10, Kind::Number},
        {M_RECVPACK, 12, Kind::Pack},
        {M_SALEPACK, 13, Kind::Pack},
        {M_STOCKPACK, 14, Kind::Pack},
        {M_ORDQTY, 15, Kind::Number},
        {M_MINLEVEL, 16, Kind::Number},
        {M_NORMLEVEL, 17, Kind::Number},
        {M_MAXLEVEL, 18, Kind::Number},
        {M_ACTIVE, 19, Kind::Text},
        {M_DISCOUNT, 20, Kind::Text},
        {M_TAX1, 21, Kind::Text},
        {M_TAX2, 22, Kind::Text},
        {M_TAX3, 23, Kind::Text},
        {M_TAX4, 24, Kind::Text},
        {M_TYPE, 25, Kind::Text},
        {M_CS, 26, Kind::Text},
        {M_CS_ROW, 27, Kind::Whole},
        {M_CS_COL, 28, Kind::Whole},
        {M_COLOR, 29, Kind::Text},
        {M_SIZE, 30, Kind::Text},
        {M_SHELF, 32, Kind::Linkage},
        {M_GROUP, 33, Kind::Linkage},
        {M_DEPARTMENT, 34, Kind::Linkage},
        {M_CATEGORY, 35, Kind::Linkage},
        {M_BRAND, 36, Kind::Linkage},
        {M_DEFAULT_SUPPLIER, 37, Kind::Linkage},
    };
    return list;
}

QString place(qint64 line, int field) {
    return QStringLiteral("Line %1, field %2").arg(line).arg(field);
}

bool isNumberKind(Kind kind) {
    return kind == Kind::Number || kind == Kind::Whole;
}

// The width of each column of columns(), in its order.
const std::vector<int> &widths() {
    // Widths are looked up once, on first use, and are indexed like columns().
    static const std::vector<int> list = [] {
        std::vector<int> widths;
        for (const Column &column : columns())
            widths.push_back(ImportText::width(QStringLiteral("MAS_STOCK"), column.name));
        return widths;
    }();
    return list;
}

} // namespace

const QStringList &TextImportLine::columnNames() {
    // Built from columns(), so its order matches the values that insertValues and updateValues
    // return.
    static const QStringList names = [] {
        QStringList list;
        for (const Column &column : columns())
            list.append(column.name);
        return list;
    }();
    return names;
}

int TextImportLine::longestValidLength() {
    // A double's shortest round-trip text, sign and exponent included, is at most 24 characters.
    constexpr int kNumberWidth = 24;
    // widest is the largest width of any column, number or text, and stands in for each listed-out
    // field apart from the price.
    int widest = 0;
    int total = kFieldCount - 1; // the separators
    int counted = 0;
    for (qsizetype c = 0; c < qsizetype(columns().size()); ++c) {
        const int width = isNumberKind(columns().at(c).kind) ? kNumberWidth : widths().at(c);
        widest = qMax(widest, width);
        total += width;
        ++counted;
    }
    // The price and the field not read: a number, and the widest of any.
    return total + kNumberWidth + widest * (kFieldCount - counted - 1);
}

bool TextImportLine::isNumberColumn(qsizetype column) {
    return isNumberKind(columns().at(column).kind);
}

std::optional<TextImportLine> TextImportLine::parse(const QString &text, qint64 lineNumber,
                                                    QString *errorText) {
    TextImportLine line;
    line.m_lineNumber = lineNumber;
    // A line with no "|" gives one field; fields past kFieldCount are kept but only flagged.
    line.m_fields = text.split(u'|');
    line.m_extraFields = line.m_fields.size() > kFieldCount;
    // Padding with empty fields lets field() reach every field number that columns() names.
    while (line.m_fields.size() < kFieldCount)
        line.m_fields.append(QStringLiteral(""));
    for (qsizetype c = 0; c < qsizetype(columns().size()); ++c) {
        const Column &column = columns().at(c);
        // Fields are checked in columns() order, so the error names the first bad field in that
        // order, with control characters checked before width.
        const QString value = line.field(column.field);
        // The place text is built only when an error needs it.
        if (const std::optional<QString> error = ImportText::controlCharacterError(
                [&] { return place(lineNumber, column.field); }, value)) {
            *errorText = *error;
            return std::nullopt;
        }
        // Only Text fields are refused for width; Pack and Linkage fields are cut later instead,
        // and number fields are checked below.
        if (column.kind == Kind::Text && value.size() > widths().at(c)) {
            *errorText =
                ImportText::tooLongText(place(lineNumber, column.field), value, widths().at(c));
            return std::nullopt;
        }
    }
    // Cost and price are required: a field importNumber does not accept stops the line, while the
    // other number fields below may be blank.
    for (int required : {kCostField, kPriceField}) {
        if (!importNumber(line.field(required))) {
            *errorText = notANumberText(place(lineNumber, required), line.field(required));
            return std::nullopt;
        }
    }
    line.m_cost = *importNumber(line.field(kCostField));
    line.m_price = *importNumber(line.field(kPriceField));
    for (const Column &column : columns()) {
        if (!isNumberKind(column.kind))
            continue;
        const QString value = line.field(column.field);
        // A blank number becomes a null QVariant, so m_numbers still holds one entry for each
        // number column, in columns() order.
        if (value.trimmed().isEmpty()) {
            line.m_numbers.append(QVariant());
            continue;
        }
        const std::optional<double> number = importNumber(value);
        const bool whole = column.kind == Kind::Whole;
        // Whole columns take integers in smallint range: a value importNumber reads as 12.5 or
        // 40000 is refused, while one it reads as -3 is kept.
        if (!number || (whole && (*number != std::trunc(*number) || *number < kSmallestWhole ||
                                  *number > kLargestWhole))) {
            *errorText = notANumberText(place(lineNumber, column.field), value);
            return std::nullopt;
        }
        line.m_numbers.append(whole ? QVariant(int(*number)) : QVariant(*number));
    }
    return line;
}

std::optional<QVariantList> TextImportLine::insertValues(QString *errorText) const {
    QVariantList values;
    int number = 0;
    for (const Column &column : columns()) {
        const QString text = field(column.field);
        switch (column.kind) {
        case Kind::Text:
            // Text needs no cut, since parse already refused any Text field wider than its column.
            values.append(text);
            break;
        case Kind::Pack:
        case Kind::Linkage:
            // Pack and Linkage codes keep their first six characters, so "ABCDEFGH" becomes
            // "ABCDEF".
            values.append(text.left(kCodeLength));
            break;
        case Kind::Number:
        case Kind::Whole:
            // An insert needs every number column filled, so a blank one that parse allowed stops
            // the line here.
            if (m_numbers.at(number).isNull()) {
                *errorText = notANumberText(place(m_lineNumber, column.field), text);
                return std::nullopt;
            }
            // number counts only number columns, which indexes m_numbers in the order parse filled
            // it.
            values.append(m_numbers.at(number++));
            break;
        }
    }
    return values;
}

QVariantList TextImportLine::updateValues() const {
    QVariantList values;
    int number = 0;
    for (qsizetype c = 0; c < qsizetype(columns().size()); ++c) {
        const Column &column = columns().at(c);
        const QString text = field(column.field);
        // Blank numbers go in as null QVariants here, unlike in insertValues.
        if (isNumberKind(column.kind))
            values.append(m_numbers.at(number++));
        else if (column.kind == Kind::Pack)
            values.append(text.left(kCodeLength));
        else // a code is kept whole as far as its column goes, so the line imports again
            values.append(text.left(widths().at(c)));
    }
    return values;
}
