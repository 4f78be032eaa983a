#include "data/report/ReportBindings.h"

ReportBindings::ReportBindings(const ReportLayout &layout, const QList<ReportField> &fields) {
    QStringList groupFields;
    for (int b = 0; b < layout.bands.size(); ++b) {
        const ReportBand &band = layout.bands.at(b);
        QList<int> itemSlots;
        for (const ReportItem &item : band.items)
            itemSlots.append(item.kind == ReportItemKind::Field ? slotFor(item.field, fields) : -1);
        m_itemSlots.append(itemSlots);
        if (!band.isGroupBand())
            continue;
        qsizetype group = 0;
        while (group < groupFields.size() &&
               groupFields.at(group).compare(band.groupField, Qt::CaseInsensitive) != 0)
            ++group;
        if (group == groupFields.size()) {
            group = groupFields.size();
            groupFields.append(band.groupField);
            m_groups.append(Group{slotFor(band.groupField, fields)});
        }
        (band.kind == ReportBandKind::GroupHeader ? m_groups[group].header
                                                  : m_groups[group].footer) = b;
    }
}

int ReportBindings::slotFor(const QString &field, const QList<ReportField> &fields) {
    for (int column = 0; column < fields.size(); ++column) {
        if (fields.at(column).name.compare(field, Qt::CaseInsensitive) != 0)
            continue;
        const qsizetype slot = m_columns.indexOf(column);
        if (slot >= 0)
            return static_cast<int>(slot);
        m_columns.append(column);
        return static_cast<int>(m_columns.size() - 1);
    }
    return -1;
}
