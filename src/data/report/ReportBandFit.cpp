/*
 * Works out how far the field items of a band must grow to show their text, and where every item
 * of the band then stands. The constructor picks the growing items (bound fields outside the page
 * footer), shares one QFont per distinct font and precomputes each font's metrics. growths()
 * measures each growing item's text on a fixed 1200 dpi image, and placed() pushes items down
 * below grown ones. height() and itemRects() combine the two for each row of values, converting
 * layout millimetres through the device's dots per millimetre.
 */
#include "data/report/ReportBandFit.h"

#include "data/report/ReportValueFormat.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>

#include <cmath>

#include <algorithm>
#include <numeric>

namespace {

// Items whose tops lie this little above a growing item's bottom still count as under it.
constexpr double kTouching = 0.05;

} // namespace

QFont reportItemFont(const ReportItem &item, const ReportFont &fallback) {
    const ReportFont &own = item.font;
    // An empty family, or a size of zero or less, takes the layout's font; bold, italic and
    // underline always come from the item.
    QFont font(own.family.isEmpty() ? fallback.family : own.family);
    font.setPointSizeF(own.size > 0 ? own.size : fallback.size);
    font.setBold(own.bold);
    font.setItalic(own.italic);
    font.setUnderline(own.underline);
    return font;
}

namespace {

Qt::Alignment horizontalAlignment(const ReportItem &item) {
    return item.alignment == ReportAlignment::Center  ? Qt::AlignHCenter
           : item.alignment == ReportAlignment::Right ? Qt::AlignRight
                                                      : Qt::AlignLeft;
}

} // namespace

bool reportTextWraps(const ReportItem &item, const QString &text) {
    return item.wordWrap || text.contains(u'\n');
}

int reportTextFlags(const ReportItem &item) {
    return horizontalAlignment(item) | Qt::AlignVCenter;
}

QTextOption reportTextOption(const ReportItem &item) {
    // A field's box is as tall as its lines or taller: a line that fits stands level with the
    // row's other fields. A fixed text of several lines starts at its box's top.
    QTextOption option(horizontalAlignment(item) |
                       (item.kind == ReportItemKind::Field ? Qt::AlignVCenter : Qt::AlignTop));
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// Lines laid out as QPainter::drawText lays them out: a line's leading above it, each line
// starting on a whole device unit.
QSizeF reportTextSize(const QFont &font, const QString &text, bool wraps, double width,
                      const QPaintDevice &device) {
    QString laid = text;
    // A line break becomes QChar::LineSeparator so that QTextLayout breaks the line within one
    // paragraph, as drawText does.
    laid.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(laid, font, &device);
    QTextOption option;
    option.setWrapMode(wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::ManualWrap);
    layout.setTextOption(option);
    const double leading = QFontMetricsF(font, &device).leading();
    double height = 0, widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A text that does not wrap gets a practically unbounded width, so only its own line
        // breaks start new lines.
        line.setLineWidth(wraps ? width : 1e9);
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return {widest, height};
}

const QPaintDevice &reportMeasuringDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        // This is 1200 dots per inch expressed in dots per metre (about 47244), so text is
        // measured at one fixed resolution, whatever screen or printer is used.
        const int dotsPerMetre = qRound(1200 / 0.0254);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return device;
}

ReportBandFit::ReportBandFit(const ReportLayout &layout, const ReportBindings &bindings)
    : m_layout(layout), m_bindings(bindings) {
    // There is one flag per column of each source; the loop below sets the flags for the columns
    // that growing items print.
    for (int source = 0; source < bindings.sourceCount(); ++source)
        m_measuredSlots.append(QList<bool>(bindings.columns(source).size(), false));
    for (int b = 0; b < layout.bands.size(); ++b) {
        const ReportBand &band = layout.bands.at(b);
        QList<int> fonts;
        QList<int> growing;
        for (int i = 0; i < band.items.size(); ++i) {
            const ReportItem &item = band.items.at(i);
            // Items share few fonts; one object per font lets the painter skip repeated settings.
            const QFont font = reportItemFont(item, layout.font);
            qsizetype index = m_distinctFonts.indexOf(font);
            if (index < 0) {
                index = m_distinctFonts.size();
                m_distinctFonts.append(font);
            }
            fonts.append(static_cast<int>(index));
            const int slot = bindings.slotOf(b, i);
            // The page footer stands at the foot of the page, where it has no room to grow.
            if (item.kind != ReportItemKind::Field || slot < 0 ||
                band.kind == ReportBandKind::PageFooter)
                continue;
            growing.append(i);
            const int source = bindings.bandSource(b);
            if (source >= 0 && slot < m_measuredSlots.at(source).size())
                m_measuredSlots[source][slot] = true;
        }
        m_fonts.append(fonts);
        m_growingItems.append(growing);
    }
    for (const QFont &font : std::as_const(m_distinctFonts)) {
        FontMeasure measure{QFontMetricsF(font, &reportMeasuringDevice()), 0};
        // The widest advance among the printable ASCII characters 0x20 to 0x7e is an upper bound
        // for any all-ASCII text in fitsOneLine.
        for (char16_t c = 0x20; c < 0x7f; ++c)
            measure.widestAscii =
                std::max(measure.widestAscii, measure.metrics.horizontalAdvance(QChar(c)));
        m_measures.append(measure);
    }
}

QString ReportBandFit::fieldText(int band, int item, const QVariantList &values) const {
    const ReportItem &reportItem = m_layout.bands.at(band).items.at(item);
    const int slot = m_bindings.slotOf(band, item);
    const QVariant value = slot >= 0 && slot < values.size() ? values.at(slot) : QVariant();
    QString text = reportItem.text + formatReportValue(value, reportItem.format);
    // Every form of line break becomes a single "\n": "a\r\nb", "a\n\rb" and "a\rb" all give
    // "a\nb".
    if (text.contains(u'\r')) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
    }
    // Trailing breaks are dropped so that they add no empty lines to the measured height.
    while (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

QList<double> ReportBandFit::growths(int band, const QVariantList &values) const {
    const QList<int> &growing = m_growingItems.at(band);
    const QList<ReportItem> &items = m_layout.bands.at(band).items;
    QList<double> growth;
    const QPaintDevice &device = reportMeasuringDevice();
    const double dotsPerMillimetre = device.logicalDpiX() / 25.4;
    for (int i : growing) {
        const ReportItem &item = items.at(i);
        // A field that does not wrap grows only for a string value holding a line break, so other
        // values are skipped without formatting or measuring; the slot is never negative here
        // because the constructor keeps only bound items.
        if (!item.wordWrap) {
            // Most fields print one line; only their value tells.
            const int slot = m_bindings.slotOf(band, i);
            const QVariant value = slot < values.size() ? values.at(slot) : QVariant();
            if (value.typeId() != QMetaType::QString ||
                (!value.toString().contains(u'\n') && !value.toString().contains(u'\r')))
                continue;
        }
        const QString text = fieldText(band, i, values);
        const double width = item.rect.width() * dotsPerMillimetre;
        // A single line that fits the box's width keeps the layout height and skips the full text
        // layout.
        if (text.isEmpty() ||
            (!text.contains(u'\n') && fitsOneLine(fontIndex(band, i), text, width)))
            continue;
        const double needed =
            reportTextSize(font(band, i), text, reportTextWraps(item, text), width, device)
                .height() /
            dotsPerMillimetre;
        if (needed > item.rect.height()) {
            // The list stays empty until an item grows, and callers read empty as nothing grew;
            // after that it holds one entry per item of the band, indexed like the items.
            if (growth.isEmpty())
                growth = QList<double>(items.size(), 0.0);
            growth[i] = needed - item.rect.height();
        }
    }
    return growth;
}

bool ReportBandFit::fitsOneLine(int font, const QString &text, double width) const {
    const FontMeasure &measure = m_measures.at(font);
    const bool ascii = std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.unicode() >= 0x20 && c.unicode() < 0x7f;
    });
    // The cheap test comes first: 12 ASCII characters with a widest advance of 20 dots need at
    // most 240 dots, and only when that bound exceeds the width is the text measured exactly.
    if (ascii && text.size() * measure.widestAscii <= width)
        return true;
    return measure.metrics.horizontalAdvance(text) <= width;
}

QList<QRectF> ReportBandFit::itemRects(int band, const QVariantList &values) const {
    return placed(band, growths(band, values));
}

QList<QRectF> ReportBandFit::placed(int band, const QList<double> &growth) const {
    const QList<ReportItem> &items = m_layout.bands.at(band).items;
    QList<QRectF> rects;
    rects.reserve(items.size());
    for (const ReportItem &item : items)
        rects.append(item.rect);
    if (growth.isEmpty())
        return rects;
    // Top to bottom, each item moves down by the most that a grown item above it pushes.
    QList<int> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return items.at(a).rect.top() < items.at(b).rect.top(); });
    QList<double> shift(items.size(), 0.0);
    // Items are visited by their tops, so each item above j already has its final shift; the inner
    // loop stops at the first item not strictly above j.
    for (int j : order) {
        for (int i : order) {
            if (items.at(i).rect.top() >= items.at(j).rect.top())
                break;
            // A grown item pushes j when its bottom is at or just above j's top. For example, A
            // from 0 to 5 mm growing 3 moves B at 5 mm down by 3, and B growing 2 then moves C
            // below it down by max(3, 3 + 2) = 5.
            if (growth.at(i) > 0 && items.at(i).rect.bottom() <= items.at(j).rect.top() + kTouching)
                shift[j] = std::max(shift.at(j), shift.at(i) + growth.at(i));
        }
        rects[j].translate(0, shift.at(j));
        rects[j].setHeight(rects.at(j).height() + growth.at(j));
    }
    return rects;
}

double ReportBandFit::height(int band, const QVariantList &values) const {
    const ReportBand &layoutBand = m_layout.bands.at(band);
    // A band with no growing items, or none that grew for these values, keeps its layout height
    // without placing anything.
    if (m_growingItems.at(band).isEmpty())
        return layoutBand.height;
    const QList<double> growth = growths(band, values);
    if (growth.isEmpty())
        return layoutBand.height;
    // The band keeps the room it had under its lowest item.
    double lowest = 0, lowestNow = 0;
    const QList<QRectF> rects = placed(band, growth);
    for (int i = 0; i < rects.size(); ++i) {
        lowest = std::max(lowest, layoutBand.items.at(i).rect.bottom());
        lowestNow = std::max(lowestNow, rects.at(i).bottom());
    }
    // Only growth past the lowest bottom in the layout extends the band: a 20 mm band whose lowest
    // item ended at 15 mm and now ends at 21 mm becomes 26 mm.
    return layoutBand.height + std::max(0.0, lowestNow - lowest);
}
