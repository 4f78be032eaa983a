/*
 * Draws each navigator command's glyph with QPainter on a 16 by 16 logical canvas and packs the
 * result into a QIcon. icon() paints the same drawing at device pixel ratios 1 and 2, so the icon
 * holds a 16 and a 32 pixel image and Qt picks the one that suits the screen. The helpers draw
 * shared shapes (filled triangles, a ruled page, a bookmark ribbon) in logical coordinates, so
 * draw() never deals with the scale.
 */
#include "data/ui/NavigatorIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

using Command = FileNavigator::Command;

const QColor kInk(0x20, 0x20, 0x20);
const QColor kGreen(0x00, 0x80, 0x00);
const QColor kRed(0xb0, 0x10, 0x10);
const QColor kBlue(0x10, 0x30, 0xa0);

// Fills a closed three-point path with no outline, since it uses fillPath and not the pen.
void triangle(QPainter &p, QPointF a, QPointF b, QPointF c, const QColor &colour) {
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    p.fillPath(path, colour);
}

// Points left, with its apex at x and its base six units to the right, spanning y 3 to 13.
void leftTriangle(QPainter &p, qreal x) {
    triangle(p, {x, 8}, {x + 6, 3}, {x + 6, 13}, kInk);
}

// Mirror image of leftTriangle, with the apex at x + 6.
void rightTriangle(QPainter &p, qreal x) {
    triangle(p, {x + 6, 8}, {x, 3}, {x, 13}, kInk);
}

// Draws a white rectangle ruled every 2.5 units, with lines kept two units in from each side. For
// example, a page from y 1.5 to 11.5 gets lines at 4.5, 7 and 9.5, stopping before 10.5.
void page(QPainter &p, const QRectF &rect) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    p.drawRect(rect);
    for (qreal y = rect.top() + 3; y < rect.bottom() - 1; y += 2.5)
        p.drawLine(QPointF(rect.left() + 2, y), QPointF(rect.right() - 2, y));
}

// Draws a seven-unit-wide bookmark tab from y 2 to 14, with a notch cut up to y 10.5 in the middle
// of its foot.
void ribbon(QPainter &p, qreal x) {
    QPainterPath path;
    path.moveTo(x, 2);
    path.lineTo(x + 7, 2);
    path.lineTo(x + 7, 14);
    path.lineTo(x + 3.5, 10.5);
    path.lineTo(x, 14);
    path.closeSubpath();
    p.fillPath(path, kBlue);
}

void draw(QPainter &p, Command command) {
    p.setRenderHint(QPainter::Antialiasing);
    switch (command) {
    case Command::First:
        // First and Last pair a bar with a triangle. First's triangle sits one unit right of
        // Prior's, starting just past the bar that ends at x 5.
        p.fillRect(QRectF(3, 3, 2, 10), kInk);
        leftTriangle(p, 6);
        break;
    case Command::Prior:
        leftTriangle(p, 5);
        break;
    case Command::Next:
        rightTriangle(p, 5);
        break;
    case Command::Last:
        rightTriangle(p, 4);
        p.fillRect(QRectF(11, 3, 2, 10), kInk);
        break;
    case Command::Insert:
        p.fillRect(QRectF(7, 2, 2.5, 12), kInk);
        p.fillRect(QRectF(2, 7, 12, 2.5), kInk);
        break;
    case Command::Delete:
        p.fillRect(QRectF(2, 7, 12, 2.5), kInk);
        break;
    case Command::Edit:
        triangle(p, {8, 3}, {2, 12}, {14, 12}, kInk);
        break;
    case Command::Post:
        p.setPen(QPen(kGreen, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({{2.5, 8.5}, {6.5, 12.5}, {13.5, 3.5}}));
        break;
    case Command::Cancel:
        p.setPen(QPen(kRed, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
        break;
    case Command::Refresh: {
        p.setPen(QPen(kGreen, 2));
        p.setBrush(Qt::NoBrush);
        // Qt arc angles are in sixteenths of a degree. The arc starts at 100 degrees and runs 290,
        // ending at 30 and leaving a 70-degree gap at the top right where the arrowhead goes.
        p.drawArc(QRectF(3, 3, 10, 10), 100 * 16, 290 * 16);
        triangle(p, {8.5, 0.5}, {8.5, 6.5}, {12.5, 3.5}, kGreen);
        break;
    }
    case Command::SaveBookmark:
        ribbon(p, 4.5);
        break;
    case Command::RestoreBookmark:
        ribbon(p, 8);
        triangle(p, {1, 8}, {6, 4}, {6, 12}, kInk);
        break;
    case Command::Search:
        p.setPen(QPen(kInk, 2));
        p.setBrush(QColor(0xd8, 0xe8, 0xff));
        p.drawEllipse(QRectF(2, 2, 8, 8));
        p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 10), QPointF(14, 14));
        break;
    case Command::Copy:
        // Two pages offset by three units, the second drawn over the first.
        page(p, QRectF(2.5, 1.5, 8, 10));
        page(p, QRectF(5.5, 4.5, 8, 10));
        break;
    case Command::Paste:
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(0xc8, 0x96, 0x50));
        p.drawRect(QRectF(2.5, 2.5, 10, 12));
        p.setBrush(QColor(0x90, 0x90, 0x90));
        p.drawRect(QRectF(5.5, 1.5, 4, 2.5));
        page(p, QRectF(6.5, 6.5, 7, 8));
        break;
    case Command::Print:
        p.setPen(QPen(kInk, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(QColor(0xa0, 0xa0, 0xa0));
        p.drawRect(QRectF(1.5, 6.5, 13, 6));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 10.5, 7, 4));
        break;
    case Command::Close:
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(0xc8, 0x96, 0x50));
        p.drawRect(QRectF(2.5, 1.5, 8, 13));
        triangle(p, {15, 8}, {11, 4}, {11, 12}, kRed);
        p.fillRect(QRectF(7, 7, 4, 2), kRed);
        break;
    case Command::BrowsePage:
    // These two commands have no glyph and leave the pixmap transparent.
    case Command::EditPage:
        break;
    }
}

} // namespace

QIcon NavigatorIcons::icon(Command command) {
    QIcon icon;
    for (int scale : {1, 2}) {
        QPixmap pixmap(16 * scale, 16 * scale);
        pixmap.setDevicePixelRatio(scale);
        // The pixmap starts transparent, so only the drawn shapes show.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        draw(painter, command);
        // The painter must finish with the pixmap before it is added to the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
