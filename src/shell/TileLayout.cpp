/*
 * Splits the area by integer division, so leftover pixels stay unused: a width of 1000 in three
 * tiles gives 333-wide tiles at 0, 333 and 666. A count of zero gives no tiles.
 */
#include "shell/TileLayout.h"

QList<QRect> TileLayout::arrange(const QRect &area, int count, Qt::Orientation orientation) {
    QList<QRect> tiles;
    for (int i = 0; i < count; ++i) {
        if (orientation == Qt::Vertical) {
            const int width = area.width() / count;
            tiles << QRect(area.left() + i * width, area.top(), width, area.height());
        } else {
            const int height = area.height() / count;
            tiles << QRect(area.left(), area.top() + i * height, area.width(), height);
        }
    }
    return tiles;
}
