#include "data/report/ReportPaginator.h"

#include "core/Progress.h"
#include "data/report/ReportBandFit.h"
#include "data/report/ReportRowSource.h"

namespace {

class Walk {
public:
    Walk(const ReportLayout &layout, const ReportBandFit &fit, ReportPageSink &sink)
        : m_layout(layout), m_fit(fit), m_sink(sink),
          m_title(layout.bandIndex(ReportBandKind::Title)),
          m_pageHeader(layout.bandIndex(ReportBandKind::PageHeader)),
          m_columnHeader(layout.bandIndex(ReportBandKind::ColumnHeader)),
          m_pageFooter(layout.bandIndex(ReportBandKind::PageFooter)),
          m_pageHeight(layout.page.contentSize().height()),
          m_bodyLimit(m_pageHeight - height(m_pageFooter)) {}

    bool stopped() const { return m_stopped; }
    int pageCount() const { return m_page; }
    bool pageOpen() const { return m_page > 0; }

    void openPage(const QVariantList &values) {
        ++m_page;
        m_wanted = m_sink.wantsPage(m_page);
        m_content = ReportPageContent{m_page, {}};
        m_y = 0;
        add(m_pageHeader, values);
        if (m_page == 1)
            add(m_title, values);
        add(m_columnHeader, values);
        for (const PlacedBand &header : m_openHeaders)
            add(header.band, header.values, true);
        for (const PlacedBand &parent : m_openParents)
            add(parent.band, parent.values, true);
        m_bodyTop = m_y;
    }

    // Starts a new page first when the band (and what must stay with it) does not fit; a band
    // taller than an empty page is printed anyway rather than pushed on for ever.
    void place(int band, const QVariantList &values, double keepWithIt = 0) {
        if (band < 0)
            return;
        const double bandHeight = m_fit.height(band, values);
        if (m_y + bandHeight + keepWithIt > m_bodyLimit && m_y > m_bodyTop) {
            closePage();
            openPage(values);
        }
        add(band, values, false, bandHeight);
    }

    // The group headers printed again on every page their groups go on, outermost first: the
    // headers of groups level.. end here, and band (when it repeats) opens group level.
    void endGroupsFrom(qsizetype level) {
        while (m_openHeaderLevels.size() > 0 && m_openHeaderLevels.last() >= level) {
            m_openHeaderLevels.removeLast();
            m_openHeaders.removeLast();
        }
    }
    void openGroup(qsizetype level, int band, const QVariantList &values) {
        m_openHeaderLevels.append(level);
        m_openHeaders.append({band, 0, values});
    }

    // The lines whose sub-detail rows are being placed, outermost first: printed again above
    // the rows a page break carries on, so that they never stand without their line.
    void openParent(int band, const QVariantList &values) {
        m_openParents.append({band, 0, values});
    }
    void closeParent() { m_openParents.removeLast(); }

    void closePage() {
        if (!m_wanted)
            return;
        if (m_pageFooter >= 0)
            m_content.bands.append({m_pageFooter, m_pageHeight - height(m_pageFooter), m_last});
        if (!m_sink.takePage(std::move(m_content)))
            m_stopped = true;
    }

    // The band's height in the layout; a row's fields may make it grow (ReportBandFit).
    double height(int band) const { return band < 0 ? 0 : m_layout.bands.at(band).height; }

private:
    // bandHeight: the band's height for these values when already known, else negative.
    void add(int band, const QVariantList &values, bool repeated = false, double bandHeight = -1) {
        if (band < 0)
            return;
        if (m_wanted)
            m_content.bands.append({band, m_y, values, repeated});
        m_y += bandHeight >= 0 ? bandHeight : m_fit.height(band, values);
        m_last = values;
    }

    const ReportLayout &m_layout;
    const ReportBandFit &m_fit;
    ReportPageSink &m_sink;
    const int m_title, m_pageHeader, m_columnHeader, m_pageFooter;
    const double m_pageHeight, m_bodyLimit;
    int m_page = 0;
    bool m_wanted = false;
    bool m_stopped = false;
    double m_y = 0;
    double m_bodyTop = 0;
    ReportPageContent m_content;
    QVariantList m_last;
    QList<PlacedBand> m_openHeaders;
    QList<qsizetype> m_openHeaderLevels;
    QList<PlacedBand> m_openParents;
};

// One running total.
class Total {
public:
    void reset() { *this = Total(); }
    void add(const QVariant &value) {
        ++m_count;
        if (value.isNull())
            return;
        m_sum += value.toDouble();
        if (m_min.isNull() || QVariant::compare(value, m_min) == QPartialOrdering::Less)
            m_min = value;
        if (m_max.isNull() || QVariant::compare(value, m_max) == QPartialOrdering::Greater)
            m_max = value;
    }
    QVariant result(ReportAggregate kind) const {
        switch (kind) {
        case ReportAggregate::Sum:
            return m_sum;
        case ReportAggregate::Count:
            return m_count;
        case ReportAggregate::Minimum:
            return m_min;
        case ReportAggregate::Maximum:
            return m_max;
        case ReportAggregate::None:
            break;
        }
        return {};
    }

private:
    qint64 m_count = 0;
    double m_sum = 0;
    QVariant m_min, m_max;
};

// The state of one walk over the report's rows and its sub-detail rows.
class Run {
public:
    Run(const ReportLayout &layout, const ReportBindings &bindings, const ReportBandFit &fit,
        ReportPageSink &sink, const QList<ReportRowSource *> &children)
        : m_bindings(bindings), m_fit(fit), m_children(children), m_walk(layout, fit, sink),
          m_readValues(sink.needsValues()), m_totals(bindings.aggregates().size()),
          m_resetGroup(bindings.aggregates().size(), -1),
          m_resetSource(bindings.aggregates().size(), -1), m_totalsOf(bindings.sourceCount()) {
        const QList<ReportBindings::Aggregate> &aggregates = bindings.aggregates();
        for (qsizetype a = 0; a < aggregates.size(); ++a) {
            const ReportBindings::Aggregate &aggregate = aggregates.at(a);
            if (aggregate.source >= 0)
                m_totalsOf[aggregate.source].append(static_cast<int>(a));
            const ReportBand &band = layout.bands.at(aggregate.band);
            if (band.isSubBand())
                m_resetSource[a] = bindings.bandSource(aggregate.band);
            for (qsizetype g = 0; g < bindings.groups().size() && band.isGroupBand(); ++g) {
                const ReportBindings::Group &group = bindings.groups().at(g);
                if (group.header == aggregate.band || group.footer == aggregate.band)
                    m_resetGroup[a] = static_cast<int>(g);
            }
        }
    }

    Walk &walk() { return m_walk; }
    const QString &errorText() const { return m_errorText; }

    // The slots of a source's current row; a counting walk reads only what it must: the group
    // fields, and the fields that may make their band grow.
    QVariantList read(int source, ReportRowSource &rows, const QList<bool> *groupSlots = nullptr) {
        const QList<int> &columns = m_bindings.columns(source);
        const QList<bool> &measured = m_fit.measuredSlots(source);
        QVariantList values(columns.size());
        for (qsizetype slot = 0; slot < columns.size(); ++slot) {
            if (m_readValues || measured.at(slot) || (groupSlots && groupSlots->at(slot)))
                values[slot] = rows.value(columns.at(slot));
        }
        if (m_readValues) {
            for (int a : m_totalsOf.at(source)) {
                const int column = m_bindings.aggregates().at(a).column;
                m_totals[a].add(column < 0 ? QVariant() : rows.value(column));
            }
        }
        return values;
    }

    void resetGroupsFrom(qsizetype level) {
        for (qsizetype a = 0; a < m_totals.size(); ++a) {
            if (m_resetGroup.at(a) >= level)
                m_totals[a].reset();
        }
    }

    // A band's values: its row's slots, then the totals it prints.
    QVariantList withTotals(int band, const QVariantList &values) const {
        const QList<int> &totals = m_bindings.bandAggregates(band);
        if (totals.isEmpty() || !m_readValues)
            return values;
        QVariantList all = values;
        for (int a : totals)
            all.append(m_totals.at(a).result(m_bindings.aggregates().at(a).kind));
        return all;
    }

    void place(int band, const QVariantList &values, double keepWithIt = 0) {
        if (band >= 0)
            m_walk.place(band, withTotals(band, values), keepWithIt);
    }

    // The height of the first band a line of source parent has under it: the line is not left
    // alone at the foot of a page.
    double firstChildHeight(int parent) const {
        for (const ReportBindings::Child &child : m_bindings.children()) {
            if (child.parent == parent)
                return m_walk.height(child.header >= 0 ? child.header : child.detail);
        }
        return 0;
    }

    // Places a line of source with the sub-detail rows of every source hanging under it.
    bool placeWithChildren(int source, int band, const QVariantList &values,
                           ReportRowSource &rows) {
        place(band, values, firstChildHeight(source));
        if (band >= 0)
            m_walk.openParent(band, withTotals(band, values));
        const bool placed = placeChildren(source, rows);
        if (band >= 0)
            m_walk.closeParent();
        return placed;
    }

    // The sub-detail rows of every source hanging under the current row of parent.
    bool placeChildren(int parent, ReportRowSource &parentRows) {
        const QList<ReportBindings::Child> &children = m_bindings.children();
        for (qsizetype c = 0; c < children.size() && !m_walk.stopped(); ++c) {
            const ReportBindings::Child &child = children.at(c);
            if (child.parent != parent || c >= m_children.size() || !m_children.at(c))
                continue;
            const int source = static_cast<int>(c + 1);
            ReportRowSource &rows = *m_children.at(c);
            if (!rows.startWith(child.keys(parentRows))) {
                m_errorText = rows.errorText();
                return false;
            }
            for (qsizetype a = 0; a < m_totals.size(); ++a) {
                if (m_resetSource.at(a) == source)
                    m_totals[a].reset();
            }
            QVariantList values;
            bool any = false;
            while (!m_walk.stopped() && rows.next()) {
                values = read(source, rows);
                if (!any)
                    place(child.header, values, m_walk.height(child.detail));
                any = true;
                if (!placeWithChildren(source, child.detail, values, rows))
                    return false;
            }
            if (!rows.errorText().isEmpty()) {
                m_errorText = rows.errorText();
                return false;
            }
            rows.finish();
            if (any)
                place(child.footer, values);
        }
        return true;
    }

private:
    const ReportBindings &m_bindings;
    const ReportBandFit &m_fit;
    const QList<ReportRowSource *> &m_children;
    Walk m_walk;
    const bool m_readValues;
    QList<Total> m_totals;
    QList<int> m_resetGroup;      // per aggregate: the group whose start resets it, or -1
    QList<int> m_resetSource;     // per aggregate: the source whose start resets it, or -1
    QList<QList<int>> m_totalsOf; // per source: the aggregates its rows feed
    QString m_errorText;
};

} // namespace

ReportPaginator::ReportPaginator(const ReportLayout &layout, const ReportBindings &bindings,
                                 const ReportBandFit &fit)
    : m_layout(layout), m_bindings(bindings), m_fit(fit) {}

ReportOutcome ReportPaginator::run(ReportRowSource &rows, const QList<ReportRowSource *> &children,
                                   ReportPageSink &sink, Progress &progress, const QString &status,
                                   qint64 expectedRows) {
    const QList<ReportBindings::Group> &groups = m_bindings.groups();
    QList<bool> groupSlot(m_bindings.columns().size(), false);
    for (const ReportBindings::Group &group : groups) {
        if (group.slot >= 0)
            groupSlot[group.slot] = true;
    }
    const int detail = m_layout.bandIndex(ReportBandKind::Detail);
    auto groupValue = [](const QVariantList &values, int slot) {
        return slot < 0 ? QVariant() : values.at(slot);
    };
    auto fail = [&](const QString &errorText) {
        rows.finish();
        progress.finish();
        return ReportOutcome::failed(errorText);
    };

    Run run(m_layout, m_bindings, m_fit, sink, children);
    Walk &walk = run.walk();
    ReportOutcome outcome;
    progress.start(status, expectedRows);
    QVariantList previous;
    while (!walk.stopped() && rows.next()) {
        const bool first = !walk.pageOpen();
        // Footers print the totals of the group ending, so the new row is read (and counted)
        // after they are placed.
        qsizetype firstChanged = 0;
        QVariantList values;
        {
            const QList<int> &columns = m_bindings.columns();
            values = QVariantList(columns.size());
            for (qsizetype slot = 0; slot < columns.size(); ++slot) {
                if (groupSlot.at(slot))
                    values[slot] = rows.value(columns.at(slot));
            }
        }
        if (!first) {
            firstChanged = groups.size();
            for (qsizetype g = 0; g < groups.size() && firstChanged == groups.size(); ++g) {
                if (groupValue(values, groups.at(g).slot) !=
                    groupValue(previous, groups.at(g).slot))
                    firstChanged = g;
            }
            for (qsizetype g = groups.size() - 1; g >= firstChanged; --g) {
                run.place(groups.at(g).footer, previous);
                walk.endGroupsFrom(g);
            }
        }
        walk.endGroupsFrom(firstChanged);
        run.resetGroupsFrom(firstChanged);
        values = run.read(0, rows, &groupSlot);
        if (first)
            walk.openPage(values);
        for (qsizetype g = firstChanged; g < groups.size(); ++g) {
            const int header = groups.at(g).header;
            run.place(header, values, walk.height(detail)); // not alone at the foot
            if (header >= 0 && m_layout.bands.at(header).repeatOnNewPage)
                walk.openGroup(g, header, run.withTotals(header, values));
        }
        if (!run.placeWithChildren(0, detail, values, rows))
            return fail(run.errorText());
        previous = values;

        ++outcome.rowCount;
        if (outcome.rowCount % kRowsPerProgressStep == 0 && !progress.step(outcome.rowCount)) {
            rows.finish();
            progress.finish();
            return ReportOutcome::cancelled();
        }
    }
    const QString errorText = rows.errorText();
    if (!errorText.isEmpty())
        return fail(errorText);
    rows.finish();
    progress.finish();

    if (!walk.stopped()) {
        if (!walk.pageOpen())
            walk.openPage(previous);
        for (qsizetype g = groups.size() - 1; g >= 0 && outcome.rowCount > 0; --g) {
            run.place(groups.at(g).footer, previous);
            walk.endGroupsFrom(g);
        }
        run.place(m_layout.bandIndex(ReportBandKind::Summary), previous);
        walk.closePage();
    }
    outcome.pageCount = walk.pageCount();
    return outcome;
}
