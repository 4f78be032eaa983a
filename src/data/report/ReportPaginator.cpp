#include "data/report/ReportPaginator.h"

#include "core/Progress.h"
#include "data/report/ReportRowSource.h"

namespace {

class Walk {
public:
    Walk(const ReportLayout &layout, ReportPageSink &sink)
        : m_layout(layout), m_sink(sink), m_title(layout.bandIndex(ReportBandKind::Title)),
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
        m_bodyTop = m_y;
    }

    // Starts a new page first when the band (and what must stay with it) does not fit; a band
    // taller than an empty page is printed anyway rather than pushed on for ever.
    void place(int band, const QVariantList &values, double keepWithIt = 0) {
        if (band < 0)
            return;
        if (m_y + height(band) + keepWithIt > m_bodyLimit && m_y > m_bodyTop) {
            closePage();
            openPage(values);
        }
        add(band, values);
    }

    void closePage() {
        if (!m_wanted)
            return;
        if (m_pageFooter >= 0)
            m_content.bands.append({m_pageFooter, m_pageHeight - height(m_pageFooter), m_last});
        if (!m_sink.takePage(std::move(m_content)))
            m_stopped = true;
    }

    double height(int band) const { return band < 0 ? 0 : m_layout.bands.at(band).height; }

private:
    void add(int band, const QVariantList &values) {
        if (band < 0)
            return;
        if (m_wanted)
            m_content.bands.append({band, m_y, values});
        m_y += height(band);
        m_last = values;
    }

    const ReportLayout &m_layout;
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
};

} // namespace

ReportPaginator::ReportPaginator(const ReportLayout &layout, const ReportBindings &bindings)
    : m_layout(layout), m_bindings(bindings) {}

ReportOutcome ReportPaginator::run(ReportRowSource &rows, ReportPageSink &sink, Progress &progress,
                                   const QString &status, qint64 expectedRows) {
    const QList<int> &columns = m_bindings.columns();
    const QList<ReportBindings::Group> &groups = m_bindings.groups();
    QList<bool> readSlot(columns.size(), sink.needsValues());
    for (const ReportBindings::Group &group : groups) {
        if (group.slot >= 0)
            readSlot[group.slot] = true;
    }
    const int detail = m_layout.bandIndex(ReportBandKind::Detail);
    auto groupValue = [](const QVariantList &values, int slot) {
        return slot < 0 ? QVariant() : values.at(slot);
    };

    Walk walk(m_layout, sink);
    ReportOutcome outcome;
    progress.start(status, expectedRows);
    QVariantList previous;
    while (!walk.stopped() && rows.next()) {
        QVariantList values(columns.size());
        for (qsizetype slot = 0; slot < columns.size(); ++slot) {
            if (readSlot.at(slot))
                values[slot] = rows.value(columns.at(slot));
        }
        // The outermost group whose value changed closes every group inside it too.
        qsizetype firstChanged = 0;
        if (walk.pageOpen()) {
            firstChanged = groups.size();
            for (qsizetype g = 0; g < groups.size() && firstChanged == groups.size(); ++g) {
                if (groupValue(values, groups.at(g).slot) !=
                    groupValue(previous, groups.at(g).slot))
                    firstChanged = g;
            }
            for (qsizetype g = groups.size() - 1; g >= firstChanged; --g)
                walk.place(groups.at(g).footer, previous);
        } else {
            walk.openPage(values);
        }
        for (qsizetype g = firstChanged; g < groups.size(); ++g)
            walk.place(groups.at(g).header, values, walk.height(detail)); // not alone at the foot
        walk.place(detail, values);
        previous = values;

        ++outcome.rowCount;
        if (outcome.rowCount % kRowsPerProgressStep == 0 && !progress.step(outcome.rowCount)) {
            rows.finish();
            progress.finish();
            return ReportOutcome::cancelled();
        }
    }
    const QString errorText = rows.errorText();
    rows.finish();
    progress.finish();
    if (!errorText.isEmpty())
        return ReportOutcome::failed(errorText);

    if (!walk.stopped()) {
        if (!walk.pageOpen())
            walk.openPage(previous);
        for (qsizetype g = groups.size() - 1; g >= 0 && outcome.rowCount > 0; --g)
            walk.place(groups.at(g).footer, previous);
        walk.place(m_layout.bandIndex(ReportBandKind::Summary), previous);
        walk.closePage();
    }
    outcome.pageCount = walk.pageCount();
    return outcome;
}
