/*
 * Checks the fixed-width text of the cost and price change log: the two headers, and one line each
 * formatted from a timestamp, user, numbers and source. The number pictures give quantities three
 * decimals, amounts two and costs four.
 */
#include "core/NumberPicture.h"
#include "stock/StockChangeLog.h"

#include <QTest>

// The fixed-width tables of the cost and price change log.
class TestStockChangeLog : public QObject {
    Q_OBJECT

private:
    static NumberPictures pictures() {
        NumberPictures result;
        // Three decimals, so the price line's 1 and 12 read 1.000 and 12.000.
        result.quantity = NumberPicture::fromPicture(QStringLiteral("0.000"));
        result.amount = NumberPicture::fromPicture(QStringLiteral("0.00"));
        result.cost = NumberPicture::fromPicture(QStringLiteral("0.0000"));
        return result;
    }

    const QDateTime m_when{QDate(2024, 3, 9), QTime(14, 5, 7)};

private slots:
    void costTable() {
        QCOMPARE(StockChangeLog::costHeader(),
                 QStringLiteral("Date                   User          Old        New From        "
                                "        \r\n"
                                "----------------------------------------------------------------"
                                "--------\r\n"));
        // SUPERVISOR is cut to the 6-character user column. Old cost 1.5 takes the cost picture's
        // four decimals (1.5000), while 12345678.9 already fills its 10-character column and is
        // shown as given.
        QCOMPARE(StockChangeLog::costLine(m_when, "SUPERVISOR", 1.5, 12345678.9,
                                          "Stock Maintenance", pictures()),
                 QStringLiteral("09/03/2024 14:05:07    SUPERV     1.5000 12345678.9 Stock "
                                "Maintenance   "));
    }

    void priceTable() {
        const QString header = StockChangeLog::priceHeader();
        QCOMPARE(header.section("\r\n", 0, 0),
                 QStringLiteral("Date                   User   Level         Qty     Of Qty    "
                                "    Old        New From                "));
        // The rule under the header is as wide as all the columns: 22 + 6 + 6 + 4 × 10 + 20 + 7 =
        // 101 dashes.
        QCOMPARE(header.section("\r\n", 1, 1), QString(22 + 6 + 6 + 4 * 10 + 20 + 7, u'-'));
        QVERIFY(header.endsWith("\r\n"));
        // Level RETAIL1 is cut to the 6-character RETAIL. Quantity and of-quantity get three
        // decimals, and the old and new prices get two.
        QCOMPARE(StockChangeLog::priceLine(m_when, "ADMIN", "RETAIL1", 1, 12, 2.5, 2.75,
                                           "Stock Maintenance", pictures()),
                 QStringLiteral("09/03/2024 14:05:07    ADMIN  RETAIL      1.000     12.000       "
                                "2.50       2.75 Stock Maintenance   "));
    }
};

QTEST_GUILESS_MAIN(TestStockChangeLog)
#include "tst_stockchangelog.moc"
