#pragma once

#include <QList>
#include <QRect>

// Where "Vertical Tile" and "Horizontal Tile" put the open windows: side by side (vertical) or
// one above the other (horizontal), equal shares of the area in opening order.
class TileLayout {
public:
    static QList<QRect> arrange(const QRect &area, int count, Qt::Orientation orientation);
};
