/*
 * Tests the rules for the rows that hang off a stock item: shelf tags, the shelf master, purchase
 * offers with their item rows, and attribute-and-size layouts. Each test builds its own
 * StockFixture, starts it and drives the module's Table objects through insert, setValue, post and
 * remove. It then checks the outcome in three places: SQL counts on the fixture's database, the
 * fixture's scripted messages, and the activity log read back through RecordLog. The item's change
 * mark (M_UPDATE) is cleared before each step, so each check sees only what that step wrote.
 */
#include "StockFixture.h"

#include "core/ActivityLog.h"
#include "data/master/MasterFile.h"
#include "stock/details/PurchaseOfferRules.h"
#include "stock/details/ShelfMasterRules.h"
#include "stock/details/ShelfTagRules.h"
#include "stock/items/ItemValidation.h"

#include <QFile>

namespace {

// The activity log of the fixture's store, written while the object lives.
class RecordLog {
public:
    // Points the global ActivityLog at the store's folder, so that lines the module logs land in
    // the file that lines() reads.
    explicit RecordLog(const StockFixture &f) {
        ActivityLog::configure({f.store.folder(), {}, QStringLiteral("000"), true}, nullptr);
    }
    // Puts back default settings, so that later tests in the run do not keep writing into this
    // store's folder.
    ~RecordLog() { ActivityLog::configure({}, nullptr); }

    // Today's lines without their clock.
    QStringList lines() const {
        // Opens the file for today's date under the current settings; if nothing has been logged
        // yet it cannot open, and the result is an empty list.
        QFile file(ActivityLog::filePathFor(ActivityLog::settings(), QDate::currentDate()));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines;
        // Blank lines are skipped and the first 8 characters of each trimmed line are cut off as
        // its clock. The rest can then equal line(), which formats with a null QTime.
        for (const QString &line : QString::fromLatin1(file.readAll()).split(u'\n'))
            if (!line.trimmed().isEmpty())
                lines.append(line.trimmed().mid(8));
        return lines;
    }

    // Builds the expected text of a log line with the same fixed prefix and user that the
    // fixture's session writes, so whole lines can be compared.
    static QString line(const QString &caption, const QString &key, const QString &action) {
        return ActivityLog::formatLine(QStringLiteral("#3  "), QStringLiteral("ADMIN"), caption,
                                       key, action, QTime());
    }
};

// True once the fixture item 123-123 has a non-null M_UPDATE, that is, once something has marked
// it changed.
bool itemMarkedChanged(StockFixture &f) {
    return !f.scalar("SELECT M_UPDATE FROM MAS_STOCK WHERE M_PLULINKID = '123-123'").isNull();
}

// Clears the mark on every item, so the next itemMarkedChanged call reflects only the step that
// follows.
void clearItemMark(StockFixture &f) {
    f.exec("UPDATE MAS_STOCK SET M_UPDATE = NULL");
}

} // namespace

// The rules of the rows around an item: shelf tags, the shelf master, purchase-with-purchase
// offers and attribute-and-size layouts.
class TestStockSatelliteRules : public QObject {
    Q_OBJECT

private slots:
    // Three outcomes. An empty code drops the new tag and goes back to Browse with no message. The
    // unknown ZZ is refused with a message and stays in Insert. A1, the shelf the fixture already
    // holds, is accepted.
    void shelfTagCode_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<Table::State>("state");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("empty drops the new tag")
            << "" << false << Table::State::Browse << QStringList();
        QTest::newRow("unknown shelf") << "ZZ" << false << Table::State::Insert
                                       << QStringList{QStringLiteral("Shelf Tag Code Not Found !")};
        QTest::newRow("known shelf") << "A1" << true << Table::State::Insert << QStringList();
    }
    void shelfTagCode() {
        QFETCH(QString, code);
        QFETCH(bool, accepted);
        QFETCH(Table::State, state);
        QFETCH(QStringList, messages);
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        f.addItem("123");
        QVERIFY(f.locateItem("123-123"));
        Table &tags = f.module->shelfTags();
        QVERIFY(tags.insert());

        QCOMPARE(tags.setValue("S_SHELFCODE", code), accepted);
        QCOMPARE(tags.state(), state);
        QCOMPARE(f.messages.texts(), messages);
        // The field is read only while still inserting: a refused code leaves it empty, and an
        // accepted one keeps the typed value.
        if (state == Table::State::Insert)
            QCOMPARE(tags.text("S_SHELFCODE"), accepted ? code : QString());
    }

    void shelfTagTakesTheItemAndMarksIt() {
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        f.addItem("123", "NM", 0, 0, {}, "LNK");
        f.exec("UPDATE MAS_STOCK SET M_PLULINKID = '123-123', M_BARCODE = '9555'");
        QVERIFY(f.locateItem("123-123"));
        Table &items = f.module->items();
        QVERIFY(items.edit());
        items.setValue("M_DESC", "Renamed");
        Table &tags = f.module->shelfTags();

        QVERIFY(tags.insert());
        QCOMPARE(items.state(), Table::State::Browse); // the pending item is saved first
        QCOMPARE(f.scalar("SELECT M_DESC FROM MAS_STOCK").toString(), QStringLiteral("Renamed"));
        // The item was just saved by the tag insert, so its mark is cleared here; the check after
        // the post then shows that the tag itself marks the item.
        clearItemMark(f);
        QVERIFY(tags.setValue("S_SHELFCODE", "A1"));
        QVERIFY(tags.post());
        // The new tag copies the plu code, link code, plu link id and barcode from the current
        // item, with the values set just above.
        QCOMPARE(f.count("MAS_STOCK_SHELFTAG",
                         "S_SHELFCODE = 'A1' AND S_PLUCODE = '123' AND S_LINKCODE = 'LNK' AND "
                         "S_PLULINKID = '123-123' AND S_BARCODE = '9555'"),
                 1);
        // S_UPDATE holds today's date at midnight, a date with no time of day.
        QCOMPARE(f.scalar("SELECT S_UPDATE FROM MAS_STOCK_SHELFTAG").toDateTime(),
                 QDateTime(QDate::currentDate(), QTime(0, 0)));
        QVERIFY(itemMarkedChanged(f));

        clearItemMark(f);
        // Removing the tag marks the item as changed too, which is why the mark was cleared just
        // before.
        QVERIFY(tags.remove());
        QCOMPARE(f.count("MAS_STOCK_SHELFTAG"), 0);
        QVERIFY(itemMarkedChanged(f));
    }

    // Without the delete right the A1 delete is refused with a message and both rows stay: the
    // fixture's A1 plus the new B2.
    void shelfMaster() {
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        f.rights.remove(StockRight::kDelete);
        QVERIFY(f.start());
        RecordLog log(f);
        Table &shelves = f.module->shelves();
        shelves.refresh();
        QVERIFY(shelves.insert());
        shelves.setValue("M_CODE", "B2");
        QVERIFY(shelves.post());
        QVERIFY(shelves.locate({"M_CODE"}, {"A1"}));
        QVERIFY(!shelves.remove());
        QCOMPARE(
            f.messages.texts(),
            QStringList{QStringLiteral("Delete Denied !\r\n\r\nUser Not Allow To Delete Record")});
        QCOMPARE(f.count("MAS_SHELF"), 2);

        // The right is restored and the module is started again, and the shelves table is taken
        // afresh from the new module rather than through the old reference.
        f.rights.insert(StockRight::kDelete);
        QVERIFY(f.startModule());
        Table &allowed = f.module->shelves();
        allowed.refresh();
        QVERIFY(allowed.locate({"M_CODE"}, {"A1"}));
        QVERIFY(allowed.remove());
        QCOMPARE(f.count("MAS_SHELF"), 1);
        // Only the B2 post and the allowed A1 delete appear in the log; the refused delete writes
        // no line.
        QCOMPARE(log.lines(),
                 (QStringList{
                     RecordLog::line(QStringLiteral("Stock->Shelf Maintenance"), "B2", "Post"),
                     RecordLog::line(QStringLiteral("Stock->Shelf Maintenance"), "A1", "Delete")}));
    }

    void newOfferDefaults() {
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        Table &offers = f.module->purchaseOffers();
        offers.refresh();
        QVERIFY(offers.insert());
        QCOMPARE(offers.text("M_DATEACTIVE"), QStringLiteral("F"));
        QCOMPARE(offers.text("M_TIMEACTIVE"), QStringLiteral("F"));
        // A new offer's date range defaults to 1980-01-01 at both ends, and its time range covers
        // the whole day, 00:00 to 23:59.
        QCOMPARE(offers.value("M_DATEFROM").toDate(), QDate(1980, 1, 1));
        QCOMPARE(offers.value("M_DATETO").toDate(), QDate(1980, 1, 1));
        QCOMPARE(offers.value("M_TIMEFROM").toTime(), QTime(0, 0));
        QCOMPARE(offers.value("M_TIMETO").toTime(), QTime(23, 59));
        QCOMPARE(offers.value("M_PRICEFROM"), QVariant(0.0));
        QCOMPARE(offers.value("M_PRICETO"), QVariant(0.0));

        // Without a code the offer goes silently.
        QVERIFY(!offers.post());
        QCOMPARE(offers.state(), Table::State::Browse);
        QCOMPARE(f.count("MAS_PURCHASE_AMOUNT"), 0);
        QVERIFY(f.messages.entries().isEmpty());
    }

    // The offer code is a fixed-width column, which the engines pad differently.
    void offerItems_data() { TestStore::addDialectRows(); }
    void offerItems() {
        QFETCH(SqlDialect, dialect);
        StockFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        RecordLog log(f);
        f.addItem("123");
        f.exec("UPDATE MAS_STOCK SET M_COLOR = 'RED', M_SIZE = 'XL'");
        Table &offers = f.module->purchaseOffers();
        Table &items = f.module->purchaseOfferItems();
        offers.refresh();
        QVERIFY(offers.insert());
        offers.setValue("M_CODE", "P1");

        // Inserting an item row saves the pending offer first, so that the row has a stored P1 to
        // belong to.
        QVERIFY(items.insert());
        QCOMPARE(offers.state(), Table::State::Browse); // the pending offer is saved first
        QCOMPARE(f.count("MAS_PURCHASE_AMOUNT", "M_CODE = 'P1'"), 1);
        items.setValue("M_PLUCODE", "123");
        // With only the plu code set, the post is refused with the message below and the row stays
        // in Insert; it saves once the link code and plu link id are given.
        QVERIFY(!items.post());
        QCOMPARE(f.messages.texts(),
                 QStringList{QStringLiteral("Plu Code Empty !\r\nPlease key in the plu code.")});
        QCOMPARE(items.state(), Table::State::Insert);
        items.setValue("M_LINKCODE", "123");
        items.setValue("M_PLULINKID", "123-123");
        QVERIFY(items.post());
        QCOMPARE(f.count("MAS_STOCK_PURC_AMT", "M_CODE = 'P1' AND M_LINKCODE = '123'"), 1);

        QVERIFY(items.remove());
        QCOMPARE(f.count("MAS_STOCK_PURC_AMT"), 0);
        const QString caption = QStringLiteral("By Receipt Amount");
        // The offer is logged by its code. The item row is logged by plu code, colour and size:
        // 123, RED and XL, set on the item above.
        QCOMPARE(log.lines(), (QStringList{RecordLog::line(caption, "P1", "Post"),
                                           RecordLog::line(caption, "123 RED XL", "Post"),
                                           RecordLog::line(caption, "123 RED XL", "Delete")}));
    }

    // With P1 located, deleting its item row and deleting the offer are both refused, one
    // identical message each. The one offer and its one item row stay, giving 1 + 1 = 2.
    void offerDeletesNeedTheRight() {
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        f.rights.remove(StockRight::kDelete);
        QVERIFY(f.start());
        f.exec("INSERT INTO MAS_PURCHASE_AMOUNT (M_CODE) VALUES ('P1')");
        f.exec("INSERT INTO MAS_STOCK_PURC_AMT (M_CODE, M_PLUCODE, M_LINKCODE, M_PLULINKID) "
               "VALUES ('P1', '123', '123', '123-123')");
        Table &offers = f.module->purchaseOffers();
        offers.refresh();
        QVERIFY(offers.locate({"M_CODE"}, {"P1"}));
        QVERIFY(!f.module->purchaseOfferItems().remove());
        QVERIFY(!offers.remove());
        QCOMPARE(f.messages.texts(),
                 QStringList(
                     2, QStringLiteral("Delete Denied !\r\n\r\nUser Not Allow To Delete Record")));
        QCOMPARE(f.count("MAS_PURCHASE_AMOUNT") + f.count("MAS_STOCK_PURC_AMT"), 2);
    }

    // The stock window's caption picks which captions the layout post and delete are logged under.
    void layoutRows_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("postCaption");
        QTest::addColumn<QString>("deleteCaption");
        QTest::newRow("stock window")
            << StockWindowState::kStockWindow << "Stock->Create Attribute & Size"
            << "Stock->Delete Attribute & Size";
        QTest::newRow("attribute & size window") << "Stock->Attribute & Size"
                                                 << "Stock->Attribute & Size->Create"
                                                 << "Stock->Attribute & Size->Delete";
    }
    void layoutRows() {
        QFETCH(QString, window);
        QFETCH(QString, postCaption);
        QFETCH(QString, deleteCaption);
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        f.window.caption = window;
        QVERIFY(f.start());
        RecordLog log(f);
        // The item is of type CS, with -1 as its matrix value, so that a layout can hang off it.
        f.addItem("123", "CS", 0, -1, {}, "LNK");
        f.exec("UPDATE MAS_STOCK SET M_PLULINKID = '123-123', M_COLOR = 'RED', M_SIZE = 'XL'");
        QVERIFY(f.locateItem("123-123"));
        Table &layouts = f.module->layouts();

        // A new layout takes the plu code, link code and plu link id of the current item.
        QVERIFY(layouts.insert());
        QCOMPARE(layouts.text("M_PLUCODE"), QStringLiteral("123"));
        QCOMPARE(layouts.text("M_LINKCODE"), QStringLiteral("LNK"));
        QCOMPARE(layouts.text("M_PLULINKID"), QStringLiteral("123-123"));
        layouts.setValue("M_CS", "GRID");
        QVERIFY(layouts.post());
        QVERIFY(itemMarkedChanged(f));

        clearItemMark(f);
        QVERIFY(layouts.remove());
        QCOMPARE(f.count("MAS_STOCK_CS"), 0);
        QVERIFY(itemMarkedChanged(f));
        // The layout's log key is the item's plu, colour and size followed by " # " and the layout
        // code, here 123 RED XL # GRID.
        QCOMPARE(log.lines(),
                 (QStringList{RecordLog::line(postCaption, "123 RED XL # GRID", "Post"),
                              RecordLog::line(deleteCaption, "123 RED XL # GRID", "Delete")}));
    }

    // A refused layout delete keeps the row and leaves the item unmarked, unlike the allowed
    // delete in layoutRows.
    void layoutDeleteNeedsTheRight() {
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        f.rights.remove(StockRight::kDelete);
        QVERIFY(f.start());
        f.addItem("123", "CS", 0, -1);
        f.exec("INSERT INTO MAS_STOCK_CS (M_CS, M_PLUCODE, M_LINKCODE, M_PLULINKID) "
               "VALUES ('GRID', '123', '123', '123-123')");
        QVERIFY(f.locateItem("123-123"));
        QVERIFY(!f.module->layouts().remove());
        QCOMPARE(
            f.messages.texts(),
            QStringList{QStringLiteral("Delete Denied !\r\n\r\nUser Not Allow To Delete Record")});
        QCOMPARE(f.count("MAS_STOCK_CS"), 1);
        QVERIFY(!itemMarkedChanged(f));
    }
};

QTEST_GUILESS_MAIN(TestStockSatelliteRules)
#include "tst_stocksatelliterules.moc"
