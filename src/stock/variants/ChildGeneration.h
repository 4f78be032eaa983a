#pragma once

#include "stock/variants/ChildRows.h"
#include "stock/variants/MatrixLayout.h"

class Progress;
struct ParentSnapshot;

// Generates the children of an attribute-and-size parent, one per cell of its layout, column by
// column and within a column row by row. A cell whose child exists is skipped, so a run stopped
// by an error or a cancel is finished by running it again, and a grown layout gets only its new
// cells. Each child is written whole or not at all: its item, supplier rows and price rows
// together (ChildBatch). A failed child ends the run; those already written stay.
class ChildGeneration {
public:
    struct Result {
        int created = 0;
        int skipped = 0;
        bool finished = false;  // every cell has its child; false after a failure or a cancel
        bool cancelled = false; // the user stopped it: the children made so far are kept
        qint64 cells = 0;
    };

    ChildGeneration(SqlRunner &sql, const PricingSettings &pricing, bool barcodeWithoutDash);

    Result generate(const ParentSnapshot &parent, const MatrixLayout &layout, Progress &progress);

private:
    bool createChild(const ParentSnapshot &parent, const MatrixLayout &layout, int row, int column);

    SqlRunner &m_sql;
    ChildRows m_rows;
    bool m_barcodeWithoutDash;
};
