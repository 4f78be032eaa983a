/*
 * Shows a single page image centred on a dark grey desk with a drop shadow. setPage stores the
 * image and grows the widget to fit the image plus a kDeskMargin border on each side.
 */
#include "data/ui/report/ReportPageView.h"

#include <QPainter>

ReportPageView::ReportPageView(QWidget *parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette desk = palette();
    desk.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    setPalette(desk);
}

void ReportPageView::setPage(const QImage &page) {
    m_page = page;
    setMinimumSize(sizeHint());
    // Grows to the hint but never shrinks below the current size.
    resize(sizeHint().expandedTo(size()));
    update();
}

QSize ReportPageView::sizeHint() const {
    return m_page.size() + QSize(2 * kDeskMargin, 2 * kDeskMargin);
}

void ReportPageView::paintEvent(QPaintEvent *) {
    if (m_page.isNull())
        return;
    QPainter painter(this);
    const QPoint topLeft((width() - m_page.width()) / 2, kDeskMargin);
    // The shadow is drawn first, 4 px down and right, so the page covers all of it but that offset
    // edge.
    painter.fillRect(QRect(topLeft + QPoint(4, 4), m_page.size()), QColor(0x40, 0x40, 0x40));
    painter.drawImage(topLeft, m_page);
}
