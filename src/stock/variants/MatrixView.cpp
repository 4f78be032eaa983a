/*
 * Turns the children of an attribute-and-size parent into the text of one view's grid, and turns
 * text typed into a cell back into a value to store. Each entry maps a view index to a MAS_STOCK
 * column, an editor kind and an optional Setup.ini switch. readChildren keys the children by (row,
 * column), and build passes every cell through cellText. storedValue checks an edit against the
 * column's range and the decimals of the view's picture.
 */
#include "stock/variants/MatrixView.h"

#include "columns/MAS_STOCK.h"
#include "core/NumberFormat.h"
#include "core/Progress.h"
#include "data/SqlRunner.h"
#include "data/TableCatalogue.h"
#include "stock/prices/FourDecimals.h"
#include "stock/variants/ParentSnapshot.h"

#include <QLocale>

#include <cmath>
#include <limits>

const QString MatrixView::kNil = QStringLiteral("Nil");
const QString MatrixView::kTooLarge =
    QStringLiteral("Value Too Large !\r\nThe largest value is %1.");
const QString MatrixView::kTooPrecise =
    QStringLiteral("Too Many Decimals !\r\nThis value takes at most %1 decimals.");

// A view number is its index in this list, so the order here is the order of the views. It has 19
// entries, the same as kCount, and views 0 and 1 show no field.
const QList<MatrixView::Entry> &MatrixView::entries() {
    using namespace MAS_STOCK;
    static const QList<Entry> list = {
        {"Attr && Size", {}, Editor::None, {}, {}},
        {"Coordinate", {}, Editor::None, {}, {}},
        {"Unit Cost", M_UNITCOST, Editor::Amount, {}, {}},
        {"Order Cost", M_ORDERCOST, Editor::Amount, {}, {}},
        {"Barcode", M_BARCODE, Editor::Text, {}, {}},
        {"ALU", M_ALU, Editor::Text, {}, {}},
        {"Reorder Level", M_ORDQTY, Editor::Quantity, "DISABLE_REORDER_LEVEL",
         "Reorder Level Was Disable !"},
        {"Normal Order", M_NORMLEVEL, Editor::Quantity, "DISABLE_NORMAL_ORDER",
         "Normal Order Was Disable !"},
        {"Min Level", M_MINLEVEL, Editor::Quantity, "DISABLE_MIN_LEVEL", "Min Level Was Disable !"},
        {"Max Level", M_MAXLEVEL, Editor::Quantity, "DISABLE_MAX_LEVEL", "Max Level Was Disable !"},
        {"Commission %", M_COMMISSION, Editor::Rate, "DISABLE_COMMISSION",
         "Commission % Was Disable !"},
        {"# Receipt Print", M_NO_RECEIPT, Editor::WholeNumber, "DISABLE_RCPT_PRINT",
         "Qty Per Receipt Was Disable !"},
        {"Qty Per Receipt", M_QTY_PER_RCPT, Editor::WholeNumber, "DISABLE_QTY_PER_RCPT",
         "Qty Per Receipt Was Disable !"},
        {"Discountable", M_DISCOUNT, Editor::YesNo, {}, {}},
        {"Active", M_ACTIVE, Editor::YesNo, {}, {}},
        {"Prompt SP", M_SALESPERSON, Editor::YesNo, {}, {}},
        {"Below Cost", M_BELOWCOST, Editor::YesNo, {}, {}},
        {"Point Given", M_POINT_COLLECT, Editor::WholeNumber, "DISABLE_POINT_GIVEN",
         "Point Given Was Disable !"},
        {"Point Redeem", M_POINT, Editor::WholeNumber, "DISABLE_POINT_REDEEM",
         "Point Redeem Was Disable !"},
    };
    return list;
}

namespace {

// What the item's column holds: a whole number column its type's range, an amount what is kept
// to four decimals.
double largestOf(const QString &field) {
    // A column that is not found, or that is neither Integer nor SmallInt, is held to the largest
    // four-decimal amount.
    const ColumnDef *column =
        TableCatalogue::instance().table(QStringLiteral("MAS_STOCK"))->column(field);
    if (column && column->type == ColumnType::Integer)
        return std::numeric_limits<qint32>::max();
    if (column && column->type == ColumnType::SmallInt)
        return std::numeric_limits<qint16>::max();
    return FourDecimals::kLargest;
}

} // namespace

// Children share their parent's PLU code: the key finds them where M_REMARK alone, empty on most
// items, would not lead the planner to its index.
std::optional<MatrixView::Children> MatrixView::readChildren(SqlRunner &sql,
                                                             const QString &pluCode) {
    // The same PLU code is bound to both conditions: children keep their parent's PLU code in
    // M_REMARK and in M_PLUCODE alike.
    const auto rows = readRows(
        sql, QStringLiteral("SELECT * FROM MAS_STOCK WHERE M_REMARK = ? AND M_PLUCODE = ?"),
        {pluCode, pluCode});
    if (!rows)
        return std::nullopt;
    Children children;
    // Cells are keyed by (row, column). If two rows name the same cell, the one read later
    // replaces the earlier one in the hash.
    for (const QVariantMap &row : *rows)
        children.insert(
            {row.value(MAS_STOCK::M_CS_ROW).toInt(), row.value(MAS_STOCK::M_CS_COL).toInt()}, row);
    return children;
}

QString MatrixView::pictureOf(Editor editor, const NumberPictures &pictures) {
    switch (editor) {
    case Editor::Amount:
        return pictures.cost.picture;
    case Editor::Quantity:
        return pictures.quantity.picture;
    case Editor::Rate:
        return pictures.rate.picture;
    case Editor::WholeNumber:
        // Whole-number views format with picture "0", which shows no decimals.
        return QStringLiteral("0");
    case Editor::None:
    case Editor::Text:
    case Editor::YesNo:
        break;
    }
    return {};
}

QString MatrixView::cellText(int view, const MatrixLayout &layout, int row, int column,
                             const QVariantMap *child, const NumberPictures &pictures) {
    // View 0 shows the attribute and size names, so "Red" and "M" give "Red,M". View 1 shows the
    // column first: row 2, column 3 gives "3,2". Neither view needs a child.
    if (view == 0)
        return layout.attributes.value(row - 1) + u',' + layout.sizes.value(column - 1);
    if (view == 1)
        return QString::number(column) + u',' + QString::number(row);
    // From view 2 on, a cell shows a child's field, so a cell with no child shows kNil.
    if (!child)
        return kNil;
    const Entry &entry = entries().at(view);
    const QVariant value = child->value(entry.field);
    switch (entry.editor) {
    case Editor::Text:
        return value.toString();
    case Editor::YesNo:
        // Only "T" shows as Yes; anything else, an empty or null value included, shows as No.
        return value.toString() == u"T" ? QStringLiteral("Yes") : QStringLiteral("No");
    case Editor::None:
        return {};
    case Editor::Amount:
    case Editor::Quantity:
    case Editor::Rate:
    case Editor::WholeNumber:
        break;
    }
    return formatNumber(value.toDouble(), pictureOf(entry.editor, pictures));
}

QList<QStringList> MatrixView::build(int view, const MatrixLayout &layout, const Children &children,
                                     const NumberPictures &pictures, Progress &progress) {
    // The grid is sized rows × columns up front, with every cell empty, so it can be filled by
    // index.
    QList<QStringList> cells(layout.rows(), QStringList(layout.columns()));
    // The total is computed in 64 bits so rows × columns cannot overflow an int.
    progress.start(QString(), qint64(layout.rows()) * layout.columns());
    qint64 count = 0;
    // The outer loop runs over columns, so progress moves column by column. Cells are stored at
    // [row - 1][column - 1] because rows and columns count from 1.
    for (int column = 1; column <= layout.columns(); ++column) {
        for (int row = 1; row <= layout.rows(); ++row) {
            const auto child = children.constFind({row, column});
            cells[row - 1][column - 1] =
                cellText(view, layout, row, column,
                         child == children.constEnd() ? nullptr : &child.value(), pictures);
            progress.step(++count);
        }
    }
    progress.finish();
    return cells;
}

MatrixView::Stored MatrixView::storedValue(int view, const QString &typed,
                                           const NumberPictures &pictures) {
    const Editor editor = entries().value(view).editor;
    switch (editor) {
    case Editor::None:
        // A view with no editor stores nothing and gives no refusal.
        return {};
    case Editor::Text:
        return {QVariant(typed), {}};
    case Editor::YesNo:
        // "Yes" stores "T"; any other text stores "F".
        return {QVariant(typed == u"Yes" ? QStringLiteral("T") : QStringLiteral("F")), {}};
    case Editor::Amount:
    case Editor::Quantity:
    case Editor::Rate:
    case Editor::WholeNumber:
        break;
    }
    // Commas are removed as group separators, and parsing uses the C locale, so "1,234.50" becomes
    // 1234.5.
    const QString text = QString(typed).remove(u',').trimmed();
    bool ok = false;
    const double number = QLocale::c().toDouble(text, &ok);
    // Text that does not parse, or that parses to infinity or NaN, gives no value and an empty
    // refusal: it is simply not a value of this view.
    if (!ok || !std::isfinite(number))
        return {};
    const double largest = largestOf(entries().value(view).field);
    // The check uses the absolute value, so negative numbers are held to the same limit. The
    // message shows four decimals for amounts and none for whole-number columns, for example 32767
    // for a SmallInt.
    if (std::abs(number) > largest)
        return {
            std::nullopt,
            kTooLarge.arg(QLocale(QLocale::English)
                              .toString(largest, 'f', largest == FourDecimals::kLargest ? 4 : 0))};
    const int decimals = NumberPicture::fromPicture(pictureOf(editor, pictures)).decimals;
    const qsizetype point = text.indexOf(u'.');
    // Digits past the picture's decimals are refused unless all of them are zeros. With 2
    // decimals, "1.2300" has the extra digits "00", two zeros for two extra digits, so it passes;
    // "1.234" has the extra digit "4" and is refused.
    if (point >= 0 && text.size() - point - 1 > decimals &&
        text.mid(point + 1 + decimals).count(u'0') != text.size() - point - 1 - decimals)
        return {std::nullopt, kTooPrecise.arg(decimals)};
    // Whole-number views round to the nearest whole number but keep it as a double.
    return {QVariant(editor == Editor::WholeNumber ? double(qRound64(number)) : number), {}};
}
