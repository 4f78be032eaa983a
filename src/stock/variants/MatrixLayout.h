#pragma once

#include <QString>
#include <QStringList>

// The attribute and size lists of an attribute-and-size item, as a template or an item's layout
// record keeps them: one name or code per line of a memo, attributes as rows and sizes as
// columns, both numbered from 1.
struct MatrixLayout {
    QStringList attributes;
    QStringList attributeCodes;
    QStringList sizes;
    QStringList sizeCodes;

    static MatrixLayout fromMemos(const QString &attributes, const QString &attributeCodes,
                                  const QString &sizes, const QString &sizeCodes);

    int rows() const { return int(attributes.size()); }
    int columns() const { return int(sizes.size()); }
    // The code of attribute `row` (size `column`): its line of the code list, or the number
    // written with three digits when that line is missing, empty or "0".
    QString attributeCode(int row) const;
    QString sizeCode(int column) const;
};

// What a child of the cell (row, column) is called, from its parent's codes.
struct ChildCodes {
    QString linkCode; // parent link + "-" + ccc + "-" + rrr
    QString linkId;   // PLU code + "-" + link code
    QString barcode;  // parent barcode + "-" + attribute code + "-" + size code (no "-" when asked)
    QString alu;      // parent ALU + "-" + ccc + "-" + rrr

    static QString number(int n); // at least three digits
    static QString linkCodeOf(const QString &parentLink, int row, int column);
    static ChildCodes of(const QString &pluCode, const QString &parentLink,
                         const QString &parentBarcode, const QString &parentAlu,
                         const MatrixLayout &layout, int row, int column, bool barcodeWithoutDash);
};
