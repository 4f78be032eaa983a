/*
 * Renders each promotion listing to PDF from a small arranged store and checks its text. arrange()
 * builds one header per type with two lines each, plus a remark, a free item and quantity prices.
 * listingPrints then builds a listing master for one kind on the rules' own database connection.
 * It checks the rendered text against strings expected in order and strings expected absent. Every
 * row runs on SQLite, and on PostgreSQL when the test store reports it available.
 */
#include "promotion/PromotionFixture.h"
#include "promotion/PromotionItemEntry.h"
#include "promotion/PromotionListings.h"
#include "promotion/PromotionTypes.h"
#include "support/PdfText.h"

#include <QTest>

// Registers the kind enum with Qt's meta-type system, so it can be a data column and be read with
// QFETCH.
Q_DECLARE_METATYPE(PromotionListingKind)

// The promotion listings rendered to PDF from a small store: what each prints, in what order,
// and that a listing of one type leaves the other types' lines out.
class TestPromotionListings : public QObject {
    Q_OBJECT

private:
    // Two lines of each of PW, MB, BX and QP, the second PW line with the remark of an item held
    // by another promotion; a free item on the second BX line; quantity prices of QP1 (and of an
    // unrelated code).
    static bool arrange(PromotionFixture &f) {
        // Only MB gets a type row, which gives the headers listing the Multi Buy description it is
        // expected to print.
        f.exec("INSERT INTO MAS_PROMOTION_TYPE (M_CODE, M_DESC) VALUES ('MB', 'Multi Buy')");
        for (const QString plu : {"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "F1"})
            f.addItem(plu);
        // The entry adds lines under the header the master file currently shows, so the lines
        // below land under the header just posted.
        PromotionItemEntry entry(*f.rules);
        const QList<std::pair<QString, QStringList>> promotions{
            {PromotionType::kWithinPromotion, {"A1", "A2"}},
            {PromotionType::kMultiBuy, {"A3", "A4"}},
            {PromotionType::kBuyXFreeY, {"A5", "A6"}},
            {PromotionType::kQuantityPricing, {"A7", "A8"}}};
        for (const auto &[type, items] : promotions) {
            if (!f.addHeader(type, type + QStringLiteral("1")))
                return false;
            for (const QString &plu : items) {
                const auto item = entry.choose(plu);
                // Each line takes quantity 3 and an offer of 17.5 percent, 1.75 off and 8.25,
                // which is 17.5 percent off the 10.00 price; any refused choice or line ends
                // arrange with false.
                if (!item || !entry.addLine(*item, 3, {{17.5, 1.75, 8.25}, {}}))
                    return false;
            }
        }
        // Written straight to the table, so the PW listing has a remark to print; the expectation
        // splits it over two texts.
        f.exec("UPDATE MAS_PROMOTION_GROUP SET M_REMARK = 'Plu Code Found in MB(WMWMWM)' "
               "WHERE M_PROMTYPE = 'PW' AND M_PLUCODE = 'A2'");
        // The free item of the last line made, A6 of BX1.
        f.locateHeader(PromotionType::kBuyXFreeY, QStringLiteral("BX1"));
        // The last line of BX1 is A6's, so the free item F1, with quantity 2, attaches to that
        // line.
        f.rules->lines().table().last();
        if (!entry.saveFreeItem(entry.choose("F1"), 2))
            return false;
        // QP1's rows go in with quantity 5 before 2, but the listing is expected to print 2 first;
        // the ZZ9 row belongs to no promotion, and its 1.25 must not print.
        f.exec("INSERT INTO MAS_PROMOTION_QTY_PRICE (M_CODE, M_LEVEL, M_QTY, M_PRICE, M_PRICE2) "
               "VALUES ('QP1', 'L1', 5, 45.5, 0), ('QP1', 'L1', 2, 19.75, 0), "
               "('ZZ9', 'L1', 7, 1.25, 0)");
        return true;
    }

private slots:
    void listingPrints_data() {
        QTest::addColumn<SqlDialect>("dialect");
        QTest::addColumn<PromotionListingKind>("kind");
        QTest::addColumn<QStringList>("ordered");
        QTest::addColumn<QStringList>("absent");
        using K = PromotionListingKind;
        QList<SqlDialect> dialects{SqlDialect::Sqlite};
        if (TestStore::postgresAvailable())
            dialects.append(SqlDialect::Postgres);
        for (const SqlDialect dialect : dialects) {
            const QString name = dialect == SqlDialect::Sqlite ? "sqlite " : "postgres ";
            // Each caption gets the engine name in front. std::ref keeps what the lambda returns
            // bound to the new row, so the chained values below land in that row rather than in a
            // copy.
            auto row = [&](const char *caption) {
                return std::ref(QTest::newRow(qPrintable(name + QLatin1String(caption)))
                                << dialect);
            };
            // The headers listing prints each type with its header and a count of 1, then a total
            // of 4, and no line items such as A1.
            row("headers by type")
                << K::Headers
                << QStringList{"Promotion Listing",  "BX",  "BX1", "Promotions :", "1",  "MB",
                               "Multi Buy",          "MB1", "PW",  "PW1",          "QP", "QP1",
                               "Total Promotions :", "4"}
                << QStringList{"A1"};
            // The within-promotion listing prints A1 with its 10.00 price and its 1.75, 17.50 and
            // 8.25 figures, then A2 with its remark, and none of the other types' items.
            row("within promotion")
                << K::WithinPromotion
                << QStringList{"Promotion Listing By Promotion Within Promotion",
                               "PW1",
                               "Promo PW1",
                               "A1",
                               "Item A1",
                               "10.00",
                               "1.75",
                               "17.50",
                               "8.25",
                               "A2",
                               "Plu Code Found in",
                               "MB(WMWMWM)",
                               "Total Items :",
                               "2"}
                << QStringList{"A3", "A5", "A7"};
            row("multi buy") << K::MultiBuy << QStringList{"Promotion Listing With Multi Buy",
                                                           "MB1",
                                                           "A3",
                                                           "A4",
                                                           "Total Items :",
                                                           "2"}
                             << QStringList{"A1", "A5", "A7"};
            // The BX listing prints each line's buy quantity 3, and after A6 the free F1 with its
            // quantity 2.
            row("buy x free y") << K::BuyXFreeY
                                << QStringList{"Promotion Listing By Buy X Free Y",
                                               "Buy Qty. ",
                                               "Plucode (Free)",
                                               "Free Qty.",
                                               "A5",
                                               "3",
                                               "A6",
                                               "3",
                                               "F1",
                                               "2",
                                               "Total Items :"}
                                << QStringList{"A1", "A3", "A7"};
            // The quantity-pricing listing is expected to print QP1's prices sorted by quantity, 2
            // at 19.75 before 5 at 45.50, and to leave out the ZZ9 price.
            row("quantity pricing") << K::QuantityPricing
                                    << QStringList{"Promotion Listing By Quantity Pricing",
                                                   "QP1",
                                                   "A7",
                                                   "A8",
                                                   "Quantity",
                                                   "Price (1)",
                                                   "2",
                                                   "19.75",
                                                   "5",
                                                   "45.50",
                                                   "Items :"}
                                    << QStringList{"A1", "A5", "1.25"};
        }
    }

    void listingPrints() {
        QFETCH(SqlDialect, dialect);
        QFETCH(PromotionListingKind, kind);
        QFETCH(QStringList, ordered);
        QFETCH(QStringList, absent);
        PromotionFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        // When arrange fails, the collected messages become the failure text.
        QVERIFY2(arrange(f), qPrintable(f.messages.texts().join('|')));

        // The master is built on the rules' connection, which wrote the lines, and not on the
        // fixture's direct one.
        PromotionListingMaster master(f.rules->lines().connection().database(), kind);
        QString errorText;
        // An error while rendering comes back in errorText and fails the test before the text is
        // checked.
        const QString text = renderedListingText(master.document(), master, &errorText);
        QVERIFY2(errorText.isEmpty(), qPrintable(errorText));
        const QString fault = printedTextFault(text, ordered, absent);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
};

// QTEST_MAIN, unlike the GUI-less main of the rules test, creates a GUI application object before
// it runs the slots with their data rows.
QTEST_MAIN(TestPromotionListings)
#include "tst_promotionlistings.moc"
