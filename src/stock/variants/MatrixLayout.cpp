/*
 * Builds the codes of an attribute-and-size child from its parent's codes and the cell's place in
 * the matrix. The layout's four memos become line lists. A code that is missing or "0" falls back
 * to the cell's number written with three digits. ChildCodes::of then joins the link code, link
 * id, barcode and ALU for one cell.
 */
#include "stock/variants/MatrixLayout.h"

#include "masters/size/AttributeSizeNames.h"

namespace {

// n counts from 1, so line n - 1 is read, and value() gives an empty string past the end of the
// list. For codes {"RED", "0"}: n = 1 gives "RED", n = 2 gives "002" and n = 3 gives "003".
QString codeOr(const QStringList &codes, int n) {
    const QString code = codes.value(n - 1).trimmed();
    return code.isEmpty() || code == u"0" ? ChildCodes::number(n) : code;
}

} // namespace

MatrixLayout MatrixLayout::fromMemos(const QString &attributes, const QString &attributeCodes,
                                     const QString &sizes, const QString &sizeCodes) {
    using Names = AttributeSizeNames;
    return {Names::lines(attributes), Names::lines(attributeCodes), Names::lines(sizes),
            Names::lines(sizeCodes)};
}

QString MatrixLayout::attributeCode(int row) const {
    return codeOr(attributeCodes, row);
}

QString MatrixLayout::sizeCode(int column) const {
    return codeOr(sizeCodes, column);
}

QString ChildCodes::number(int n) {
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

QString ChildCodes::linkCodeOf(const QString &parentLink, int row, int column) {
    // The column comes before the row. With link "A", row 5 and column 2, the result is
    // "A-002-005".
    return parentLink + u'-' + number(column) + u'-' + number(row);
}

ChildCodes ChildCodes::of(const QString &pluCode, const QString &parentLink,
                          const QString &parentBarcode, const QString &parentAlu,
                          const MatrixLayout &layout, int row, int column,
                          bool barcodeWithoutDash) {
    ChildCodes codes;
    codes.linkCode = linkCodeOf(parentLink, row, column);
    codes.linkId = pluCode + u'-' + codes.linkCode;
    // With parent barcode "P", attribute code "RED" and size code "002", the barcode is
    // "P-RED-002", or "PRED002" without dashes.
    const QString dash = barcodeWithoutDash ? QString() : QStringLiteral("-");
    codes.barcode =
        parentBarcode + dash + layout.attributeCode(row) + dash + layout.sizeCode(column);
    codes.alu = parentAlu + u'-' + number(column) + u'-' + number(row);
    return codes;
}
