#include "data/report/ReportPagePainter.h"

#include "core/DateTimeFormat.h"
#include "data/report/ReportValueFormat.h"

#include <QPaintDevice>
#include <QPainter>

void drawImageFitted(QPainter &painter, const QRectF &box, const QImage &image) {
    QSizeF size = image.size();
    size.scale(box.size(), Qt::KeepAspectRatio);
    QRectF target(QPointF(), size);
    target.moveCenter(box.center());
    painter.drawImage(target, image);
}

namespace {

// Criteria texts arrive with "\r\n" and the odd "\n\r".
QString withPlainLineBreaks(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

} // namespace

ReportPagePainter::ReportPagePainter(const ReportLayout &layout, const ReportBindings &bindings,
                                     const ReportValues &values)
    : m_layout(layout), m_bindings(bindings), m_values(values), m_fit(layout, bindings) {
    for (const ReportBand &band : layout.bands) {
        QList<QImage> images;
        for (const ReportItem &item : band.items)
            images.append(item.kind == ReportItemKind::Picture ? QImage::fromData(item.image)
                                                               : QImage());
        m_images.append(images);
    }
}

QString ReportPagePainter::systemText(const ReportItem &item, int pageNumber, int pageCount,
                                      bool repeated) const {
    const QDateTime &at = m_values.printedAt;
    switch (item.system) {
    case ReportSystemValue::PrintDate:
        return item.format.isEmpty() ? formatDate(at.date()) : formatReportValue(at, item.format);
    case ReportSystemValue::PrintTime:
        return item.format.isEmpty() ? formatTime(at.time()) : formatReportValue(at, item.format);
    case ReportSystemValue::PrintDateTime:
        return item.format.isEmpty() ? formatDateTimeText(at) : formatReportValue(at, item.format);
    case ReportSystemValue::PageNumber:
        return QString::number(pageNumber);
    case ReportSystemValue::PageNofM:
        // Before the pages are counted (a preview's first page) the count is not known yet.
        return pageCount > 0 ? QStringLiteral("Page %1 of %2").arg(pageNumber).arg(pageCount)
                             : QStringLiteral("Page %1 of ?").arg(pageNumber);
    case ReportSystemValue::CompanyLine:
        return m_values.companyLine;
    case ReportSystemValue::UserLabel:
        return m_values.userLabel;
    case ReportSystemValue::FilterCriteria:
        return withPlainLineBreaks(m_values.filterCriteria);
    case ReportSystemValue::Continued:
        return repeated ? QStringLiteral("(continued)") : QString();
    }
    return {};
}

QString ReportPagePainter::itemText(int band, int item, const QVariantList &values, int pageNumber,
                                    int pageCount, bool repeated) const {
    const ReportItem &reportItem = m_layout.bands.at(band).items.at(item);
    switch (reportItem.kind) {
    case ReportItemKind::Text:
        return reportItem.text;
    case ReportItemKind::Field:
        return m_fit.fieldText(band, item, values);
    case ReportItemKind::System:
        return reportItem.text + systemText(reportItem, pageNumber, pageCount, repeated);
    default:
        return {};
    }
}

QList<ReportTextOverflow> ReportPagePainter::overflows(const ReportPageContent &page,
                                                       int pageCount) const {
    const QPaintDevice &device = reportMeasuringDevice();
    const double dotsPerMillimetre = device.logicalDpiX() / 25.4;
    // Less than a tenth of a millimetre is within what the glyphs' own side bearings leave.
    constexpr double tolerance = 0.1;
    QList<ReportTextOverflow> found;
    for (const PlacedBand &placed : page.bands) {
        const ReportBand &band = m_layout.bands.at(placed.band);
        const QList<QRectF> rects = m_fit.itemRects(placed.band, placed.values);
        for (int i = 0; i < band.items.size(); ++i) {
            const ReportItem &item = band.items.at(i);
            if (!item.printsText())
                continue;
            const QString text =
                itemText(placed.band, i, placed.values, page.number, pageCount, placed.repeated);
            if (text.isEmpty())
                continue;
            const QSizeF size = rects.at(i).size();
            const QSizeF needed =
                reportTextSize(m_fit.font(placed.band, i), text, reportTextWraps(item, text),
                               size.width() * dotsPerMillimetre, device) /
                dotsPerMillimetre;
            if (needed.width() > size.width() + tolerance ||
                needed.height() > size.height() + tolerance)
                found.append({page.number, text, needed, size});
        }
    }
    return found;
}

void ReportPagePainter::paint(QPainter &painter, const ReportPageContent &page,
                              int pageCount) const {
    const double dotsPerMillimetre = painter.device()->logicalDpiX() / 25.4;
    const QMarginsF &margins = m_layout.page.margins;
    PainterState state;
    for (const PlacedBand &placed : page.bands) {
        const ReportBand &band = m_layout.bands.at(placed.band);
        const QPointF origin(margins.left(), margins.top() + placed.top);
        const QList<QRectF> rects = m_fit.itemRects(placed.band, placed.values);
        for (int i = 0; i < band.items.size(); ++i) {
            const ReportItem &item = band.items.at(i);
            const QRectF rect = rects.at(i).translated(origin);
            const QString text = item.printsText()
                                     ? itemText(placed.band, i, placed.values, page.number,
                                                pageCount, placed.repeated)
                                     : QString();
            paintItem(painter, state, item,
                      QRectF(rect.topLeft() * dotsPerMillimetre, rect.size() * dotsPerMillimetre),
                      text, placed.band, i, dotsPerMillimetre);
        }
    }
}

void ReportPagePainter::paintItem(QPainter &painter, PainterState &state, const ReportItem &item,
                                  const QRectF &rect, const QString &text, int band, int index,
                                  double dotsPerMillimetre) const {
    switch (item.kind) {
    case ReportItemKind::Text:
    case ReportItemKind::Field:
    case ReportItemKind::System:
        if (text.isEmpty())
            return;
        // Changing font or pen costs more than drawing, and most items share both.
        if (state.font != m_fit.fontIndex(band, index)) {
            state.font = m_fit.fontIndex(band, index);
            painter.setFont(m_fit.distinctFonts().at(state.font));
        }
        if (!state.textPen || state.textColour != item.color) {
            state.textPen = true;
            state.textColour = item.color;
            painter.setPen(item.color);
        }
        if (reportTextWraps(item, text))
            painter.drawText(rect, text, reportTextOption(item));
        else
            painter.drawText(rect, reportTextFlags(item), text);
        return;
    case ReportItemKind::Line:
        state.textPen = false;
        painter.setPen(QPen(item.color, item.lineWidth * dotsPerMillimetre));
        painter.drawLine(rect.topLeft(), rect.bottomRight());
        return;
    case ReportItemKind::Rectangle:
        state.textPen = false;
        painter.setPen(item.lineWidth > 0 ? QPen(item.color, item.lineWidth * dotsPerMillimetre)
                                          : QPen(Qt::NoPen));
        painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
        painter.drawRect(rect);
        painter.setBrush(Qt::NoBrush);
        return;
    case ReportItemKind::Picture: {
        const QImage &image = m_images.at(band).at(index);
        if (!image.isNull())
            drawImageFitted(painter, rect, image);
        return;
    }
    }
}
