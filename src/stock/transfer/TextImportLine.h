#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

// One line of a stock text import file: 37 fields separated by "|", numbered from 1, a field
// missing at the end reading as empty. The number fields are read when the line is made; the
// values for the item's insert or update follow the columns of columnNames().
class TextImportLine {
public:
    static constexpr int kFieldCount = 37;
    static constexpr int kBarcodeField = 5;

    // Empty with *errorText naming the line, the field and the value when a number field
    // holds something that is not a number (the cost and the price must always be numbers),
    // when a field holds a control character, or when a text its column stores as it is
    // written is wider than the column.
    static std::optional<TextImportLine> parse(const QString &text, qint64 lineNumber,
                                               QString *errorText);

    qint64 lineNumber() const { return m_lineNumber; }
    // The longest a line of kFieldCount fields can be, each at its column's width (a number at
    // the longest text a double is written in), with the separators; in characters.
    static int longestValidLength();

    // Whether the line holds more than kFieldCount fields (those past it are not read).
    bool hasExtraFields() const { return m_extraFields; }
    QString field(int number) const { return m_fields.value(number - 1); }
    QString pluCode() const { return field(1); }
    QString linkCode() const { return field(6); }
    QString key() const { return pluCode() + u'-' + linkCode(); }
    QString barcode() const { return field(kBarcodeField); }
    double unitCost() const { return m_cost; }
    double price() const { return m_price; }

    // The item columns a line writes, in the order of the values below.
    static const QStringList &columnNames();
    // Whether the column (an index into columnNames()) is a number, which an update leaves as it
    // is when the field is empty.
    static bool isNumberColumn(qsizetype column);
    // A new item takes packs and classification codes cut to six characters; every number
    // field must hold a number. Empty with *errorText when one is empty.
    std::optional<QVariantList> insertValues(QString *errorText) const;
    // An update cuts the packs to six characters and the classification codes to what their
    // columns hold; an empty number field is a null that keeps the stored number.
    QVariantList updateValues() const;

private:
    TextImportLine() = default;

    qint64 m_lineNumber = 0;
    bool m_extraFields = false;
    QStringList m_fields;
    QVariantList m_numbers; // per number column: its value, or null when the field is empty
    double m_cost = 0.0;
    double m_price = 0.0;
};
