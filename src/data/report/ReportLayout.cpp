/*
 * Holds the layout's geometry and query helpers: which item and band kinds print text or belong to
 * groups and sub-detail sources, and the paper and content sizes in millimetres. It finds and
 * places bands using the order of ReportBandKind, which follows print order, and collects the
 * fields a source must supply. It also names the enum values for display.
 */
#include "data/report/ReportLayout.h"

bool ReportItem::printsText() const {
    return kind == ReportItemKind::Text || kind == ReportItemKind::Field ||
           kind == ReportItemKind::System;
}

bool ReportBand::isGroupBand() const {
    return kind == ReportBandKind::GroupHeader || kind == ReportBandKind::GroupFooter;
}

bool ReportBand::isSubBand() const {
    return kind == ReportBandKind::SubHeader || kind == ReportBandKind::SubDetail ||
           kind == ReportBandKind::SubFooter;
}

// QPageSize reports the portrait size in millimetres, so landscape swaps the sides: A4 210×297
// becomes 297×210.
QSizeF ReportPage::paperSize() const {
    const QSizeF portrait = QPageSize(size).size(QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? portrait.transposed() : portrait;
}

// With the default 10 mm margins, A4 portrait leaves 190×277 and A4 landscape leaves 277×190.
QSizeF ReportPage::contentSize() const {
    const QSizeF paper = paperSize();
    return {paper.width() - margins.left() - margins.right(),
            paper.height() - margins.top() - margins.bottom()};
}

// The unturned page size is passed together with the orientation, and QPageLayout turns it itself,
// so the swap done in paperSize must not be applied here too.
QPageLayout ReportPage::deviceLayout() const {
    return QPageLayout(QPageSize(size), orientation, QMarginsF(), QPageLayout::Millimeter);
}

int ReportLayout::bandIndex(ReportBandKind kind) const {
    for (int i = 0; i < bands.size(); ++i) {
        if (bands.at(i).kind == kind)
            return i;
    }
    return -1;
}

// Relies on the bands already being in enum order and on that order being print order. It stops at
// the first band of a later kind. For example, with bands Title, PageHeader, Detail, PageFooter, a
// GroupHeader goes to 2 (before Detail), while a second Detail goes to 3 (after the existing
// Detail, before PageFooter).
int ReportLayout::insertPosition(ReportBandKind kind) const {
    int position = 0;
    while (position < bands.size() && bands.at(position).kind <= kind)
        ++position;
    return position;
}

// Field names are upper-cased, kept in first-seen order, and skipped when empty or already listed.
// For example, a Detail field "amount" and a Sum of "qty" whose aggregateSource is "lines" give
// AMOUNT for the empty source and QTY for "lines".
QStringList ReportLayout::fieldsOf(const QString &source) const {
    QStringList fields;
    auto add = [&](const QString &field) {
        const QString name = field.toUpper();
        if (!name.isEmpty() && !fields.contains(name))
            fields.append(name);
    };
    for (const ReportBand &band : bands) {
        // Only sub bands count as printing another source; every other band prints the report's
        // rows. Since group bands are never sub bands, their group fields are only collected for
        // the empty source.
        const QString bandSource = band.isSubBand() ? band.source : QString();
        if (bandSource.compare(source, Qt::CaseInsensitive) == 0 && band.isGroupBand())
            add(band.groupField);
        for (const ReportItem &item : band.items) {
            if (item.kind != ReportItemKind::Field)
                continue;
            // An aggregate naming a source totals that source's rows, so its field belongs to that
            // source rather than to the band it sits in.
            const QString itemSource =
                item.aggregate != ReportAggregate::None && !item.aggregateSource.isEmpty()
                    ? item.aggregateSource
                    : bandSource;
            if (itemSource.compare(source, Qt::CaseInsensitive) == 0)
                add(item.field);
        }
    }
    return fields;
}

QString bandKindCaption(ReportBandKind kind) {
    switch (kind) {
    case ReportBandKind::Title:
        return QStringLiteral("Report Title");
    case ReportBandKind::PageHeader:
        return QStringLiteral("Page Header");
    case ReportBandKind::ColumnHeader:
        return QStringLiteral("Column Header");
    case ReportBandKind::GroupHeader:
        return QStringLiteral("Group Header");
    case ReportBandKind::Detail:
        return QStringLiteral("Detail");
    case ReportBandKind::SubHeader:
        return QStringLiteral("Sub Header");
    case ReportBandKind::SubDetail:
        return QStringLiteral("Sub Detail");
    case ReportBandKind::SubFooter:
        return QStringLiteral("Sub Footer");
    case ReportBandKind::GroupFooter:
        return QStringLiteral("Group Footer");
    case ReportBandKind::Summary:
        return QStringLiteral("Summary");
    case ReportBandKind::PageFooter:
        return QStringLiteral("Page Footer");
    }
    return {};
}

QString systemValueCaption(ReportSystemValue value) {
    switch (value) {
    case ReportSystemValue::PrintDate:
        return QStringLiteral("Print Date");
    case ReportSystemValue::PrintTime:
        return QStringLiteral("Print Time");
    case ReportSystemValue::PrintDateTime:
        return QStringLiteral("Print Date and Time");
    case ReportSystemValue::PageNumber:
        return QStringLiteral("Page Number");
    case ReportSystemValue::PageNofM:
        return QStringLiteral("Page n of m");
    case ReportSystemValue::CompanyLine:
        return QStringLiteral("Company Line");
    case ReportSystemValue::UserLabel:
        return QStringLiteral("User Label");
    case ReportSystemValue::FilterCriteria:
        return QStringLiteral("Filter Criteria");
    case ReportSystemValue::Continued:
        return QStringLiteral("Continued Mark");
    }
    return {};
}

QString aggregateCaption(ReportAggregate aggregate) {
    switch (aggregate) {
    case ReportAggregate::None:
        return QStringLiteral("Value");
    case ReportAggregate::Sum:
        return QStringLiteral("Sum");
    case ReportAggregate::Count:
        return QStringLiteral("Count");
    case ReportAggregate::Minimum:
        return QStringLiteral("Minimum");
    case ReportAggregate::Maximum:
        return QStringLiteral("Maximum");
    }
    return {};
}
