#pragma once

#include "data/report/ReportLayout.h"
#include "data/report/ReportRowSource.h"

#include <QList>

// The row columns a layout reads, resolved by name once per run. A row's values are kept as a
// list in slot order, so a page holds only the columns its items print.
class ReportBindings {
public:
    struct Group {
        int slot = -1;
        int header = -1; // band index, or -1
        int footer = -1;
    };

    ReportBindings() = default;
    ReportBindings(const ReportLayout &layout, const QList<ReportField> &fields);

    // The row column behind each slot.
    const QList<int> &columns() const { return m_columns; }
    // The slot a field item prints; -1 for other items and for fields the rows lack, which
    // print empty.
    int slotOf(int band, int item) const { return m_itemSlots.at(band).at(item); }
    // Outermost first.
    const QList<Group> &groups() const { return m_groups; }

private:
    int slotFor(const QString &field, const QList<ReportField> &fields);

    QList<int> m_columns;
    QList<QList<int>> m_itemSlots;
    QList<Group> m_groups;
};
