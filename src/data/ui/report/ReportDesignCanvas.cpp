/*
 * Draws the report layout in widget pixels and edits it with mouse and keys. Every position comes
 * from the model's millimetre layout times pixelsPerMillimetre, with bands stacked from the top. A
 * press decides the drag kind and snapshots the pressed item or band height. Each move then
 * rebuilds the item from that snapshot, snaps it to 0.5 mm and writes it back with one merge key,
 * and the release closes the model's step. A model change clamps the selection to what still
 * exists and refits the widget.
 */
#include "data/ui/report/ReportDesignCanvas.h"

#include "data/report/ReportDesignModel.h"
#include "data/report/ReportPagePainter.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

constexpr double kPad = 16;       // px around the page
constexpr double kStrip = 18;     // px, a band's caption strip
constexpr double kGap = 2;        // px between bands
constexpr double kHandle = 7;     // px, the resize handle
constexpr double kEdgeGrip = 4;   // px either side of a band's lower edge
constexpr double kSnap = 0.5;     // mm
constexpr double kBigNudge = 5.0; // mm, with Shift

double snapped(double millimetres) {
    // Rounds to the nearest 0.5 mm and clamps at zero, so 3.26 becomes 3.5 and -1.2 becomes 0.
    return std::max(0.0, std::round(millimetres / kSnap) * kSnap);
}

QString bandCaption(const ReportBand &band) {
    // A group band's caption adds its group field, and a sub band's caption adds its source.
    QString caption = bandKindCaption(band.kind);
    if (band.isGroupBand())
        caption += QStringLiteral(": ") + band.groupField;
    if (band.isSubBand())
        caption += QStringLiteral(": ") + band.source;
    return caption;
}

} // namespace

ReportDesignCanvas::ReportDesignCanvas(ReportDesignModel &model, QWidget *parent)
    : QWidget(parent), m_model(model) {
    // Needs strong focus so the arrow keys reach keyPressEvent, and mouse tracking so the hover
    // cursor updates without a button held.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    connect(&m_model, &ReportDesignModel::changed, this, &ReportDesignCanvas::modelChanged);
}

double ReportDesignCanvas::pixelsPerMillimetre() const {
    // There are 25.4 mm to the inch. At 96 logical dpi and zoom 1 this gives about 3.78 px per mm.
    return m_zoom * logicalDpiX() / 25.4;
}

void ReportDesignCanvas::setZoom(double zoom) {
    m_zoom = zoom;
    // Resizes to the new hint at once, because the size depends on the zoom.
    updateGeometry();
    resize(sizeHint());
    update();
}

void ReportDesignCanvas::select(const Selection &selection) {
    // An unchanged selection neither repaints nor emits.
    if (selection == m_selection)
        return;
    m_selection = selection;
    update();
    emit selectionChanged();
}

void ReportDesignCanvas::modelChanged() {
    const ReportLayout &layout = m_model.layout();
    Selection valid = m_selection;
    // After bands or items are removed, a band index past the end falls back to the page and an
    // item index past the end falls back to its band. A band of -1 is left as it is.
    if (valid.band >= layout.bands.size())
        valid = {};
    else if (valid.band >= 0 && valid.item >= layout.bands.at(valid.band).items.size())
        valid.item = -1;
    m_selection = valid;
    updateGeometry();
    resize(sizeHint());
    update();
    emit selectionChanged(); // what is selected may have changed even where the selection did not
}

QRectF ReportDesignCanvas::bandStrip(int band) const {
    const double ppm = pixelsPerMillimetre();
    const double width = m_model.layout().page.contentSize().width() * ppm;
    // Each earlier band adds its strip, its body and the gap. With band 0 at 20 mm and 3.78 px per
    // mm, band 1's strip starts at 16 + 18 + 75.6 + 2 = 111.6 px.
    double y = kPad;
    for (int b = 0; b < band; ++b)
        y += kStrip + m_model.layout().bands.at(b).height * ppm + kGap;
    return QRectF(kPad, y, width, kStrip);
}

QRectF ReportDesignCanvas::bandBody(int band) const {
    const QRectF strip = bandStrip(band);
    return QRectF(strip.left(), strip.bottom(), strip.width(),
                  m_model.layout().bands.at(band).height * pixelsPerMillimetre());
}

QRectF ReportDesignCanvas::itemRect(int band, int item) const {
    const double ppm = pixelsPerMillimetre();
    const QRectF &mm = m_model.layout().bands.at(band).items.at(item).rect;
    // Item rects are in millimetres relative to the band body's top left.
    return QRectF(bandBody(band).topLeft() + mm.topLeft() * ppm, mm.size() * ppm);
}

QRectF ReportDesignCanvas::resizeHandle(const QRectF &item) const {
    // The handle is centred on the item's bottom-right corner.
    return QRectF(item.bottomRight() - QPointF(kHandle / 2, kHandle / 2), QSizeF(kHandle, kHandle));
}

QSize ReportDesignCanvas::sizeHint() const {
    const ReportLayout &layout = m_model.layout();
    const double width = layout.page.contentSize().width() * pixelsPerMillimetre();
    // The height runs to the last band's bottom plus a bottom pad, or is just the pad when there
    // are no bands. The width pads both sides.
    const double height = layout.bands.isEmpty() ? 0 : bandBody(layout.bands.size() - 1).bottom();
    return QSize(qCeil(width + 2 * kPad), qCeil(height + kPad));
}

QString ReportDesignCanvas::itemCaption(const ReportItem &item) const {
    switch (item.kind) {
    case ReportItemKind::Text:
        return item.text;
    case ReportItemKind::Field:
        // A plain field shows as text[field]. An aggregate shows the text, the aggregate's caption
        // and the field in parentheses.
        return item.aggregate == ReportAggregate::None
                   ? item.text + u'[' + item.field + u']'
                   : item.text + aggregateCaption(item.aggregate) + u'(' + item.field + u')';
    case ReportItemKind::System:
        return item.text + u'<' + systemValueCaption(item.system) + u'>';
    default:
        // Lines, rectangles and pictures have no caption.
        return {};
    }
}

void ReportDesignCanvas::paintItem(QPainter &painter, const ReportItem &item,
                                   const QRectF &rect) const {
    const double ppm = pixelsPerMillimetre();
    switch (item.kind) {
    case ReportItemKind::Text:
    case ReportItemKind::Field:
    case ReportItemKind::System: {
        // An empty family or a size of zero or less falls back to the layout's report font. Only
        // the zoom scales the point size, because Qt already converts points with the device's
        // dpi.
        const ReportFont &fallback = m_model.layout().font;
        QFont font(item.font.family.isEmpty() ? fallback.family : item.font.family);
        font.setPointSizeF((item.font.size > 0 ? item.font.size : fallback.size) * m_zoom);
        font.setBold(item.font.bold);
        font.setItalic(item.font.italic);
        font.setUnderline(item.font.underline);
        painter.setFont(font);
        // Only Text items use their own colour; Field and System values are drawn in dark blue.
        painter.setPen(item.kind == ReportItemKind::Text ? item.color : QColor(Qt::darkBlue));
        const int alignment = item.alignment == ReportAlignment::Center  ? Qt::AlignHCenter
                              : item.alignment == ReportAlignment::Right ? Qt::AlignRight
                                                                         : Qt::AlignLeft;
        painter.drawText(rect,
                         alignment | Qt::AlignVCenter | (item.wordWrap ? Qt::TextWordWrap : 0),
                         itemCaption(item));
        // The dotted outline shows a text item's box even when its text is short or empty.
        painter.setPen(QPen(QColor(0xc8, 0xc8, 0xc8), 0, Qt::DotLine));
        painter.drawRect(rect);
        return;
    }
    case ReportItemKind::Line:
        // A line runs corner to corner across its rect, and its width is kept to at least one
        // pixel.
        painter.setPen(QPen(item.color, std::max(1.0, item.lineWidth * ppm)));
        painter.drawLine(rect.topLeft(), rect.bottomRight());
        return;
    case ReportItemKind::Rectangle:
        painter.setPen(QPen(item.color, std::max(1.0, item.lineWidth * ppm)));
        painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
        painter.drawRect(rect);
        // Resets the brush so that later drawing with this painter is not filled.
        painter.setBrush(Qt::NoBrush);
        return;
    case ReportItemKind::Picture: {
        // The picture bytes are decoded on every paint; if they do not decode, a dashed
        // placeholder is drawn instead.
        QImage image = QImage::fromData(item.image);
        if (image.isNull()) {
            painter.setPen(QPen(Qt::gray, 0, Qt::DashLine));
            painter.drawRect(rect);
            painter.drawText(rect, Qt::AlignCenter, QStringLiteral("Picture"));
            return;
        }
        drawImageFitted(painter, rect, image);
        return;
    }
    }
}

void ReportDesignCanvas::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x9a, 0x9a, 0x9a));
    painter.setRenderHint(QPainter::Antialiasing);
    const ReportLayout &layout = m_model.layout();
    const double ppm = pixelsPerMillimetre();
    for (int b = 0; b < layout.bands.size(); ++b) {
        const QRectF strip = bandStrip(b);
        const QRectF body = bandBody(b);
        const bool bandSelected = m_selection.band == b && m_selection.item < 0;
        // The strip is highlighted only when the band itself is selected, not one of its items.
        painter.fillRect(strip, bandSelected ? QColor(0x9f, 0xc5, 0xf0) : QColor(0xd8, 0xe4, 0xf2));
        painter.setPen(Qt::black);
        painter.setFont(font());
        painter.drawText(strip.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         bandCaption(layout.bands.at(b)));
        painter.fillRect(body, Qt::white);
        painter.setPen(QPen(QColor(0xee, 0xee, 0xee), 0));
        // Faint guide lines are drawn every 10 mm across the band body.
        for (double x = 10 * ppm; x < body.width(); x += 10 * ppm)
            painter.drawLine(QPointF(body.left() + x, body.top()),
                             QPointF(body.left() + x, body.bottom()));
        painter.save();
        // Items are clipped to the body, widened by a pixel so that outlines lying on the body's
        // edge still show.
        painter.setClipRect(body.adjusted(-1, -1, 1, 1));
        for (int i = 0; i < layout.bands.at(b).items.size(); ++i)
            paintItem(painter, layout.bands.at(b).items.at(i), itemRect(b, i));
        painter.restore();
    }
    // The selection is drawn after all bands and outside the clip, so no later band covers it.
    if (m_selection.band >= 0 && m_selection.item >= 0) {
        const QRectF selected = itemRect(m_selection.band, m_selection.item);
        painter.setPen(QPen(QColor(0x00, 0x66, 0xcc), 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(selected.adjusted(-1, -1, 1, 1));
        painter.fillRect(resizeHandle(selected), QColor(0x00, 0x66, 0xcc));
    }
}

ReportDesignCanvas::Selection ReportDesignCanvas::itemAt(const QPointF &point) const {
    const ReportLayout &layout = m_model.layout();
    // Searches last to first, so the item painted on top wins where items overlap.
    for (int b = static_cast<int>(layout.bands.size()) - 1; b >= 0; --b) {
        for (int i = static_cast<int>(layout.bands.at(b).items.size()) - 1; i >= 0; --i) {
            // Lines have no area; give them a grip.
            if (itemRect(b, i).normalized().adjusted(-3, -3, 3, 3).contains(point))
                return {b, i};
        }
    }
    return {};
}

int ReportDesignCanvas::bandEdgeAt(const QPointF &point) const {
    for (int b = 0; b < m_model.layout().bands.size(); ++b) {
        const QRectF body = bandBody(b);
        // A hit counts only within kEdgeGrip pixels of the body's lower edge. The 2 px gap and 18
        // px strip below keep this band apart from the next band's edge.
        if (point.x() >= body.left() && point.x() <= body.right() &&
            std::abs(point.y() - body.bottom()) <= kEdgeGrip)
            return b;
    }
    return -1;
}

int ReportDesignCanvas::bandAt(const QPointF &point) const {
    for (int b = 0; b < m_model.layout().bands.size(); ++b) {
        // Points in the gaps between bands or outside all bands return -1, which selects the page.
        if (bandStrip(b).united(bandBody(b)).contains(point))
            return b;
    }
    return -1;
}

void ReportDesignCanvas::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF point = event->position();
    m_pressPoint = point;
    m_drag = Drag::None;
    const ReportLayout &layout = m_model.layout();
    // The order matters: the handle of the item already selected comes first, then any item, then
    // a band edge, else a band or the page.
    if (m_selection.item >= 0 &&
        resizeHandle(itemRect(m_selection.band, m_selection.item)).contains(point)) {
        m_drag = Drag::Resize;
    } else if (const Selection hit = itemAt(point); hit.band >= 0) {
        select(hit);
        m_drag = Drag::Move;
    } else if (const int edge = bandEdgeAt(point); edge >= 0) {
        select({edge, -1});
        m_drag = Drag::BandHeight;
    } else {
        select({bandAt(point), -1});
    }
    // Snapshots the state at press time, because each move recomputes from this snapshot instead
    // of accumulating deltas.
    if (m_selection.item >= 0)
        m_pressItem = layout.bands.at(m_selection.band).items.at(m_selection.item);
    if (m_selection.band >= 0)
        m_pressBandHeight = layout.bands.at(m_selection.band).height;
}

void ReportDesignCanvas::mouseMoveEvent(QMouseEvent *event) {
    const QPointF point = event->position();
    if (m_drag == Drag::None) {
        const bool onHandle =
            m_selection.item >= 0 &&
            resizeHandle(itemRect(m_selection.band, m_selection.item)).contains(point);
        // The hover cursor follows the same priority as a press.
        setCursor(onHandle                  ? Qt::SizeFDiagCursor
                  : bandEdgeAt(point) >= 0  ? Qt::SizeVerCursor
                  : itemAt(point).band >= 0 ? Qt::SizeAllCursor
                                            : Qt::ArrowCursor);
        return;
    }
    // The total offset since the press, in millimetres. A 19 px move at 3.78 px per mm is 5.03 mm,
    // so an item at x = 10 lands at snapped(15.03) = 15.0.
    const QPointF delta = (point - m_pressPoint) / pixelsPerMillimetre();
    // Every move of one drag passes the same key to the model, and the release calls closeStep.
    const QString mergeKey = QStringLiteral("drag");
    if (m_drag == Drag::BandHeight) {
        ReportBand band = m_model.layout().bands.at(m_selection.band);
        band.height = snapped(m_pressBandHeight + delta.y());
        m_model.setBand(m_selection.band, band, mergeKey);
        return;
    }
    ReportItem item = m_pressItem;
    if (m_drag == Drag::Move)
        item.rect.moveTopLeft(
            QPointF(snapped(item.rect.x() + delta.x()), snapped(item.rect.y() + delta.y())));
    else
        item.rect.setSize(QSizeF(snapped(item.rect.width() + delta.x()),
                                 snapped(item.rect.height() + delta.y())));
    m_model.setItem(m_selection.band, m_selection.item, item, mergeKey);
}

void ReportDesignCanvas::mouseReleaseEvent(QMouseEvent *) {
    m_drag = Drag::None;
    // Ends the drag and the model's step on any button's release.
    m_model.closeStep();
}

void ReportDesignCanvas::keyPressEvent(QKeyEvent *event) {
    // Without a selected item, the keys go to the default handler.
    if (m_selection.item < 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Moves 0.5 mm per key press, or 5 mm with Shift held.
    const double step = event->modifiers() & Qt::ShiftModifier ? kBigNudge : kSnap;
    QPointF move;
    switch (event->key()) {
    case Qt::Key_Left:
        move = {-step, 0};
        break;
    case Qt::Key_Right:
        move = {step, 0};
        break;
    case Qt::Key_Up:
        move = {0, -step};
        break;
    case Qt::Key_Down:
        move = {0, step};
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    ReportItem item = m_model.layout().bands.at(m_selection.band).items.at(m_selection.item);
    item.rect.moveTopLeft(
        QPointF(snapped(item.rect.x() + move.x()), snapped(item.rect.y() + move.y())));
    m_model.setItem(m_selection.band, m_selection.item, item, QStringLiteral("nudge"));
}
