/*
 * Paints a picture behind an MDI area's windows, centred and shrunk to fit but never enlarged. The
 * subWindowActivated handler decides whether the picture shows: it hides while a window is active
 * and returns when none is.
 */
#include "shell/ui/PictureMdiArea.h"

#include <QMdiSubWindow>
#include <QPainter>

PictureMdiArea::PictureMdiArea(QWidget *parent) : QMdiArea(parent) {
    connect(this, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *window) {
        // A null window means no subwindow is active, so the picture shows again, and the viewport
        // is repainted to show or hide it.
        m_pictureShown = window == nullptr;
        viewport()->update();
    });
}

// The area announces its windows' going while it is taken down; this part of it is gone by then.
PictureMdiArea::~PictureMdiArea() {
    disconnect(this, nullptr, this, nullptr);
}

void PictureMdiArea::setPicture(const QPixmap &picture) {
    m_picture = picture;
    viewport()->update();
}

void PictureMdiArea::paintEvent(QPaintEvent *event) {
    // The base class paints first, so the picture is drawn over the area's background.
    QMdiArea::paintEvent(event);
    if (!m_pictureShown || m_picture.isNull())
        return;
    QPainter painter(viewport());
    // For example, an 800x600 picture in a 400x400 viewport becomes 400x300. In a 1600x1200
    // viewport it stays 800x600, because boundedTo stops any enlarging.
    const QSize size = m_picture.size()
                           .scaled(viewport()->size(), Qt::KeepAspectRatio)
                           .boundedTo(m_picture.size());
    QRect target(QPoint(), size);
    target.moveCenter(viewport()->rect().center());
    painter.drawPixmap(target, m_picture);
}
