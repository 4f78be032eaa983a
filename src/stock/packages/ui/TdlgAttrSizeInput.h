#pragma once

#include "data/master/CodeList.h"
#include "stock/packages/AttrSizeInput.h"
#include "stock/prices/PriceRow.h"

#include <QDialog>

class QComboBox;
class QSpinBox;
class QTableWidget;
class QTableWidgetItem;

// "Attribute & Size Input": a matrix of an attribute-and-size item's children, attributes down and
// sizes across, for the quantities a package holds of each child, or for offer prices of the
// children on a price level (a changed price is marked " >>" and only marked cells are offered).
class TdlgAttrSizeInput : public QDialog {
    Q_OBJECT
public:
    // What the matrix writes: the package's components, or the items of an offer.
    struct Target {
        const Table *package = nullptr; // package mode
        QString offerCode;              // offer mode
        QList<CodeListRow> levels;      // offer mode: the price levels to pick from
    };

    static const QString kNil;    // "Nil": no child, or no price to offer
    static const QString kMarked; // " >>"

    TdlgAttrSizeInput(AttrSizeInput &input, const AttrSizeInput::Layout &layout,
                      const PricingSettings &pricing, const Target &target,
                      QWidget *parent = nullptr);

    QTableWidget &matrix() const { return *m_matrix; }
    QComboBox &priceLevel() const { return *m_level; }
    QSpinBox &maxQuantity() const { return *m_maxQty; }
    void copyToAll();
    void resetAll();
    void confirm();

private:
    bool offerMode() const { return m_target.package == nullptr; }
    const NumberPicture &picture() const;
    void fillPrices();
    void cellChanged(QTableWidgetItem *cell);
    void setCell(int row, int column, const QString &text, bool editable);

    AttrSizeInput &m_input;
    AttrSizeInput::Layout m_layout;
    PricingSettings m_pricing;
    Target m_target;
    QStringList m_filled; // offer mode: each cell's text as filled, row by row
    QTableWidget *m_matrix;
    QComboBox *m_level = nullptr;
    QSpinBox *m_maxQty = nullptr;
    bool m_writingCells = false;
};
