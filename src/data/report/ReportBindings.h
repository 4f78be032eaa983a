#pragma once

#include "data/report/ReportLayout.h"
#include "data/report/ReportRowSource.h"

#include <QList>

// The row columns a layout reads, resolved by name once per run. A row's values are kept as a
// list in slot order, so a page holds only the columns its items print. Source 0 is the
// report's own rows; sources 1.. are its sub-detail sources, each with slots of its own. A band
// placed with totals carries them after its source's slots.
class ReportBindings {
public:
    struct Group {
        int slot = -1;
        int header = -1; // band index, or -1
        int footer = -1;
    };

    // A sub-detail source as the walk meets it.
    struct Child {
        QString name;
        int parent = 0;        // source index
        QList<int> keyColumns; // the parent's row columns holding the keys; -1: missing
        int header = -1, detail = -1, footer = -1; // band indexes, or -1
    };

    struct Aggregate {
        ReportAggregate kind = ReportAggregate::None;
        int band = -1;   // where it prints
        int source = 0;  // whose rows it totals
        int column = -1; // in those rows; -1 counts rows of a field the rows lack
    };

    // A sub-detail source's name, parent, key fields and columns.
    struct ChildFields {
        QString name;
        QString parent;
        QStringList keyFields;
        QList<ReportField> fields;
    };

    ReportBindings() = default;
    ReportBindings(const ReportLayout &layout, const QList<ReportField> &fields,
                   const QList<ChildFields> &children = {});

    // The row column behind each slot of a source.
    const QList<int> &columns(int source = 0) const { return m_columns.at(source); }
    int sourceCount() const { return static_cast<int>(m_columns.size()); }
    // The source whose rows a band prints; -1 for a sub band naming no known source.
    int bandSource(int band) const { return m_bandSources.at(band); }
    // The slot a field item prints; -1 for other items and for fields the rows lack, which
    // print empty. A total's slot comes after its band source's slots.
    int slotOf(int band, int item) const { return m_itemSlots.at(band).at(item); }
    // Outermost first.
    const QList<Group> &groups() const { return m_groups; }
    // Index 0 is source 1.
    const QList<Child> &children() const { return m_children; }
    const QList<Aggregate> &aggregates() const { return m_aggregates; }
    // The aggregates a band prints, in the order of their slots.
    const QList<int> &bandAggregates(int band) const { return m_bandAggregates.at(band); }

private:
    int slotFor(int source, const QString &field, const QList<ReportField> &fields);
    int sourceIndex(const QString &name) const;

    QList<QList<int>> m_columns;
    QList<int> m_bandSources;
    QList<QList<int>> m_itemSlots;
    QList<QList<int>> m_bandAggregates;
    QList<Group> m_groups;
    QList<Child> m_children;
    QList<Aggregate> m_aggregates;
};
