#pragma once

#include <QList>
#include <QStringList>

#include <optional>

class Messages;
class SqlRunner;
class Table;

// The quantities a package holds, or the offer prices, of every child of an attribute-and-size
// item at once: a matrix of the parent's attributes (rows) by its sizes (columns), written as
// one component row or offer item per filled cell in one transaction.
class AttrSizeInput {
public:
    static const QString kNoPriceLevel; // "No Price Level !\r\nPlease define the price level."

    // [row][column], rows in attribute order, columns in size order.
    template <typename T> using Cells = QList<QList<T>>;

    struct Layout {
        QStringList attributes;
        QStringList sizes;
    };

    AttrSizeInput(SqlRunner &sql, Messages &messages, const QString &parentPluCode);

    // The parent's attributes and sizes; nothing when it has no layout or it could not be read.
    std::optional<Layout> layout();
    // Each child's ordinary price on the level (a price row of 1 of 1); nothing where the child
    // or its price is missing ("Nil").
    Cells<std::optional<double>> ordinaryPrices(const Layout &layout, const QString &level);

    // The package's rows of the parent are replaced by one row per cell above 0.
    bool writeComponents(const Table &package, const Layout &layout, const Cells<double> &qty);
    // The offer's items of the parent on the level are replaced by one per cell given.
    bool writeOfferItems(const QString &offerCode, const QString &level, double maxQty,
                         const Layout &layout, const Cells<std::optional<double>> &prices);

private:
    struct Child {
        QString linkCode, linkId;
    };
    // The child at a cell, or the "Plu Code Not Found !" message naming the cell.
    std::optional<Child> childAt(const Layout &layout, int row, int column);

    SqlRunner &m_sql;
    Messages &m_messages;
    QString m_parent;
};
