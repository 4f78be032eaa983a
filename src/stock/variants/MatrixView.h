#pragma once

#include "core/NumberPicture.h"
#include "stock/variants/MatrixLayout.h"

#include <QHash>
#include <QList>
#include <QVariantMap>

#include <optional>

class Progress;
class SqlRunner;

// The views of an attribute-and-size matrix: what each cell shows of its child, how it is edited,
// and the Setup.ini switch that turns the view off.
class MatrixView {
public:
    enum class Editor { None, Amount, Quantity, Rate, WholeNumber, Text, YesNo };

    struct Entry {
        QString caption; // as listed in the view selector
        QString field;   // MAS_STOCK column shown and edited; empty for views 0 and 1
        Editor editor;
        QString disableKey; // Setup.ini [GENERAL] switch, empty when it cannot be turned off
        QString disabledMessage;
    };

    static const QList<Entry> &entries();
    static constexpr int kCount = 19;
    // "Nil": the cell of a child that does not exist.
    static const QString kNil;

    // The children of one parent, by cell, as read for a view.
    using Children = QHash<QPair<int, int>, QVariantMap>; // (row, column) -> MAS_STOCK row
    // Every child of the parent whose PLU code is given, in one read by M_REMARK.
    static std::optional<Children> readChildren(SqlRunner &sql, const QString &pluCode);

    // The text of each cell, [row - 1][column - 1], walking column by column with progress.
    static QList<QStringList> build(int view, const MatrixLayout &layout, const Children &children,
                                    const NumberPictures &pictures, Progress &progress);
    static QString cellText(int view, const MatrixLayout &layout, int row, int column,
                            const QVariantMap *child, const NumberPictures &pictures);
    // What an editor's text stores: the value, or nothing with the reason told to the user
    // (empty when the text is simply no value of the view).
    struct Stored {
        std::optional<QVariant> value;
        QString refusal;
    };
    static const QString kTooLarge;   // "%1": the largest value the view's column holds
    static const QString kTooPrecise; // "%1": the decimals the view's picture takes
    static Stored storedValue(int view, const QString &typed, const NumberPictures &pictures);
    static QString pictureOf(Editor editor, const NumberPictures &pictures);
};
