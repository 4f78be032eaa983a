/*
 * Resolves a layout's field items by name against the columns of the report's rows and of its
 * sub-detail sources, once per run. The constructor first registers the sub-detail sources so
 * their names can be looked up, then walks every band, giving each field item a slot in its source
 * through slotFor, which reuses a slot when two items print the same column. Totals get temporary
 * negative codes during the walk and are renumbered to follow their band's row slots once every
 * source's slot count is final. Groups are collected by distinct group field, in the order their
 * bands appear.
 */
#include "data/report/ReportBindings.h"

namespace {

// Case-insensitive linear search; the first matching field wins, and -1 means the rows lack the
// field.
int columnOf(const QString &field, const QList<ReportField> &fields) {
    for (int column = 0; column < fields.size(); ++column) {
        if (fields.at(column).name.compare(field, Qt::CaseInsensitive) == 0)
            return column;
    }
    return -1;
}

} // namespace

ReportBindings::ReportBindings(const ReportLayout &layout, const QList<ReportField> &fields,
                               const QList<ChildFields> &children) {
    // Index 0 holds the report's own fields, so a source index reads its fields directly; each
    // child adds one field list and one empty slot list at the same index.
    QList<QList<ReportField>> sourceFields{fields};
    m_columns.append(QList<int>());
    for (const ChildFields &child : children) {
        m_children.append(Child{child.name, 0, {}});
        sourceFields.append(child.fields);
        m_columns.append(QList<int>());
    }
    // Parents are resolved in a second pass because sourceIndex searches m_children, which must
    // hold every child's name first; an unknown parent falls back to source 0.
    for (qsizetype c = 0; c < children.size(); ++c) {
        const int parent = sourceIndex(children.at(c).parent);
        m_children[c].parent = parent < 0 ? 0 : parent;
        // Keys are looked up in the parent's fields, so a key the parent lacks stays -1.
        for (const QString &key : children.at(c).keyFields)
            m_children[c].keyColumns.append(columnOf(key, sourceFields.at(m_children[c].parent)));
    }

    QStringList groupFields;
    QList<QList<int>> pendingTotals; // per band: the aggregates in item order
    for (int b = 0; b < layout.bands.size(); ++b) {
        const ReportBand &band = layout.bands.at(b);
        // A sub band whose source is unknown gets -1, and then every item of it takes slot -1 and
        // prints empty.
        const int source = band.isSubBand() ? sourceIndex(band.source) : 0;
        m_bandSources.append(source);
        QList<int> itemSlots;
        QList<int> totals;
        for (const ReportItem &item : band.items) {
            if (item.kind != ReportItemKind::Field || source < 0) {
                itemSlots.append(-1);
                continue;
            }
            if (item.aggregate == ReportAggregate::None) {
                itemSlots.append(slotFor(source, item.field, sourceFields.at(source)));
                continue;
            }
            const int totalled =
                item.aggregateSource.isEmpty() ? source : sourceIndex(item.aggregateSource);
            totals.append(static_cast<int>(m_aggregates.size()));
            // Example: a band's third total is coded -4; after the loop, with 5 row slots in its
            // source, it becomes 5 + 2 = 7.
            itemSlots.append(-2 - static_cast<int>(totals.size() - 1)); // placed after the loop
            m_aggregates.append(
                Aggregate{item.aggregate, b, totalled,
                          totalled < 0 ? -1 : columnOf(item.field, sourceFields.at(totalled))});
        }
        m_itemSlots.append(itemSlots);
        pendingTotals.append(totals);
        // Source 1 is m_children[0]; a sub band that is neither header nor detail is taken as the
        // footer.
        if (source >= 1) {
            Child &child = m_children[source - 1];
            (band.kind == ReportBandKind::SubHeader   ? child.header
             : band.kind == ReportBandKind::SubDetail ? child.detail
                                                      : child.footer) = b;
        }
        if (!band.isGroupBand())
            continue;
        // Header and footer bands naming one group field, in any case, share one Group; its slot
        // always reads the report's own rows.
        qsizetype group = 0;
        while (group < groupFields.size() &&
               groupFields.at(group).compare(band.groupField, Qt::CaseInsensitive) != 0)
            ++group;
        if (group == groupFields.size()) {
            groupFields.append(band.groupField);
            m_groups.append(Group{slotFor(0, band.groupField, fields)});
        }
        (band.kind == ReportBandKind::GroupHeader ? m_groups[group].header
                                                  : m_groups[group].footer) = b;
    }
    // Totals go after their band's row slots, which are known only now.
    for (int b = 0; b < m_itemSlots.size(); ++b) {
        // A source's row slot count is final only now, since any later band may still add columns
        // to it.
        const int rowSlots = m_bandSources.at(b) < 0
                                 ? 0
                                 : static_cast<int>(m_columns.at(m_bandSources.at(b)).size());
        // Only codes of -2 and below are totals; -1 stays as the mark for items with no slot.
        for (int &slot : m_itemSlots[b]) {
            if (slot <= -2)
                slot = rowSlots + (-2 - slot);
        }
    }
    m_bandAggregates = pendingTotals;
}

int ReportBindings::sourceIndex(const QString &name) const {
    // An empty name means the report's own rows.
    if (name.isEmpty())
        return 0;
    for (qsizetype c = 0; c < m_children.size(); ++c) {
        if (m_children.at(c).name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(c + 1);
    }
    return -1;
}

// A column gets a slot on first use, so a source's slots hold only columns some item prints, in
// the order first met.
int ReportBindings::slotFor(int source, const QString &field, const QList<ReportField> &fields) {
    const int column = columnOf(field, fields);
    if (column < 0)
        return -1;
    QList<int> &columns = m_columns[source];
    const qsizetype slot = columns.indexOf(column);
    if (slot >= 0)
        return static_cast<int>(slot);
    columns.append(column);
    return static_cast<int>(columns.size() - 1);
}
