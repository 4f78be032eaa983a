/*
 * Turns a layout and its row sources into pages and files. Every output walks the rows afresh
 * through walk(), which starts the sources, binds the layout on the first start, and hands pages
 * to a sink that decides which pages it keeps and when the walk stops. A counting walk records
 * page and row totals first, so later walks can report progress and paint with the page count
 * known. Printing, PDF and PNG output paint each page as the walk delivers it, while data export
 * skips layout and writes the detail rows, with their sub-detail rows flattened beneath, to a
 * ReportDataWriter.
 */
#include "data/report/ReportDocument.h"

#include "core/Progress.h"
#include "data/report/ReportDataWriter.h"
#include "data/report/ReportRowSource.h"
#include "data/report/ReportValueFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

const QString countingStatus = QStringLiteral("Counting pages...");
const QString printingStatus = QStringLiteral("Printing...");
const QString exportingStatus = QStringLiteral("Exporting...");

// Keeps the one page asked for and ends the walk there.
class PageCollector : public ReportPageSink {
public:
    explicit PageCollector(int number) : m_number(number) {}
    bool wantsPage(int number) const override { return number == m_number; }
    // Returning false stops the walk as soon as the asked-for page is in hand.
    bool takePage(ReportPageContent &&page) override {
        m_page = std::move(page);
        return false;
    }
    std::optional<ReportPageContent> m_page;

private:
    int m_number;
};

class PageCounter : public ReportPageSink {
public:
    // Asks for no values and keeps no page; only the walk's totals matter.
    bool needsValues() const override { return false; }
    bool wantsPage(int) const override { return false; }
    bool takePage(ReportPageContent &&) override { return true; }
};

// Hands each page in a range to a painting step as soon as it is laid out.
class PageRange : public ReportPageSink {
public:
    PageRange(int first, int last, std::function<bool(const ReportPageContent &)> paint)
        : m_first(first), m_last(last), m_paint(std::move(paint)) {}
    bool wantsPage(int number) const override {
        // A last page of 0 or less means through to the end.
        return number >= m_first && (m_last <= 0 || number <= m_last);
    }
    bool takePage(ReportPageContent &&page) override {
        // The walk stops when painting fails or the last requested page is done; with range 3..5
        // it goes on after pages 3 and 4 and stops after 5.
        return m_paint(page) && page.number != m_last;
    }

private:
    int m_first, m_last;
    std::function<bool(const ReportPageContent &)> m_paint;
};

QString pngPageName(const QString &file, int number, int pageCount) {
    // A single page keeps the given name; otherwise pages are numbered, zero-padded to the page
    // count's width, in the same folder: "sales.png" with 12 pages gives "sales-03.png" for page
    // 3.
    if (pageCount == 1)
        return file;
    const QFileInfo info(file);
    const int digits = static_cast<int>(QString::number(pageCount).size());
    return info.dir().filePath(
        QStringLiteral("%1-%2.%3")
            .arg(info.completeBaseName())
            .arg(number, digits, 10, QLatin1Char('0'))
            .arg(info.suffix().isEmpty() ? QStringLiteral("png") : info.suffix()));
}

bool isNumeric(const QVariant &value) {
    // Only these integer and floating types count as numbers; text holding digits stays text.
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

void removeFiles(const QStringList &files) {
    for (const QString &file : files)
        QFile::remove(file);
}

// What a run value prints whatever the rows and the page; nothing for the others.
std::optional<QString> runValueText(const ReportItem &item, const ReportValues &values) {
    // Fixed text and the company, user and filter lines print the same on every page; fields, page
    // numbers and other system values give nullopt.
    switch (item.kind) {
    case ReportItemKind::Text:
        return item.text;
    case ReportItemKind::System:
        switch (item.system) {
        case ReportSystemValue::CompanyLine:
            return item.text + values.companyLine;
        case ReportSystemValue::UserLabel:
            return item.text + values.userLabel;
        case ReportSystemValue::FilterCriteria:
            return item.text + values.filterCriteria;
        default:
            return std::nullopt;
        }
    default:
        return std::nullopt;
    }
}

bool printsBlank(const ReportBand &band, const ReportValues &values) {
    // A band is blank only when each item prints a run value of blanks alone; one field or page
    // number makes it not blank, and a band with no items counts as blank since all_of over
    // nothing is true.
    return std::all_of(band.items.cbegin(), band.items.cend(), [&](const ReportItem &item) {
        const std::optional<QString> text = runValueText(item, values);
        return text && text->trimmed().isEmpty();
    });
}

// The run's own values in the layout: picture names become their pictures, field items naming a
// parameter print it as text, bands to omit when blank that are blank go.
ReportLayout withRunValues(ReportLayout layout, const ReportValues &values) {
    // Blank bands go before anything is bound, so they take no band index or slot.
    layout.bands.removeIf(
        [&](const ReportBand &band) { return band.omitWhenBlank && printsBlank(band, values); });
    for (ReportBand &band : layout.bands) {
        for (ReportItem &item : band.items) {
            // A format naming one of the run's pictures is replaced by that picture.
            const auto picture = values.pictures.constFind(item.format);
            if (picture != values.pictures.constEnd())
                item.format = *picture;
            // Totals keep their field even when it names a parameter.
            if (item.kind != ReportItemKind::Field || item.aggregate != ReportAggregate::None)
                continue;
            // Parameter names are matched in upper case; the item becomes text, its own text
            // followed by the parameter's value, so it prints the same on every row.
            const auto parameter = values.parameters.constFind(item.field.toUpper());
            if (parameter != values.parameters.constEnd()) {
                item.kind = ReportItemKind::Text;
                item.text += *parameter;
                item.field.clear();
            }
        }
    }
    return layout;
}

} // namespace

// The layout is rewritten with the run values once here; bindings and painter are built at the
// first start of the rows.
ReportDocument::ReportDocument(const ReportLayout &layout, ReportRowSource &rows,
                               const ReportValues &values)
    : m_layout(withRunValues(layout, values)), m_rows(rows), m_values(values) {}

ReportDocument::~ReportDocument() = default;

bool ReportDocument::startRows(QString *errorText) {
    if (!m_rows.start()) {
        *errorText = m_rows.errorText();
        return false;
    }
    if (!m_bound) {
        // A sub-detail source started with empty keys gives its columns and no rows.
        QList<ReportBindings::ChildFields> children;
        for (const ReportChildRows &child : std::as_const(m_children)) {
            // Started with as many empty keys as key fields only to read the source's columns,
            // then finished again at once.
            if (!child.rows->startWith(QVariantList(child.keyFields.size()))) {
                *errorText = child.rows->errorText();
                // The main rows, already started, are finished before the failure is returned.
                m_rows.finish();
                return false;
            }
            children.append({child.name, child.parent, child.keyFields, child.rows->fields()});
            child.rows->finish();
        }
        // Bindings and painter are built once per document; later walks reuse them, as the layout
        // does not change after construction.
        m_bindings = ReportBindings(m_layout, m_rows.fields(), children);
        m_painter = std::make_unique<ReportPagePainter>(m_layout, m_bindings, m_values);
        m_bound = true;
    }
    // Each walk starts a new pass over every sub-detail source.
    for (const ReportChildRows &child : std::as_const(m_children)) {
        if (!child.rows->startPass()) {
            *errorText = child.rows->errorText();
            m_rows.finish();
            return false;
        }
    }
    return true;
}

ReportOutcome ReportDocument::walk(ReportPageSink &sink, Progress &progress,
                                   const QString &status) {
    QString errorText;
    if (!startRows(&errorText))
        return ReportOutcome::failed(errorText);
    QList<ReportRowSource *> children;
    for (const ReportChildRows &child : std::as_const(m_children))
        children.append(child.rows);
    // The counted row total is passed once known, 0 before the first completed count.
    return ReportPaginator(m_layout, m_bindings, m_painter->bandFit())
        .run(m_rows, children, sink, progress, status, m_paginated ? m_rowCount : 0);
}

ReportOutcome ReportDocument::paginate(Progress &progress) {
    PageCounter counter;
    ReportOutcome outcome = walk(counter, progress, countingStatus);
    // Totals are kept only from a walk that completed; any cached page is dropped.
    if (outcome.done()) {
        m_paginated = true;
        m_pageCount = outcome.pageCount;
        m_rowCount = outcome.rowCount;
        m_pages.clear();
    }
    return outcome;
}

std::optional<ReportPageContent> ReportDocument::page(int number, QString *errorText) {
    // A cached page returns without walking; otherwise the walk runs from the first row until the
    // collector holds the page.
    const auto cached = m_pages.constFind(number);
    if (cached != m_pages.constEnd())
        return *cached;
    PageCollector collector(number);
    NullProgress quiet;
    const ReportOutcome outcome = walk(collector, quiet, QString());
    if (!outcome.done()) {
        if (errorText)
            *errorText = outcome.errorText;
        return std::nullopt;
    }
    // Without m_cacheAllPages the cache holds only the last page fetched; a number past the end
    // caches nothing and returns nullopt with no error text.
    if (collector.m_page) {
        if (!m_cacheAllPages)
            m_pages.clear();
        m_pages.insert(number, *collector.m_page);
    }
    return collector.m_page;
}

void ReportDocument::paintPage(QPainter &painter, const ReportPageContent &page) const {
    // The page count passed is the one recorded by the last completed count.
    m_painter->paint(painter, page, m_pageCount);
}

QImage ReportDocument::pageImage(const ReportPageContent &page, double dotsPerInch) const {
    // The paper size is taken in millimetres, 25.4 to the inch: 210 mm at 150 dpi gives 210 × 150
    // / 25.4 ≈ 1240 pixels.
    const QSizeF paper = m_layout.page.paperSize() * (dotsPerInch / 25.4);
    QImage image(paper.toSize(), QImage::Format_RGB32);
    // There are 0.0254 metres to the inch, so 150 dpi is stored as 5906 dots per metre.
    const int dotsPerMetre = qRound(dotsPerInch / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    // The white fill comes first because a new image's pixels are not initialised.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    paintPage(painter, page);
    return image;
}

ReportOutcome ReportDocument::print(QPagedPaintDevice &device, Progress &progress, int firstPage,
                                    int lastPage) {
    // Printing needs the page count, so a document not yet counted is counted first with the same
    // progress.
    if (!m_paginated) {
        const ReportOutcome counted = paginate(progress);
        if (!counted.done())
            return counted;
    }
    QPainter painter;
    if (!painter.begin(&device))
        return ReportOutcome::failed(QStringLiteral("The printer cannot be started."));
    bool firstPrinted = true;
    QString deviceError;
    PageRange range(firstPage, lastPage, [&](const ReportPageContent &page) {
        // Every page after the first needs newPage(); a refusal stops the walk and is reported in
        // place of the walk's outcome.
        if (!firstPrinted && !device.newPage()) {
            deviceError = QStringLiteral("The printer refused a new page.");
            return false;
        }
        firstPrinted = false;
        paintPage(painter, page);
        return true;
    });
    ReportOutcome outcome = walk(range, progress, printingStatus);
    painter.end();
    // A walk ended early because painting returned false can still come back done, so the device's
    // error is checked here.
    if (outcome.done() && !deviceError.isEmpty())
        return ReportOutcome::failed(deviceError);
    // pageCount reports the whole document's count, not the number of pages printed.
    outcome.pageCount = m_pageCount;
    return outcome;
}

ReportOutcome ReportDocument::findOverflows(QList<ReportTextOverflow> *found, Progress &progress) {
    if (!m_paginated) {
        const ReportOutcome counted = paginate(progress);
        if (!counted.done())
            return counted;
    }
    // First 1 and last 0 take every page; each page's overflows are appended in page order.
    PageRange all(1, 0, [&](const ReportPageContent &page) {
        found->append(m_painter->overflows(page, m_pageCount));
        return true;
    });
    return walk(all, progress, printingStatus);
}

ReportOutcome ReportDocument::writePdf(const QString &file, Progress &progress) {
    {
        // Opening the file first reports an unwritable path with its reason before any page is
        // walked.
        QFile probe(file);
        if (!probe.open(QIODevice::WriteOnly))
            return ReportOutcome::failed(
                QStringLiteral("Cannot write %1 (%2)").arg(file, probe.errorString()));
    }
    ReportOutcome outcome;
    {
        // The writer lives in its own scope so it is destroyed before the file is kept or removed.
        QPdfWriter writer(file);
        writer.setCreator(QStringLiteral("Quorvel POS Office"));
        // The PDF's pages take the layout's paper and margins.
        writer.setPageLayout(m_layout.page.deviceLayout());
        outcome = print(writer, progress);
    }
    if (outcome.done())
        outcome.files = QStringList{file};
    else
        QFile::remove(file);
    return outcome;
}

ReportOutcome ReportDocument::writePngPages(const QString &file, Progress &progress,
                                            double dotsPerInch) {
    // File names are padded to the page count's width, so the count comes first.
    if (!m_paginated) {
        const ReportOutcome counted = paginate(progress);
        if (!counted.done())
            return counted;
    }
    QStringList written;
    QString saveError;
    PageRange all(1, 0, [&](const ReportPageContent &page) {
        const QString name = pngPageName(file, page.number, m_pageCount);
        // A save failure stops the walk; the pages already written are removed below.
        if (!pageImage(page, dotsPerInch).save(name, "PNG")) {
            saveError = QStringLiteral("Cannot write ") + name;
            return false;
        }
        written.append(name);
        return true;
    });
    ReportOutcome outcome = walk(all, progress, exportingStatus);
    if (outcome.done() && !saveError.isEmpty())
        outcome = ReportOutcome::failed(saveError);
    // On failure or cancel every page file written so far is deleted.
    if (!outcome.done()) {
        removeFiles(written);
        return outcome;
    }
    outcome.pageCount = m_pageCount;
    outcome.files = written;
    return outcome;
}

ReportRowSource &ReportDocument::sourceRows(int source) const {
    // Source 0 is the report's rows; source n is child n - 1.
    return source == 0 ? m_rows : *m_children.at(source - 1).rows;
}

QList<int> ReportDocument::dataChain() const {
    // From the report's rows, each step appends the first child whose parent is the chain's last
    // source and which has a detail band, until none does; later siblings are left out. Example:
    // child A (parent 0) and child B (parent A), both with detail bands, give the chain 0, 1, 2.
    QList<int> chain{0};
    const QList<ReportBindings::Child> &children = m_bindings.children();
    for (bool found = true; found;) {
        found = false;
        for (qsizetype c = 0; c < children.size() && !found; ++c) {
            if (children.at(c).parent == chain.last() && children.at(c).detail >= 0) {
                chain.append(static_cast<int>(c + 1));
                found = true;
            }
        }
    }
    return chain;
}

QList<ReportDocument::DataColumn> ReportDocument::dataColumns(const QList<int> &chain) const {
    // Each chain level adds the columns its detail band prints; a column's level is its source's
    // position in the chain, which the export uses to refill cells per row of that source.
    QList<DataColumn> columns;
    for (int level = 0; level < chain.size(); ++level) {
        const int source = chain.at(level);
        // A level without a detail band adds no columns.
        const int detail = source == 0 ? m_layout.bandIndex(ReportBandKind::Detail)
                                       : m_bindings.children().at(source - 1).detail;
        if (detail < 0)
            continue;
        // The report's own rows begin with what their group headers print (a grouped listing's
        // code and name), outermost first, unless the detail prints it too.
        QList<int> bands;
        if (source == 0) {
            for (const ReportBindings::Group &group : m_bindings.groups()) {
                if (group.header >= 0)
                    bands.append(group.header);
            }
        }
        bands.append(detail);
        // Every field the detail prints is taken first, so a group header field the detail also
        // prints is left to the detail.
        QStringList taken;
        for (const ReportItem &item : m_layout.bands.at(detail).items)
            taken.append(item.field.toUpper());
        const QList<ReportField> fields = sourceRows(source).fields();
        for (int band : std::as_const(bands)) {
            const QList<ReportItem> &items = m_layout.bands.at(band).items;
            QList<DataColumn> bandColumns;
            QStringList printedTitles;
            for (int i = 0; i < items.size(); ++i) {
                const ReportItem &item = items.at(i);
                if (item.kind != ReportItemKind::Field || item.aggregate != ReportAggregate::None)
                    continue;
                // Among the group headers, only the first to print a field gives it a column.
                if (band != detail) {
                    if (taken.contains(item.field.toUpper()))
                        continue;
                    taken.append(item.field.toUpper());
                }
                const int slot = m_bindings.slotOf(band, i);
                // A field the rows lack has no slot: its caption is its field name and it exports
                // empty.
                const int sourceColumn = slot < 0 ? -1 : m_bindings.columns(source).at(slot);
                // A sub-detail without a header of its own is titled by the column header's
                // next line (an item's titles, then its price rows' titles below them).
                const int ownHeader =
                    source == 0 ? -1 : m_bindings.children().at(source - 1).header;
                // Group header fields take the label beside them; a detail with its own header
                // takes that header's first line of titles; any other takes the column header's
                // line numbered by its level, so a level-1 detail without a header takes the
                // column header's second line.
                const QString printed =
                    band != detail ? titleBeside(band, item)
                    : ownHeader < 0
                        ? titleAbove(m_layout.bandIndex(ReportBandKind::ColumnHeader), level, item)
                        : titleAbove(ownHeader, 0, item);
                printedTitles.append(printed);
                bandColumns.append(
                    {&item, level, sourceColumn,
                     sourceColumn < 0 ? item.field : fields.at(sourceColumn).caption});
            }
            // A title over one field names its column; fields stacked under one title (a
            // store's address lines) keep their own captions, which tell them apart.
            for (qsizetype c = 0; c < bandColumns.size(); ++c) {
                const QString &printed = printedTitles.at(c);
                // A printed title replaces the caption only when it is not empty and no other
                // field of this band has the same one.
                if (!printed.isEmpty() && printedTitles.count(printed) == 1)
                    bandColumns[c].caption = printed;
            }
            // Within a band, columns run left to right and, at one x, top to bottom; equal
            // positions keep item order.
            std::stable_sort(bandColumns.begin(), bandColumns.end(),
                             [](const DataColumn &a, const DataColumn &b) {
                                 const QPointF pa = a.item->rect.topLeft();
                                 const QPointF pb = b.item->rect.topLeft();
                                 return pa.x() != pb.x() ? pa.x() < pb.x() : pa.y() < pb.y();
                             });
            columns += bandColumns;
        }
    }
    return columns;
}

namespace {

// simplified() trims and collapses runs of whitespace, so titles compare as single lines.
QString titleText(const ReportItem &item) {
    return item.text.simplified();
}

} // namespace

// The title a listing prints over a column: of the header's line of titles, the text standing
// most over the field.
QString ReportDocument::titleAbove(int header, int line, const ReportItem &field) const {
    if (header < 0)
        return QString();
    const QList<ReportItem> &items = m_layout.bands.at(header).items;
    QList<qreal> lineTops;
    // Lines are the distinct tops of non-empty text items, tops less than 1 unit apart counting as
    // one line.
    for (const ReportItem &item : items) {
        if (item.kind == ReportItemKind::Text && !titleText(item).isEmpty() &&
            std::none_of(lineTops.cbegin(), lineTops.cend(),
                         [&](qreal top) { return std::abs(top - item.rect.top()) < 1; }))
            lineTops.append(item.rect.top());
    }
    if (lineTops.isEmpty())
        return QString();
    // A header with fewer lines of titles than levels of detail titles only the levels above.
    if (line >= lineTops.size())
        return QString();
    std::sort(lineTops.begin(), lineTops.end());
    const qreal top = lineTops.at(line);
    const ReportItem *best = nullptr;
    qreal bestOverlap = 0;
    // Of the texts on that line, the one overlapping the field's horizontal extent most wins, the
    // first on a tie; one with no overlap is never chosen. Example: a title over 10..50 and a
    // field over 30..80 overlap by 20.
    for (const ReportItem &item : items) {
        if (item.kind != ReportItemKind::Text || titleText(item).isEmpty() ||
            std::abs(item.rect.top() - top) >= 1)
            continue;
        const qreal overlap = std::min(item.rect.right(), field.rect.right()) -
                              std::max(item.rect.left(), field.rect.left());
        if (overlap > bestOverlap) {
            bestOverlap = overlap;
            best = &item;
        }
    }
    return best ? titleText(*best) : QString();
}

// The label a band prints just before a field on its line ("Brand :"), without its colon.
QString ReportDocument::titleBeside(int band, const ReportItem &field) const {
    const ReportItem *best = nullptr;
    for (const ReportItem &item : m_layout.bands.at(band).items) {
        // Items overlapping the field vertically count as on its line; of the texts starting left
        // of the field, the nearest one wins.
        const bool sameLine =
            item.rect.top() < field.rect.bottom() && field.rect.top() < item.rect.bottom();
        if (item.kind != ReportItemKind::Text || !sameLine ||
            item.rect.left() >= field.rect.left() || titleText(item).isEmpty())
            continue;
        if (!best || item.rect.left() > best->rect.left())
            best = &item;
    }
    if (!best)
        return QString();
    QString label = titleText(*best);
    // Trailing colons and blanks are stripped in any mix: "Brand :" becomes "Brand".
    while (label.endsWith(u':') || label.endsWith(u' '))
        label.chop(1);
    return label;
}

QStringList ReportDocument::headingLines() const {
    QStringList lines;
    // Title band first, then page header, each read top to bottom, then left to right.
    for (ReportBandKind kind : {ReportBandKind::Title, ReportBandKind::PageHeader}) {
        const int band = m_layout.bandIndex(kind);
        if (band < 0)
            continue;
        const QList<ReportItem> &items = m_layout.bands.at(band).items;
        QList<int> order;
        for (int i = 0; i < items.size(); ++i) {
            const ReportItem &item = items.at(i);
            // Page numbers are left out, as are field items; only text and the other system values
            // head the file.
            const bool pageNumber = item.kind == ReportItemKind::System &&
                                    (item.system == ReportSystemValue::PageNumber ||
                                     item.system == ReportSystemValue::PageNofM);
            if (item.kind == ReportItemKind::Text ||
                (item.kind == ReportItemKind::System && !pageNumber))
                order.append(i);
        }
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const QPointF pa = items.at(a).rect.topLeft();
            const QPointF pb = items.at(b).rect.topLeft();
            return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        for (int i : order) {
            const QString text = m_painter->itemText(band, i, {}, 1, 1);
            // Texts printing only blanks are skipped.
            if (!text.trimmed().isEmpty())
                lines.append(text);
        }
    }
    return lines;
}

ReportOutcome ReportDocument::writeData(ReportDataWriter &writer, Progress &progress) {
    QString errorText;
    // Starting the rows also builds the bindings when no walk has done so yet.
    if (!startRows(&errorText))
        return ReportOutcome::failed(errorText);
    const QList<int> chain = dataChain();
    const QList<DataColumn> columns = dataColumns(chain);
    QStringList captions;
    for (const DataColumn &column : columns) {
        // A sub-detail field named like an earlier column (an item's tax code and its price
        // row's) is named with its source, so every column of the file has a heading of its own.
        QString caption = column.caption;
        // Only sub-detail columns get prefixed; a repeat among the report's own columns keeps its
        // caption. Example: a second "Tax code" at level 1 becomes the source's name, a dot, and
        // "Tax code".
        if (column.level > 0 && captions.contains(caption))
            caption = m_bindings.children().at(chain.at(column.level) - 1).name + u'.' + caption;
        captions.append(caption);
    }

    // Every failure or cancel finishes the main rows, drops the partial file and ends the progress
    // before returning.
    auto stop = [&](const ReportOutcome &outcome) {
        m_rows.finish();
        writer.discard();
        progress.finish();
        return outcome;
    };
    progress.start(exportingStatus, m_paginated ? m_rowCount : 0);
    if (!writer.begin(headingLines(), captions))
        return stop(ReportOutcome::failed(writer.errorText()));
    // One list of cells is reused; a level's cells keep their values while deeper levels are
    // refilled, so each line repeats its parent rows' values.
    QList<ReportCell> cells(columns.size());
    const bool numberText = writer.wantsNumberText();
    // The cells of the levels from..end: the current rows' values, or empty.
    auto fill = [&](int level, bool empty) {
        for (qsizetype c = 0; c < columns.size(); ++c) {
            const DataColumn &column = columns.at(c);
            // When empty, every column at this level or deeper is blanked; otherwise only this
            // level's columns take the current row.
            if (column.level < level || (!empty && column.level != level))
                continue;
            const QVariant value = empty || column.sourceColumn < 0
                                       ? QVariant()
                                       : sourceRows(chain.at(level)).value(column.sourceColumn);
            // Numbers keep their value; a writer that wants no number text gets an empty text
            // beside it.
            cells[c].number =
                isNumeric(value) ? std::optional<double>(value.toDouble()) : std::nullopt;
            if (cells[c].number && !numberText)
                cells[c].text.clear();
            else
                cells[c].text = formatReportValue(value, column.item->format);
        }
    };
    auto writeLine = [&] {
        if (writer.writeRow(cells))
            return true;
        errorText = writer.errorText();
        return false;
    };
    // Writes the line(s) of the current row at a level: one per row of the level below.
    std::function<bool(int)> writeLevel = [&](int level) {
        fill(level, false);
        if (level + 1 >= chain.size())
            return writeLine();
        const int source = chain.at(level + 1);
        const ReportBindings::Child &child = m_bindings.children().at(source - 1);
        ReportRowSource &rows = sourceRows(source);
        // The child's rows are read afresh for each parent row, keyed from that row's key columns.
        if (!rows.startWith(child.keys(sourceRows(chain.at(level))))) {
            errorText = rows.errorText();
            return false;
        }
        bool any = false;
        while (rows.next()) {
            any = true;
            if (!writeLevel(level + 1))
                return false;
        }
        // next() ending with an error text set counts as a failure, not as the end of the rows.
        if (!rows.errorText().isEmpty()) {
            errorText = rows.errorText();
            return false;
        }
        rows.finish();
        if (any)
            return true;
        fill(level + 1, true);
        return writeLine();
    };
    ReportOutcome outcome;
    // Progress steps every kRowsPerProgressStep main rows, counting the report's own rows rather
    // than lines written; a false step cancels.
    while (m_rows.next()) {
        if (!writeLevel(0))
            return stop(ReportOutcome::failed(errorText));
        ++outcome.rowCount;
        if (outcome.rowCount % ReportPaginator::kRowsPerProgressStep == 0 &&
            !progress.step(outcome.rowCount))
            return stop(ReportOutcome::cancelled());
    }
    if (!m_rows.errorText().isEmpty())
        return stop(ReportOutcome::failed(m_rows.errorText()));
    m_rows.finish();
    progress.finish();
    // The file is completed only once every row has been read without error; a failure here is
    // returned as the outcome.
    if (!writer.finish())
        return ReportOutcome::failed(writer.errorText());
    return outcome;
}
