/*
 * Checks TileLayout::arrange, which splits an area into equal tiles for a given number of windows,
 * in order. Qt::Vertical puts the tiles side by side and Qt::Horizontal stacks them.
 */
#include "shell/TileLayout.h"

#include <QTest>

// "Vertical Tile" and "Horizontal Tile": equal shares of the area, in opening order.
class TestTileLayout : public QObject {
    Q_OBJECT

private slots:
    void arrange_data() {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<QRect>>("tiles");
        const QRect area(0, 0, 900, 600);
        // A single window gets the whole 900 by 600 area.
        QTest::newRow("one window fills the area") << int(Qt::Vertical) << 1 << QList<QRect>{area};
        // 900 wide shared three ways gives 300 each, at x 0, 300 and 600.
        QTest::newRow("vertical: side by side")
            << int(Qt::Vertical) << 3
            << QList<QRect>{{0, 0, 300, 600}, {300, 0, 300, 600}, {600, 0, 300, 600}};
        QTest::newRow("horizontal: one above the other")
            << int(Qt::Horizontal) << 2 << QList<QRect>{{0, 0, 900, 300}, {0, 300, 900, 300}};
        // With no windows the list is empty.
        QTest::newRow("no window") << int(Qt::Horizontal) << 0 << QList<QRect>{};
    }
    void arrange() {
        QFETCH(int, orientation);
        QFETCH(int, count);
        QFETCH(QList<QRect>, tiles);
        QCOMPARE(TileLayout::arrange(QRect(0, 0, 900, 600), count, Qt::Orientation(orientation)),
                 tiles);
    }
};

QTEST_GUILESS_MAIN(TestTileLayout)
#include "tst_tilelayout.moc"
