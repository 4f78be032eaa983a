#pragma once

#include "data/report/ReportLayout.h"

#include <QWidget>

class ReportDesignModel;

// The layout as the designer draws it: the bands stacked down the page width, each under a
// caption strip, with their items. Click to select, drag an item to move it, drag its corner
// handle to resize it, drag a band's lower edge to change its height; the arrow keys nudge.
class ReportDesignCanvas : public QWidget {
    Q_OBJECT
public:
    // band -1: the page itself; item -1: the band.
    struct Selection {
        int band = -1;
        int item = -1;
        bool operator==(const Selection &) const = default;
    };

    explicit ReportDesignCanvas(ReportDesignModel &model, QWidget *parent = nullptr);

    Selection selection() const { return m_selection; }
    void select(const Selection &selection);
    void setZoom(double zoom);

    QSize sizeHint() const override;

signals:
    void selectionChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    enum class Drag { None, Move, Resize, BandHeight };

    double pixelsPerMillimetre() const;
    // Where things are drawn, in widget pixels.
    QRectF bandStrip(int band) const;
    QRectF bandBody(int band) const;
    QRectF itemRect(int band, int item) const;
    QRectF resizeHandle(const QRectF &item) const;
    Selection itemAt(const QPointF &point) const;
    int bandEdgeAt(const QPointF &point) const;
    int bandAt(const QPointF &point) const;
    QString itemCaption(const ReportItem &item) const;
    void paintItem(QPainter &painter, const ReportItem &item, const QRectF &rect) const;
    void modelChanged();

    ReportDesignModel &m_model;
    Selection m_selection;
    double m_zoom = 1.0;
    Drag m_drag = Drag::None;
    QPointF m_pressPoint;
    ReportItem m_pressItem;
    double m_pressBandHeight = 0;
};
